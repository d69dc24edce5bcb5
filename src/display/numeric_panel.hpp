#pragma once

#include <cstddef>
#include <string>

#include "run/simulation_state.hpp"

namespace jovian::display {

// An integer in decimal, no blanks, a minus sign when negative, cut to `capacity` characters.
std::string formatInteger(long value, std::size_t capacity);
// A real in fixed-point with `decimals` digits after the point, at least one before it, no blanks, a
// minus sign when negative, then cut to `capacity` characters (the leading ones remain).
std::string formatReal(double value, int decimals, std::size_t capacity);

// Computes Jupiter's ephemeris for currentJd and prints the date, the time, each satellite's x, y,
// distance and angle, and Jupiter's meridians, phase angle and declinations; keeps the texts printed.
void drawNumericPanel(run::Simulation& sim);

}  // namespace jovian::display
