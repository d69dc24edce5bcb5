#pragma once

#include "simulation/simulation_state.hpp"

namespace jovian::simulation {

// Removes what the previous step drew by drawing it again, at the same places, in black: the
// configuration labels, the panel's texts, the phenomenon labels whose flags are set, the satellite dots
// (unless trails were asked for with a lower-case 'y'), the shadow marks at their last places, the
// surface features' messages and marks. The fixed layout and Jupiter's outline stay.
void eraseFrame(Simulation& sim);

}  // namespace jovian::simulation
