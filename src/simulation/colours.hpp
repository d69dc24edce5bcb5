#pragma once

#include "core/satellite_number.hpp"

namespace jovian::simulation {

// EGA/VGA colour numbers used by the screen.
enum Colour : int {
  black = 0,
  blue = 1,
  green = 2,
  cyan = 3,
  red = 4,
  brown = 6,
  lightGrey = 7,
  lightBlue = 9,
  lightGreen = 10,
  lightCyan = 11,
  yellow = 14,
  white = 15
};

// Each satellite's colour: its name, its dot, its table row and its labels.
inline constexpr PerSatellite<int> satelliteColor{{blue, green, cyan, white}};
// Callisto's transit label is yellow, not the white of its name and other labels.
inline constexpr PerSatellite<int> transitColor{{blue, green, cyan, yellow}};
// The colours of the satellites' shadow marks on the disk.
inline constexpr PerSatellite<int> shadowColor{{lightGrey, lightCyan, lightBlue, lightGreen}};

}  // namespace jovian::simulation
