#include "ephemeris/jupiter_system.hpp"

#include "ephemeris/time_scales.hpp"

namespace jovian::ephemeris {

namespace {

constexpr int allSatellites = 0, noSatellite = -1;

}  // namespace

JupiterFrame JupiterSystem::frameAt(double julianDayUt) {
  return frameOf(julianDayUt, allSatellites);
}

JupiterFrame JupiterSystem::frameWithSatellite(double julianDayUt, int k) {
  return frameOf(julianDayUt, k);
}

JupiterFrame JupiterSystem::planetFrameAt(double julianDayUt) {
  return frameOf(julianDayUt, noSatellite);
}

JupiterFrame JupiterSystem::frameWithSatellites(double julianDayUt, const PerSatellite<bool>& which) {
  if (which == PerSatellite<bool>{{true, true, true, true}}) return frameAt(julianDayUt);
  JupiterFrame f = planetFrameAt(julianDayUt);
  for (const int k : satelliteNumbers) {
    if (which[k]) f.satellites[k] = satellites_.at(f.emittedTerrestrialTime, k);
  }
  return f;
}

JupiterFrame JupiterSystem::frameOf(double julianDayUt, int only) {
  JupiterFrame f{};
  const double tt = terrestrialTime(julianDayUt);
  const Sight sight = sight_.at(tt);
  f.earthHeliocentric = sight.earth.position;
  f.earthVelocity = sight.earth.velocity;
  f.emittedTerrestrialTime = tt - sight.lightTimeDays;
  f.jupiterHeliocentric = sight.jupiter.position;
  f.jupiterVelocity = sight.jupiter.velocity;
  f.toJupiter = unit(sight.jupiter.position - f.earthHeliocentric);
  f.pole = sight.pole;
  f.north = unit(f.pole - f.toJupiter * dot(f.pole, f.toJupiter));
  f.west = cross(f.toJupiter, f.north);
  if (only == allSatellites) {
    f.satellites = satellites_.at(f.emittedTerrestrialTime);
  } else if (only != noSatellite) {
    f.satellites[only] = satellites_.at(f.emittedTerrestrialTime, only);
  }
  return f;
}

}  // namespace jovian::ephemeris
