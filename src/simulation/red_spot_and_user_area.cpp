#include <cmath>

#include "astro/angles.hpp"
#include "phenomena/decisions.hpp"
#include "simulation/colours.hpp"
#include "simulation/labels.hpp"
#include "simulation/layout.hpp"
#include "simulation/phenomenon_marks.hpp"
#include "simulation/screen_mapping.hpp"

namespace jovian::simulation {

using phenomena::centralMeridianFor;
using phenomena::featureOffset;
using phenomena::isFeatureVisible;
using phenomena::isOnMeridian;
using phenomena::redSpotLatitude;
using phenomena::redSpotLongitude;

using astro::degToRad;

void drawRedSpotAndUserArea(Simulation& sim) {
  auto& s = sim.state;
  auto& graphics = sim.platform.graphics;
  const int viewSign = s.settings.viewSign;

  // The features' x is positive east of the central meridian, drawn with +viewSign: east lands on the
  // sky's east side in both views, so the Red Spot crosses the disk the way the satellites do.
  s.redSpotOffset = featureOffset(redSpotLongitude, s.jupiter.meridianSystemI);
  s.redSpotX = std::sin(degToRad(s.redSpotOffset)) * std::cos(degToRad(redSpotLatitude));
  s.redSpotPixelX = mapToScreen(s.centerX, viewSign, s.redSpotX, s.pixelsPerRadius);
  s.redSpotPixelY = mapToScreen(s.centerY, viewSign, s.settings.redSpotLatitudeSine, s.pixelsPerRadius);
  if (isFeatureVisible(s.redSpotOffset)) {
    graphics.setColor(red);
    plotDot(graphics, s.redSpotPixelX, s.redSpotPixelY, red);
    graphics.outTextXY(redSpotVisibleMessage.x, redSpotVisibleMessage.y, redSpotVisibleMessage.text);
    if (isOnMeridian(s.redSpotOffset, s.settings.redSpotBand)) {
      graphics.outTextXY(redSpotMeridianMessage.x, redSpotMeridianMessage.y, redSpotMeridianMessage.text);
    }
  }

  const double latitude = s.settings.areaLatitude;
  const double meridian = centralMeridianFor(latitude, s.jupiter.meridianSystemI, s.jupiter.meridianSystemII);
  s.areaOffset = featureOffset(s.settings.areaLongitude, meridian);
  s.areaY = std::sin(degToRad(latitude));
  s.areaX = std::sin(degToRad(s.areaOffset)) * std::cos(degToRad(latitude));
  s.areaPixelX = mapToScreen(s.centerX, viewSign, s.areaX, s.pixelsPerRadius);
  s.areaPixelY = mapToScreen(s.centerY, viewSign, s.areaY, s.pixelsPerRadius);
  if (isFeatureVisible(s.areaOffset)) {
    plotDot(graphics, s.areaPixelX, s.areaPixelY, brown);
    graphics.setColor(brown);
    graphics.outTextXY(areaVisibleMessage.x, areaVisibleMessage.y, areaVisibleMessage.text);
    if (isOnMeridian(s.areaOffset, s.settings.redSpotBand)) {
      graphics.outTextXY(areaMeridianMessage.x, areaMeridianMessage.y, areaMeridianMessage.text);
    }
  }
}

}  // namespace jovian::simulation
