#include "ephemeris/physical_ephemeris.hpp"

#include <cmath>

#include "core/degrees.hpp"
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
