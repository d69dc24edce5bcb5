#include "phenomena/shadow_transits.hpp"

#include "display/layout.hpp"
#include "display/screen_mapping.hpp"
#include "phenomena/decisions.hpp"
#include "phenomena/labels.hpp"
#include "phenomena/phenomena.hpp"

namespace jovian::phenomena {

void drawSatelliteShadow(run::Simulation& sim, int colour, double orbitalAngle, double radius, int k,
                         std::int16_t& shadowPixelX, std::int16_t& shadowPixelY) {
  auto& s = sim.state;
  auto& graphics = sim.platform.graphics;
  graphics.setColor(colour);
  const auto shadow = shadowOnDisk(orbitalAngle, radius, s.jupiter.phaseAngle, s.jupiter.sunDeclination,
                                   s.jupiter.earthDeclination);
  if (!shadow) return;
  s.inShadow[k] = true;
  graphics.outTextXY(phenomenonColumnX, run::rowY(s, k), shadowLabel);
  // x on the sky's side, as the satellites are drawn.
  shadowPixelX = display::mapToScreen(s.centerX, -s.settings.viewSign, shadow->xDisk, s.pixelsPerRadius);
  shadowPixelY = display::mapToScreen(s.centerY, s.settings.viewSign, shadow->yDisk, s.pixelsPerRadius);
  display::plotDot(graphics, shadowPixelX, shadowPixelY, colour);
}

void drawShadowTransits(run::Simulation& sim) {
  auto& s = sim.state;
  for (const int k : astro::satelliteNumbers)
    s.shadowAxisX[k] = shadowAxisOffset(meanOrbitRadius[k], s.jupiter.phaseAngle);
  for (const int k : astro::satelliteNumbers) {
    drawSatelliteShadow(sim, shadowColor[k], s.satellites.orbitalAngle[k], s.satellites.radius[k], k,
                        s.shadowPixelX[k], s.shadowPixelY[k]);
  }
}

}  // namespace jovian::phenomena
