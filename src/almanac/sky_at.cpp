#include "almanac/sky_at.hpp"

namespace jovian::almanac {

SkyAt skyAt(double julianDay, double satelliteBand) {
  SkyAt sky{julianDay, astro::computeJupiterEphemeris(julianDay), {}, {}, std::nullopt};
  sky.satellites = astro::computeSatellites(sky.jupiter);
  sky.phenomena = phenomena::satellitePhenomena(sky.satellites, sky.jupiter, satelliteBand);
  return sky;
}

SkyAt skyAtFrom(const astro::precise::JupiterSky& precise, double satelliteBand) {
  SkyAt sky{precise.julianDay, {}, {}, {}, PreciseExtras{precise.meridianSystemIII, {}}};
  sky.jupiter.meridianSystemI = precise.meridianSystemI;
  sky.jupiter.meridianSystemII = precise.meridianSystemII;
  sky.jupiter.phaseAngle = precise.phaseAngle;
  sky.jupiter.sunDeclination = precise.sunDeclination;
  sky.jupiter.earthDeclination = precise.earthDeclination;
  sky.jupiter.earthJupiterDistance = precise.earthDistance;
  for (const int k : astro::satelliteNumbers) {
    const auto& s = precise.satellites[k];
    sky.satellites.x[k] = s.x;
    sky.satellites.y[k] = s.y;
    sky.satellites.radius[k] = s.radius;
    sky.satellites.orbitalAngle[k] = s.orbitalAngle;
    sky.satellites.correctedAngle[k] = s.orbitalAngle;
    sky.precise->z[k] = s.z;
    auto& p = sky.phenomena[k];
    p.configuration = phenomena::configurationOf(s.orbitalAngle, satelliteBand);
    p.inTransit = s.transit < 0.0;
    p.inShadow = s.shadow < 0.0;
    p.occulted = s.occultation < 0.0;
    p.inEclipse = s.eclipse < 0.0;
  }
  return sky;
}

SkyAt SkySource::at(double julianDay, double satelliteBand) {
  if (theory_ == Theory::low) return skyAt(julianDay, satelliteBand);
  return skyAtFrom(model_.skyAt(julianDay), satelliteBand);
}

}  // namespace jovian::almanac
