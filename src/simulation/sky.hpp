#pragma once

#include "simulation/simulation_state.hpp"

namespace jovian::simulation {

// The sky of currentJd, computed once a step right after the erasure: the satellites, Jupiter's physical
// ephemeris and the calendar date and time of day. The drawing and the phenomena only read them.
void computeSky(SimulationState& state);

}  // namespace jovian::simulation
