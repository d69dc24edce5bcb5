#pragma once

#include "simulation/layout.hpp"
#include "simulation/simulation_state.hpp"

namespace jovian::bench {

// A run as the dialog would leave it for the benchmarks: telescope view, bands of 5 degrees, a step a
// minute from 2027 April 1 with no end in sight, the layout drawn.
inline void startSteppingByTheMinute(simulation::Simulation& sim) {
  auto& settings = sim.state.settings;
  settings.viewSign = 1;
  settings.satelliteBand = settings.redSpotBand = 5;
  settings.firstJd = sim.state.currentJd = 2461496.5;
  settings.stepDays = 1.0 / 1440;
  settings.lastJd = settings.firstJd + 1e6;
  simulation::drawLayout(sim);
}

}  // namespace jovian::bench
