#include "ephemeris/satellite_cache.hpp"

#include "ephemeris/galilean_satellites.hpp"

namespace jovian::ephemeris {

std::array<State, satelliteCount> SatelliteCache::statesOf(double terrestrialTime) {
  return galileanSatellites(terrestrialTime).values;
}

State SatelliteCache::at(double terrestrialTime, int k) {
  return cache_.stateAt(terrestrialTime, static_cast<std::size_t>(k - 1));
}

PerSatellite<State> SatelliteCache::at(double terrestrialTime) {
  return {cache_.statesAt(terrestrialTime)};
}

}  // namespace jovian::ephemeris
