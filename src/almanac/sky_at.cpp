#include "almanac/sky_at.hpp"

namespace jovian::almanac {

SkyAt skyAt(double julianDay, double satelliteBand) {
  SkyAt sky{julianDay, astro::computeJupiterEphemeris(julianDay), {}, {}};
  sky.satellites = astro::computeSatellites(sky.jupiter);
  sky.phenomena = phenomena::satellitePhenomena(sky.satellites, sky.jupiter, satelliteBand);
  return sky;
}

}  // namespace jovian::almanac
