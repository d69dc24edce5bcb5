#include "ephemeris/physical_ephemeris.hpp"

#include <cmath>

#include "core/degrees.hpp"
#include "ephemeris/rotation.hpp"

namespace jovian::ephemeris {

PhysicalEphemeris physicalEphemerisOf(const JupiterFrame& f) {
  constexpr double degrees = degreesPerRadian;
  PhysicalEphemeris e{};
  const Vector3 toEarth = f.toJupiter * -1.0;
  e.earthDistance = length(f.jupiterHeliocentric - f.earthHeliocentric);
  const double tdb = f.emittedTerrestrialTime;
  e.meridianSystemI = westLongitudeUnder(toEarth, f.pole, primeMeridian(LongitudeSystem::I, tdb));
  e.meridianSystemII = westLongitudeUnder(toEarth, f.pole, primeMeridian(LongitudeSystem::II, tdb));
  e.meridianSystemIII = westLongitudeUnder(toEarth, f.pole, primeMeridian(LongitudeSystem::III, tdb));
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
