#include "simulation/frame_erasure.hpp"

#include "phenomena/decisions.hpp"
#include "simulation/colours.hpp"
#include "simulation/labels.hpp"
#include "simulation/layout.hpp"
#include "simulation/numeric_panel.hpp"

namespace jovian::simulation {

void eraseFrame(Simulation& sim) {
  const auto& s = sim.state;
  auto& graphics = sim.platform.graphics;
  graphics.setColor(black);

  for (const int k : satelliteNumbers) {
    for (const auto configuration : phenomena::allConfigurations)
      graphics.outTextXY(configurationColumnX, rowY(s, k), phenomena::configurationLabel(configuration));
  }

  // The date and time, the satellite table's values and Jupiter's, where the panel printed them.
  for (const PlacedText& placed : panelPlaces(s)) graphics.outTextXY(placed.x, placed.y, *placed.text);

  for (const int k : satelliteNumbers) {
    if (s.inTransit[k]) graphics.outTextXY(phenomenonColumnX, rowY(s, k) + belowRowOffset, transitLabel);
  }

  // Only a lower-case 'y' keeps the satellites' trails.
  if (s.settings.trailsAnswer != 'y') {
    for (const int k : satelliteNumbers) plotDot(graphics, s.satellitePixelX[k], s.satellitePixelY[k], black);
  }

  // A shadow mark is blacked out at its last place every step, also once the shadow has left the disk.
  for (const int k : satelliteNumbers) {
    if (s.inShadow[k]) graphics.outTextXY(phenomenonColumnX, rowY(s, k), shadowLabel);
    plotDot(graphics, s.shadowPixelX[k], s.shadowPixelY[k], black);
  }

  for (const int k : satelliteNumbers) {
    if (s.occulted[k]) graphics.outTextXY(phenomenonColumnX, rowY(s, k), occultationLabel);
  }
  for (const int k : satelliteNumbers) {
    if (s.inEclipse[k]) graphics.outTextXY(phenomenonColumnX, rowY(s, k) + belowRowOffset, eclipseLabel);
  }

  for (const auto& message :
       {redSpotVisibleMessage, redSpotMeridianMessage, areaVisibleMessage, areaMeridianMessage}) {
    graphics.outTextXY(message.x, message.y, message.text);
  }

  plotDot(graphics, s.redSpotPixelX, s.redSpotPixelY, black);
  plotDot(graphics, s.areaPixelX, s.areaPixelY, black);
}

}  // namespace jovian::simulation
