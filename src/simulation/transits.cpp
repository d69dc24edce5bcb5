#include "phenomena/decisions.hpp"
#include "simulation/colours.hpp"
#include "simulation/labels.hpp"
#include "simulation/phenomenon_marks.hpp"

namespace jovian::simulation {

using phenomena::isInTransit;

void showTransits(Simulation& sim) {
  auto& s = sim.state;
  auto& graphics = sim.platform.graphics;
  for (const int k : satelliteNumbers) {
    if (!isInTransit(s.satellites.orbitalAngle[k], s.satellites.x[k], s.satellites.y[k])) continue;
    graphics.setColor(transitColor[k]);
    s.inTransit[k] = true;
    graphics.outTextXY(phenomenonColumnX, rowY(s, k) + belowRowOffset, transitLabel);
  }
}

}  // namespace jovian::simulation
