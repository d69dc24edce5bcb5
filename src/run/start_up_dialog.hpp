#pragma once

#include "simulation/simulation_state.hpp"

namespace jovian::run {

using simulation::Simulation;
using simulation::SimulationState;

// The start-up dialog in the text console: clears it, introduces the program and asks the nine
// questions, storing every answer as typed (nothing is checked for sense), the two dates as Julian Days,
// the view's sign and the Red Spot's latitude sine. A malformed number ends the program with exit code 106.
void askRunSettings(Simulation& sim);

}  // namespace jovian::run
