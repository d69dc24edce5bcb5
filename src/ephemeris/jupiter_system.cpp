#include "ephemeris/jupiter_system.hpp"

#include "ephemeris/constants.hpp"
#include "ephemeris/galilean_satellites.hpp"
#include "ephemeris/rotation.hpp"
#include "ephemeris/time_scales.hpp"

namespace jovian::ephemeris {

JupiterFrame JupiterSystem::frameAt(double julianDayUt) {
  JupiterFrame f{};
  const double tt = terrestrialTime(julianDayUt);
  f.earthHeliocentric = planets_.earthAt(tt).position;
  // The light seen now left Jupiter one light time ago: found by iterating on the distance.
  f.emittedTerrestrialTime = tt;
  State jupiter = planets_.jupiterAt(tt);
  for (int i = 0; i < 3; ++i) {
    f.emittedTerrestrialTime = tt - length(jupiter.position - f.earthHeliocentric) / lightAuPerDay;
    jupiter = planets_.jupiterAt(f.emittedTerrestrialTime);
  }
  f.jupiterHeliocentric = jupiter.position;
  f.jupiterVelocity = jupiter.velocity;
  f.toJupiter = unit(jupiter.position - f.earthHeliocentric);
  f.pole = jupiterPoleAt(f.emittedTerrestrialTime);
  f.north = unit(f.pole - f.toJupiter * dot(f.pole, f.toJupiter));
  f.west = cross(f.toJupiter, f.north);
  f.satellites = galileanSatellites(f.emittedTerrestrialTime);
  return f;
}

}  // namespace jovian::ephemeris
