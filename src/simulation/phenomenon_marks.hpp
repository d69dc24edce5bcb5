#pragma once

#include "simulation/simulation_state.hpp"

namespace jovian::simulation {

// The per-step phenomenon operations, called by the step loop in this order after the numeric panel
// (configurations come right after the system view). Each draws its labels and marks, sets the flag of
// every label it draws and keeps in the state what the next erasure needs.

// "Inf. Conj.", "W. Elong.", "Sup. Conj." or "E. Elong." within the satellite band; leaves the colour white.
void showConfigurations(Simulation& sim);
// "In Transit" for a satellite crossing the disk.
void showTransits(Simulation& sim);
// Jupiter's shadow axis for the eclipse test, and each satellite shadow on the disk: a mark and "In Shadow".
void drawShadowTransits(Simulation& sim);
// "Occultation" for a satellite behind the disk, "In Eclipse" for one in Jupiter's shadow.
void showOccultationsAndEclipses(Simulation& sim);
// The Red Spot's and the user area's marks and messages.
void drawRedSpotAndUserArea(Simulation& sim);

}  // namespace jovian::simulation
