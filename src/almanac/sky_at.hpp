#pragma once

#include "astro/jupiter_ephemeris.hpp"
#include "astro/satellites.hpp"
#include "phenomena/satellite_phenomena.hpp"

namespace jovian::almanac {

// Everything the almanac tells of one instant: the ephemerides the running program computes and the
// phenomena it would label.
struct SkyAt {
  double julianDay;
  astro::JupiterEphemeris jupiter;
  astro::SatelliteEphemeris satellites;
  astro::PerSatellite<phenomena::SatellitePhenomena> phenomena;
};

SkyAt skyAt(double julianDay, double satelliteBand);

}  // namespace jovian::almanac
