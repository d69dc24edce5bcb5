#pragma once

#include "simulation/simulation_state.hpp"

namespace jovian::simulation {

// Draws Jupiter's outline and each satellite that is not hidden behind the planet as a dot in its colour,
// keeping the dots' places for the erasure.
void drawSystemView(Simulation& sim);

}  // namespace jovian::simulation
