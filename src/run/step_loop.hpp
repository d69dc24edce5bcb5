#pragma once

#include "simulation/simulation_state.hpp"

namespace jovian::run {

using simulation::Simulation;
using simulation::SimulationState;

// How far past the last date a step may land through rounding and still be drawn: far below any
// sensible step (1e-9 day is under a tenth of a millisecond).
inline constexpr double lastDateToleranceDays = 1e-9;

// Is the current step past the last date of the run (beyond the rounding tolerance)?
bool isPastLastDate(const SimulationState& state);

// One time step: erase the previous frame, clear the flags, pause, then draw the system, the
// configurations, the panel and the phenomena, and advance to the next instant.
void runOneStep(Simulation& sim);

// The whole run: the dialog, the layout, the steps until the last date is passed or a key waits, then
// the wait for Enter with the last frame shown, graphics closed and the console cleared. Returns the
// exit code, 0.
int runSimulation(Simulation& sim);

}  // namespace jovian::run
