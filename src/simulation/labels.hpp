#pragma once

#include <array>
#include <string_view>

namespace jovian::simulation {

// The texts the phenomena write and the places they write them, shared with the erasure, which writes
// the same texts at the same places in black.

inline constexpr std::string_view transitLabel = "In Transit";
inline constexpr std::string_view shadowLabel = "In Shadow";
inline constexpr std::string_view occultationLabel = "Occultation";
inline constexpr std::string_view eclipseLabel = "In Eclipse";

// Under "Other info.": "Occultation" and "In Shadow" on the satellite's table line, "In Transit" and
// "In Eclipse" ten pixels below it (a transit and an eclipse never fall together).
inline constexpr int phenomenonColumnX = 550;
inline constexpr int belowRowOffset = 10;

// Under "Sat. Info.", on the satellite's table line.
inline constexpr int configurationColumnX = 450;

// The surface features' messages in the top-left corner.
struct MessagePlace {
  std::string_view text;
  int x;
  int y;
};
inline constexpr MessagePlace redSpotVisibleMessage{"Red spot visible", 10, 110};
inline constexpr MessagePlace redSpotMeridianMessage{" On meridian", 10, 120};
inline constexpr MessagePlace areaVisibleMessage{"User area visible", 10, 140};
inline constexpr MessagePlace areaMeridianMessage{" On meridian", 10, 150};

}  // namespace jovian::simulation
