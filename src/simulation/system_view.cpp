#include "simulation/system_view.hpp"

#include <cmath>

#include "astro/angles.hpp"
#include "phenomena/decisions.hpp"
#include "simulation/colours.hpp"
#include "simulation/layout.hpp"
#include "simulation/screen_mapping.hpp"

namespace jovian::simulation {

void drawSystemView(Simulation& sim) {
  auto& s = sim.state;
  auto& graphics = sim.platform.graphics;

  graphics.setColor(white);
  graphics.circle(s.centerX, s.centerY, s.jupiterRadiusPx);

  for (const int k : satelliteNumbers) {
    // x on the sky's side: west is drawn left in the telescope view and right in the naked-eye view.
    s.satellitePixelX[k] = mapToScreen(s.centerX, -s.settings.viewSign, s.satellites.x[k], s.pixelsPerRadius);
    s.satellitePixelY[k] = mapToScreen(s.centerY, s.settings.viewSign, s.satellites.y[k], s.pixelsPerRadius);
  }

  graphics.setColor(white);
  for (const int k : satelliteNumbers) {
    // Out of sight behind the planet: the occultation's own test.
    if (phenomena::isOcculted(s.satellites.orbitalAngle[k], s.satellites.x[k], s.satellites.y[k])) continue;
    plotDot(graphics, s.satellitePixelX[k], s.satellitePixelY[k], satelliteColor[k]);
  }
}

}  // namespace jovian::simulation
