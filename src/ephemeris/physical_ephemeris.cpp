#include "ephemeris/physical_ephemeris.hpp"

#include <cmath>

#include "core/degrees.hpp"
#include "ephemeris/constants.hpp"
#include "ephemeris/planets.hpp"
#include "ephemeris/rotation.hpp"

namespace jovian::ephemeris {

namespace {

// A system's central meridian: its prime meridian less the sub-Earth point's angle east of the node.
double meridianOf(LongitudeSystem system, double tdb, double eastOfNode) {
  return reducedDegrees(primeMeridian(system, tdb) - eastOfNode);
}

}  // namespace

double centralMeridianOf(const JupiterFrame& f, LongitudeSystem system) {
  return meridianOf(system, f.emittedTerrestrialTime, eastOfNode(f.toJupiter * -1.0, f.pole));
}

double unreducedCentralMeridianOf(const JupiterFrame& f, LongitudeSystem system) {
  // The Earth's direction seen from Jupiter turns about the pole once a Jupiter year on average, the
  // Earth's own year swinging it back and forth by some 11 degrees, the orbit's eccentricity by 6 more:
  // over 1900-2100 it stays within 17 degrees of -143.8 + 360 / 4332.589 a day from J2000 (this theory's
  // own directions, every five days). Its angle east of the node, counted in whole turns from that mean,
  // rises without the jump at 180 degrees.
  constexpr double meanEastAtJ2000 = -143.8, jupiterMeanMotion = 360.0 / 4332.589;  // degrees, a day
  const double tdb = f.emittedTerrestrialTime;
  const double meanEast = meanEastAtJ2000 + jupiterMeanMotion * (tdb - j2000);
  const double east = eastOfNode(f.toJupiter * -1.0, f.pole);
  return primeMeridian(system, tdb) - (meanEast + std::remainder(east - meanEast, 360.0));
}

PhysicalEphemeris physicalEphemerisOf(const JupiterFrame& f) {
  constexpr double degrees = degreesPerRadian;
  PhysicalEphemeris e{};
  const Vector3 toEarth = f.toJupiter * -1.0;
  e.earthDistance = length(f.jupiterHeliocentric - f.earthHeliocentric);
  const double tdb = f.emittedTerrestrialTime;
  // The central meridians: the sub-Earth point's west longitude in each system.
  const double east = eastOfNode(toEarth, f.pole);
  e.meridianSystemI = meridianOf(LongitudeSystem::I, tdb, east);
  e.meridianSystemII = meridianOf(LongitudeSystem::II, tdb, east);
  e.meridianSystemIII = meridianOf(LongitudeSystem::III, tdb, east);
  const Vector3 geometricToSun = unit(f.jupiterHeliocentric * -1.0);
  const double phase = std::acos(std::fmax(-1.0, std::fmin(1.0, dot(geometricToSun, toEarth)))) * degrees;
  // Negative before opposition, positive after: the sense of the turn from Jupiter to the Earth, seen
  // from the Sun, against the ecliptic's north.
  e.phaseAngle =
      dot(cross(f.jupiterHeliocentric, f.earthHeliocentric), eclipticPole()) >= 0.0 ? phase : -phase;
  e.sunDeclination = std::asin(dot(f.pole, geometricToSun)) * degrees;
  e.earthDeclination = std::asin(dot(f.pole, toEarth)) * degrees;
  return e;
}

}  // namespace jovian::ephemeris
