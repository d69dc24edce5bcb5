#include "phenomena/decisions.hpp"
#include "simulation/colours.hpp"
#include "simulation/labels.hpp"
#include "simulation/phenomenon_marks.hpp"

namespace jovian::simulation {

using phenomena::EclipseGeometry;
using phenomena::eclipseGeometryOf;
using phenomena::isEclipsed;
using phenomena::isOcculted;

void showOccultationsAndEclipses(Simulation& sim) {
  auto& s = sim.state;
  auto& graphics = sim.platform.graphics;
  const EclipseGeometry geometry = eclipseGeometryOf(s.jupiter.sunDeclination, s.jupiter.phaseAngle);

  for (const int k : satelliteNumbers) {
    if (!isOcculted(s.satellites.orbitalAngle[k], s.satellites.x[k], s.satellites.y[k])) continue;
    graphics.setColor(satelliteColor[k]);
    s.occulted[k] = true;
    graphics.outTextXY(phenomenonColumnX, rowY(s, k), occultationLabel);
  }
  for (const int k : satelliteNumbers) {
    if (!isEclipsed(s.satellites.orbitalAngle[k], s.satellites.radius[k], s.satellites.x[k], s.shadowAxisX[k],
                    geometry)) {
      continue;
    }
    graphics.setColor(satelliteColor[k]);
    s.inEclipse[k] = true;
    graphics.outTextXY(phenomenonColumnX, rowY(s, k) + belowRowOffset, eclipseLabel);
  }
}

}  // namespace jovian::simulation
