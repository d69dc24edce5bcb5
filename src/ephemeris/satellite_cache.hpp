#pragma once

#include "core/satellite_number.hpp"
#include "ephemeris/chebyshev_cache.hpp"
#include "ephemeris/vector3.hpp"

namespace jovian::ephemeris {

// The four satellites' L1.2 states (as galileanSatellites gives them) from Chebyshev polynomials fitted
// to the series over segments of one day (see ChebyshevCache). After a segment's 14 evaluations an
// instant costs a few hundred multiplications instead of some two thousand sines. The positions agree
// with the series within 2 m (Io's, the fastest; the series themselves are good to some hundreds of
// metres), the velocities, the derivative of the same polynomials, within 1 mm/s.
class SatelliteCache {
 public:
  PerSatellite<State> at(double terrestrialTime);
  // Satellite k alone.
  State at(double terrestrialTime, int k);

  static constexpr std::size_t termCount = 14;
  static constexpr double segmentDays = 1.0;

 private:
  // Fitted to the positions alone: the series' velocities are not quite the rates of its positions.
  ChebyshevCache<termCount, satelliteCount> cache_{statesOf, segmentDays};
  static std::array<State, satelliteCount> statesOf(double terrestrialTime);
};

}  // namespace jovian::ephemeris
