#pragma once

#include <cstdint>

#include "core/satellite_number.hpp"
#include "simulation/simulation_state.hpp"

namespace jovian::simulation {

// Tests whether satellite k's shadow falls on the disk (from its corrected angle, the one its x comes from);
// if so marks it in `colour`, writes "In Shadow" on the satellite's line, sets its flag and keeps the mark's
// place in shadowPixelX/Y (left as they were when the shadow is off the disk).
void drawSatelliteShadow(Simulation& sim, int colour, double correctedAngle, double radius, int k,
                         std::int16_t& shadowPixelX, std::int16_t& shadowPixelY);

}  // namespace jovian::simulation
