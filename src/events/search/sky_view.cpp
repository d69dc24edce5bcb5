#include "events/search/sky_view.hpp"

#include <cmath>

#include "core/degrees.hpp"
#include "ephemeris/appearance.hpp"
#include "ephemeris/constants.hpp"

namespace jovian::events {

namespace {

using ephemeris::Vector3;

constexpr double redSpotLatitude = -22.3;  // planetographic, degrees
constexpr double polarToEquatorial = ephemeris::jupiterPolarRadiusKm / ephemeris::jupiterEquatorialRadiusKm;

// Where a feature at a planetographic latitude and `east` degrees east of the central meridian is seen on
// the disk, in equatorial radii (x toward the sky's west, y toward the projected north), for the Earth at
// planetocentric declination `earthDeclination`; empty on the far side. The spheroid's point is found
// from the latitude's reduced (parametric) form, tan(reduced) = b/a tan(planetographic): at it the point
// is (cos, b/a sin) of the reduced latitude, and the surface's normal is tilted the planetographic latitude.
std::optional<SkyView::Place> placeOnDisk(double latitude, double east, double earthDeclination) {
  const double reduced = std::atan(polarToEquatorial * std::tan(latitude * radiansPerDegree));
  const double lambda = east * radiansPerDegree, tilt = earthDeclination * radiansPerDegree;
  const double across = std::cos(reduced) * std::sin(lambda), up = std::sin(reduced) * polarToEquatorial,
               toward = std::cos(reduced) * std::cos(lambda);
  const double seen = toward * std::cos(tilt) + up * std::sin(tilt);
  if (seen <= 0.0) return std::nullopt;
  return SkyView::Place{-across, up * std::cos(tilt) - toward * std::sin(tilt)};
}

void setSize(SkyView& view) {
  const ephemeris::ApparentDisk disk =
      ephemeris::apparentDiskOf(view.sky.earthDistance, view.sky.earthDeclination);
  view.equatorialRadiusArcsec = disk.equatorialDiameterArcsec / 2.0;
  view.polarRadiusArcsec = disk.polarDiameterArcsec / 2.0;
}

}  // namespace

SkyView skyViewAt(double julianDay, Theory theory, const Feature& redSpot) {
  SkyView view;
  double meridian = 0.0;
  if (theory == Theory::low) {
    view.sky = lowPrecisionSkyAt(julianDay, 5.0);
    // Before opposition the Sun lights the planet from the east (the sky's -x), after it from the west.
    view.sunward = view.sky.phaseAngle < 0.0 ? 180.0 : 0.0;
  } else {
    ephemeris::JupiterSystem system(satellitesOf(theory));
    const ephemeris::JupiterFrame frame = system.frameAt(julianDay);
    view.sky = preciseSkyOf(julianDay, frame, 5.0);
    // The sky's north and east at Jupiter, and the projected pole's angle from the one toward the other.
    const Vector3 toward = frame.toJupiter;
    const Vector3 north = ephemeris::unit(Vector3{0.0, 0.0, 1.0} - toward * toward.z);
    const Vector3 east = ephemeris::unit(ephemeris::cross({0.0, 0.0, 1.0}, toward));
    view.polePositionAngle = std::atan2(dot(frame.north, east), dot(frame.north, north)) * degreesPerRadian;
    const Vector3 sun = ephemeris::unit(frame.jupiterHeliocentric * -1.0);
    view.sunward = std::atan2(dot(sun, frame.north), dot(sun, frame.west)) * degreesPerRadian;
  }
  setSize(view);
  meridian = redSpot.systemI ? view.sky.meridianSystemI : view.sky.meridianSystemII;
  view.redSpot = placeOnDisk(redSpotLatitude, offsetEastOfMeridian(redSpot, meridian, julianDay),
                             view.sky.earthDeclination);
  return view;
}

}  // namespace jovian::events
