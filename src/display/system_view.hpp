#pragma once

#include "run/simulation_state.hpp"

namespace jovian::display {

// Is satellite k out of sight behind the planet: within the disk's outline and in the far half of its
// orbit (both comparisons strict)?
bool isHiddenBehindDisk(double distance, double orbitalAngle);

// Draws Jupiter's outline, computes the satellites and the date and time of day of currentJd, and draws
// each satellite that is not behind the planet as a dot in its colour.
void drawSystemView(run::Simulation& sim);

}  // namespace jovian::display
