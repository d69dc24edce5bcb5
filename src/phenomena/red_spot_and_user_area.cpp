#include <cmath>

#include "astro/angles.hpp"
#include "display/colours.hpp"
#include "display/layout.hpp"
#include "display/screen_mapping.hpp"
#include "phenomena/decisions.hpp"
#include "phenomena/labels.hpp"
#include "phenomena/phenomena.hpp"

namespace jovian::phenomena {

using astro::degToRad;

void drawRedSpotAndUserArea(run::Simulation& sim) {
  auto& s = sim.state;
  auto& graphics = sim.platform.graphics;
  const int viewSign = s.settings.viewSign;

  // The features' x is positive east of the central meridian, drawn with +viewSign: east lands on the
  // sky's east side in both views, so the Red Spot crosses the disk the way the satellites do.
  s.redSpotOffset = featureOffset(redSpotLongitude, s.jupiter.meridianSystemI);
  s.redSpotX = std::sin(degToRad(s.redSpotOffset)) * std::cos(degToRad(redSpotLatitude));
  s.redSpotPixelX = display::mapToScreen(s.centerX, viewSign, s.redSpotX, s.pixelsPerRadius);
  s.redSpotPixelY =
      display::mapToScreen(s.centerY, viewSign, s.settings.redSpotLatitudeSine, s.pixelsPerRadius);
  if (isFeatureVisible(s.redSpotOffset)) {
    graphics.setColor(display::red);
    display::plotDot(graphics, s.redSpotPixelX, s.redSpotPixelY, display::red);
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
  s.areaPixelX = display::mapToScreen(s.centerX, viewSign, s.areaX, s.pixelsPerRadius);
  s.areaPixelY = display::mapToScreen(s.centerY, viewSign, s.areaY, s.pixelsPerRadius);
  if (isFeatureVisible(s.areaOffset)) {
    display::plotDot(graphics, s.areaPixelX, s.areaPixelY, display::brown);
    graphics.setColor(display::brown);
    graphics.outTextXY(areaVisibleMessage.x, areaVisibleMessage.y, areaVisibleMessage.text);
    if (isOnMeridian(s.areaOffset, s.settings.redSpotBand)) {
      graphics.outTextXY(areaMeridianMessage.x, areaMeridianMessage.y, areaMeridianMessage.text);
    }
  }
}

}  // namespace jovian::phenomena
