#include "display/colours.hpp"
#include "phenomena/decisions.hpp"
#include "phenomena/labels.hpp"
#include "phenomena/phenomena.hpp"

namespace jovian::phenomena {

void showConfigurations(run::Simulation& sim) {
  const auto& s = sim.state;
  auto& graphics = sim.platform.graphics;
  for (const int k : astro::satelliteNumbers) {
    graphics.setColor(display::satelliteColor[k]);
    if (const auto configuration = configurationOf(s.satellites.orbitalAngle[k], s.settings.satelliteBand)) {
      graphics.outTextXY(configurationColumnX, run::rowY(s, k), configurationLabel(*configuration));
    }
  }
  // The numeric panel draws its date and time in the colour left here.
  graphics.setColor(display::white);
}

}  // namespace jovian::phenomena
