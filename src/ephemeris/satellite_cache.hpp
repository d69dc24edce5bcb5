#pragma once

#include <tuple>

#include "core/satellite_number.hpp"
#include "ephemeris/chebyshev_cache.hpp"
#include "ephemeris/satellite_theory.hpp"
#include "ephemeris/vector3.hpp"

namespace jovian::ephemeris {

// The satellites' states by one theory (as galileanSatellite gives them), each from Chebyshev polynomials
// fitted to its series' positions and velocities at the nodes of each segment (see ChebyshevCache and
// SatelliteAtNodes), each satellite on its own: a search that looks at one satellite fills no other's. Io
// takes 14 terms (7 nodes) over a day, Europa 12 over a day, Ganymede 14 over two days and Callisto 12 over
// two, as each one's motion and correction need: the positions agree with the series within a metre (the
// series themselves are good to a kilometre or so), the velocities, the derivative of the same polynomials,
// within 1 mm/s. After a segment's evaluations an instant costs a few hundred multiplications.
class SatelliteCache {
 public:
  explicit SatelliteCache(SatelliteTheory theory = SatelliteTheory::fittedToJpl);

  PerSatellite<State> at(double terrestrialTime);
  // Satellite k alone.
  State at(double terrestrialTime, int k);

  // Two months of a search and its margins kept (see ChebyshevCache): a segment is some 700 bytes.
  static constexpr std::size_t keptSegments = 64;
  template <std::size_t Terms>
  using Cache = ChebyshevCache<Terms, 1, true, keptSegments>;
  using Caches = std::tuple<Cache<14>, Cache<12>, Cache<14>, Cache<12>>;
  static constexpr PerSatellite<double> segmentDays{{1.0, 1.0, 2.0, 2.0}};

 private:
  Caches caches_;
};

}  // namespace jovian::ephemeris
