#pragma once

#include "astro/satellite_number.hpp"

namespace jovian::display {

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
inline constexpr astro::PerSatellite<int> satelliteColor{{blue, green, cyan, white}};

}  // namespace jovian::display
