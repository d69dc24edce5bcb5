#pragma once

#include <cstdint>

#include "astro/satellite_number.hpp"
#include "run/simulation_state.hpp"

namespace jovian::phenomena {

// The satellites' mean distances from Jupiter's centre, in equatorial radii, where the eclipse test
// looks for Jupiter's shadow.
inline constexpr astro::PerSatellite<double> meanOrbitRadius{{5.9061, 9.3972, 14.9894, 26.3649}};
// The colours of the satellites' shadow marks.
inline constexpr astro::PerSatellite<int> shadowColor{{7, 11, 9, 10}};

// Tests whether satellite k's shadow falls on the disk; if so marks it in `colour`, writes "In Shadow" on
// the satellite's line, sets its flag and keeps the mark's place in shadowPixelX/Y (left as they were
// when the shadow is off the disk).
void drawSatelliteShadow(run::Simulation& sim, int colour, double orbitalAngle, double radius, int k,
                         std::int16_t& shadowPixelX, std::int16_t& shadowPixelY);

}  // namespace jovian::phenomena
