#include "display/frame_erasure.hpp"

#include "display/colours.hpp"
#include "display/layout.hpp"
#include "phenomena/labels.hpp"

namespace jovian::display {

using namespace jovian::phenomena;

void eraseFrame(run::Simulation& sim) {
  const auto& s = sim.state;
  const auto& p = s.panel;
  auto& graphics = sim.platform.graphics;
  graphics.setColor(black);

  for (const int k : astro::satelliteNumbers) {
    for (const auto label : configurationLabels) graphics.outTextXY(configurationColumnX, run::rowY(s, k), label);
  }

  graphics.outTextXY(150, 40, p.hourText);
  graphics.outTextXY(200, 40, p.minuteText);
  graphics.outTextXY(250, 40, p.dayText);
  graphics.outTextXY(300, 40, p.monthText);
  graphics.outTextXY(350, 40, p.yearText);

  for (const int k : astro::satelliteNumbers) {
    const int y = run::rowY(s, k);
    graphics.outTextXY(100, y, p.xText[k]);
    graphics.outTextXY(170, y, p.radiusText[k]);
    graphics.outTextXY(260, y, p.yText[k]);
    graphics.outTextXY(350, y, p.orbitalAngleText[k]);
  }

  graphics.outTextXY(160, 90, p.meridianSystemIText);
  graphics.outTextXY(160, 100, p.meridianSystemIIText);
  graphics.outTextXY(400, 80, p.phaseAngleText);
  graphics.outTextXY(400, 100, p.sunDeclinationText);
  graphics.outTextXY(400, 120, p.earthDeclinationText);

  for (const int k : astro::satelliteNumbers) {
    if (s.inTransit[k]) graphics.outTextXY(phenomenonColumnX, run::rowY(s, k) + belowRowOffset, transitLabel);
  }

  // Only a lower-case 'y' keeps the satellites' trails.
  if (s.settings.trailsAnswer != 'y') {
    for (const int k : astro::satelliteNumbers) plotDot(graphics, s.satellitePixelX[k], s.satellitePixelY[k], black);
  }

  // A shadow mark is blacked out at its last place every step, also once the shadow has left the disk.
  for (const int k : astro::satelliteNumbers) {
    if (s.inShadow[k]) graphics.outTextXY(phenomenonColumnX, run::rowY(s, k), shadowLabel);
    plotDot(graphics, s.shadowPixelX[k], s.shadowPixelY[k], black);
  }

  for (const int k : astro::satelliteNumbers) {
    if (s.occulted[k]) graphics.outTextXY(phenomenonColumnX, run::rowY(s, k), occultationLabel);
  }
  for (const int k : astro::satelliteNumbers) {
    if (s.inEclipse[k]) graphics.outTextXY(phenomenonColumnX, run::rowY(s, k) + belowRowOffset, eclipseLabel);
  }

  for (const auto& message : {redSpotVisibleMessage, redSpotMeridianMessage, areaVisibleMessage, areaMeridianMessage}) {
    graphics.outTextXY(message.x, message.y, message.text);
  }

  plotDot(graphics, s.redSpotPixelX, s.redSpotPixelY, black);
  plotDot(graphics, s.areaPixelX, s.areaPixelY, black);
}

}  // namespace jovian::display
