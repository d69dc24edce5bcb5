#include "phenomena/decisions.hpp"
#include "simulation/colours.hpp"
#include "simulation/labels.hpp"
#include "simulation/phenomenon_marks.hpp"

namespace jovian::simulation {

using phenomena::configurationLabel;
using phenomena::configurationOf;

void showConfigurations(Simulation& sim) {
  const auto& s = sim.state;
  auto& graphics = sim.platform.graphics;
  for (const int k : satelliteNumbers) {
    graphics.setColor(satelliteColor[k]);
    if (const auto configuration = configurationOf(s.satellites.orbitalAngle[k], s.settings.satelliteBand)) {
      graphics.outTextXY(configurationColumnX, rowY(s, k), configurationLabel(*configuration));
    }
  }
  // The numeric panel draws its date and time in the colour left here.
  graphics.setColor(white);
}

}  // namespace jovian::simulation
