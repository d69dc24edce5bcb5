#include "simulation/shadow_transits.hpp"

#include "phenomena/decisions.hpp"
#include "simulation/colours.hpp"
#include "simulation/labels.hpp"
#include "simulation/layout.hpp"
#include "simulation/phenomenon_marks.hpp"
#include "simulation/screen_mapping.hpp"

namespace jovian::simulation {

using phenomena::shadowAxisOffset;
using phenomena::shadowOnDisk;

void drawSatelliteShadow(Simulation& sim, int colour, double correctedAngle, double radius, int k,
                         std::int16_t& shadowPixelX, std::int16_t& shadowPixelY) {
  auto& s = sim.state;
  auto& graphics = sim.platform.graphics;
  graphics.setColor(colour);
  const auto shadow = shadowOnDisk(correctedAngle, radius, s.jupiter.phaseAngle, s.jupiter.sunDeclination);
  if (!shadow) return;
  s.inShadow[k] = true;
  graphics.outTextXY(phenomenonColumnX, rowY(s, k), shadowLabel);
  // x on the sky's side, as the satellites are drawn.
  shadowPixelX = mapToScreen(s.centerX, -s.settings.viewSign, shadow->xDisk, s.pixelsPerRadius);
  shadowPixelY = mapToScreen(s.centerY, s.settings.viewSign, shadow->yDisk, s.pixelsPerRadius);
  plotDot(graphics, shadowPixelX, shadowPixelY, colour);
}

void drawShadowTransits(Simulation& sim) {
  auto& s = sim.state;
  for (const int k : satelliteNumbers)
    s.shadowAxisX[k] = shadowAxisOffset(astro::meanOrbitRadius[k], s.jupiter.phaseAngle);
  for (const int k : satelliteNumbers) {
    drawSatelliteShadow(sim, shadowColor[k], s.satellites.correctedAngle[k], s.satellites.radius[k], k,
                        s.shadowPixelX[k], s.shadowPixelY[k]);
  }
}

}  // namespace jovian::simulation
