#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "simulation/simulation_state.hpp"

namespace jovian::simulation {

// An integer in decimal, no blanks, a minus sign when negative, cut to `capacity` characters.
std::string formatInteger(long value, std::size_t capacity);
// A real in fixed-point with `decimals` digits after the point, at least one before it, no blanks, a
// minus sign when negative, then cut to `capacity` characters (the leading ones remain).
std::string formatReal(double value, int decimals, std::size_t capacity);

// A text of the panel at its place, in its colour.
struct PlacedText {
  const std::string* text;
  int x;
  int y;
  int colour;
};
inline constexpr std::size_t panelTextCount = 5 + 4 * 4 + 5;

// The panel's texts at their places, in the order they are printed: the date and time, each satellite's
// x, distance, y and angle on its row, then Jupiter's meridians, phase angle and declinations. The panel
// prints them there and the erasure prints them there again in black, so both read this one list.
std::array<PlacedText, panelTextCount> panelPlaces(const SimulationState& state);

// Prints the date, the time, each satellite's x, y, distance and angle, and Jupiter's meridians, phase
// angle and declinations; keeps the texts printed.
void drawNumericPanel(Simulation& sim);

}  // namespace jovian::simulation
