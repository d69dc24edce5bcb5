#include "ephemeris/satellite_cache.hpp"

#include <utility>
#include <vector>

#include "ephemeris/galilean_satellites.hpp"

namespace jovian::ephemeris {

namespace {

// The cache of satellite k = index + 1.
template <std::size_t index>
using CacheOf = std::tuple_element_t<index, SatelliteCache::Caches>;

template <std::size_t index>
std::vector<double> offsetsOf() {
  const auto offsets = CacheOf<index>::nodeOffsets(SatelliteCache::segmentDays.values[index]);
  return {offsets.begin(), offsets.end()};
}

// Satellite k's series at its segments' nodes, by one theory: the same for every cache, each term's turns
// from node to node worked out once for the program's run.
template <std::size_t index>
const SatelliteAtNodes& seriesAtNodes(SatelliteTheory theory) {
  constexpr int k = static_cast<int>(index) + 1;
  static const SatelliteAtNodes fitted(k, SatelliteTheory::fittedToJpl, offsetsOf<index>()),
      l12(k, SatelliteTheory::l12, offsetsOf<index>());
  return theory == SatelliteTheory::l12 ? l12 : fitted;
}

template <std::size_t index>
CacheOf<index> cacheOf(SatelliteTheory theory) {
  const SatelliteAtNodes* series = &seriesAtNodes<index>(theory);
  return {[series](double start, std::span<std::array<State, 1>> out) {
            std::array<State, CacheOf<index>::nodes> states;
            series->statesAt(start, states);
            for (std::size_t j = 0; j < states.size(); ++j) out[j][0] = states[j];
          },
          SatelliteCache::segmentDays.values[index]};
}

template <std::size_t... index>
SatelliteCache::Caches cachesOf(SatelliteTheory theory, std::index_sequence<index...>) {
  return {cacheOf<index>(theory)...};
}

}  // namespace

SatelliteCache::SatelliteCache(SatelliteTheory theory)
    : caches_(cachesOf(theory, std::make_index_sequence<satelliteCount>{})) {}

State SatelliteCache::at(double terrestrialTime, int k) {
  switch (k) {
    case 1:
      return std::get<0>(caches_).stateAt(terrestrialTime);
    case 2:
      return std::get<1>(caches_).stateAt(terrestrialTime);
    case 3:
      return std::get<2>(caches_).stateAt(terrestrialTime);
    default:
      return std::get<3>(caches_).stateAt(terrestrialTime);
  }
}

PerSatellite<State> SatelliteCache::at(double terrestrialTime) {
  PerSatellite<State> states;
  for (const int k : satelliteNumbers) states[k] = at(terrestrialTime, k);
  return states;
}

}  // namespace jovian::ephemeris
