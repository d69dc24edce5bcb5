#include "display/colours.hpp"
#include "phenomena/decisions.hpp"
#include "phenomena/labels.hpp"
#include "phenomena/phenomena.hpp"

namespace jovian::phenomena {

void showOccultationsAndEclipses(run::Simulation& sim) {
  auto& s = sim.state;
  auto& graphics = sim.platform.graphics;
  const EclipseGeometry geometry =
      eclipseGeometryOf(s.jupiter.sunDeclination, s.jupiter.earthDeclination, s.jupiter.phaseAngle);

  for (const int k : astro::satelliteNumbers) {
    if (!isOcculted(s.satellites.orbitalAngle[k], s.satellites.x[k], s.satellites.y[k])) continue;
    graphics.setColor(display::satelliteColor[k]);
    s.occulted[k] = true;
    graphics.outTextXY(phenomenonColumnX, run::rowY(s, k), occultationLabel);
  }
  for (const int k : astro::satelliteNumbers) {
    if (!isEclipsed(s.satellites.orbitalAngle[k], s.satellites.radius[k], s.satellites.x[k], s.shadowAxisX[k],
                    geometry)) {
      continue;
    }
    graphics.setColor(display::satelliteColor[k]);
    s.inEclipse[k] = true;
    graphics.outTextXY(phenomenonColumnX, run::rowY(s, k) + belowRowOffset, eclipseLabel);
  }
}

}  // namespace jovian::phenomena
