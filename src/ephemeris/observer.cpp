#include "ephemeris/observer.hpp"

#include <erfa.h>

#include <cmath>

#include "core/constants.hpp"

namespace jovian::ephemeris {

namespace {

constexpr double solarParallaxArcsec = 8.794143;  // at one AU

// The observed altitude of a direction of the J2000 equator (ICRS) at a distance in AU, refracted by an
// atmosphere of `pressure` hPa (0: none).
double observedAltitude(Vector3 direction, double distanceAu, double julianDayUt, const Site& site,
                        double pressure) {
  const double rightAscension = std::atan2(direction.y, direction.x);
  const double declination = std::asin(direction.z / length(direction));
  double azimuth = 0, zenithDistance = 0, hourAngle = 0, observedDeclination = 0, observedRightAscension = 0,
         equationOfOrigins = 0;
  eraAtco13(rightAscension, declination, 0.0, 0.0, solarParallaxArcsec / distanceAu, 0.0, julianDayUt, 0.0,
            0.0, site.longitude * pi / 180.0, site.latitude * pi / 180.0, site.height, 0.0, 0.0, pressure,
            10.0, 0.5, 0.55, &azimuth, &zenithDistance, &hourAngle, &observedDeclination,
            &observedRightAscension, &equationOfOrigins);
  return 90.0 - zenithDistance * 180.0 / pi;
}

}  // namespace

Altitudes altitudesAt(double julianDayUt, const Site& site, JupiterSystem& system) {
  const JupiterFrame frame = system.frameAt(julianDayUt);
  const Vector3 toJupiter = frame.jupiterHeliocentric - frame.earthHeliocentric;
  const Vector3 toSun = frame.earthHeliocentric * -1.0;
  // The standard refraction (Saemundsson's formula, good to the horizon, where ERFA's two-term model is
  // not), for the pressure of the site's height at 10 C. A body more than a degree below the horizon sends
  // no light to the observer: it has none.
  const double pressure = 1013.25 * std::exp(-site.height / 8150.0);
  const auto altitude = [&](Vector3 direction) {
    const double geometric = observedAltitude(direction, length(direction), julianDayUt, site, 0.0);
    if (geometric < -1.0) return geometric;
    const double arcminutes = 1.02 / std::tan((geometric + 10.3 / (geometric + 5.11)) * pi / 180.0);
    return geometric + arcminutes / 60.0 * (pressure / 1010.0) * (283.0 / (273.0 + 10.0));
  };
  return {altitude(toJupiter), altitude(toSun)};
}

}  // namespace jovian::ephemeris
