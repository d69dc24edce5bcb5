#pragma once

#include <array>

#include "core/satellite_number.hpp"
#include "ephemeris/vector3.hpp"

namespace jovian::ephemeris {

// The four satellites' L1.2 states (as galileanSatellites gives them) from Chebyshev polynomials fitted
// to the series over segments of one day, aligned on whole Julian Days of TT so that a value does not
// depend on which instant was asked for first. Each segment costs the series at its 14 Chebyshev nodes;
// after that an instant costs a few hundred multiplications instead of some two thousand sines. The
// positions agree with the series within 2 m (Io's, the fastest; the series themselves are good to some
// hundreds of metres), the velocities, the derivative of the same polynomials, within 1 mm/s.
class SatelliteCache {
 public:
  PerSatellite<State> at(double terrestrialTime);
  // Satellite k alone.
  State at(double terrestrialTime, int k);

  static constexpr int termCount = 14;
  static constexpr double segmentDays = 1.0;

 private:
  struct Segment {
    long index = 0;
    // [satellite - 1][axis][term], over the segment mapped onto [-1, 1]: the positions (AU) and their
    // derivative, the velocities (AU a day)
    using Coefficients = std::array<std::array<std::array<double, termCount>, 3>, satelliteCount>;
    Coefficients positions{}, velocities{};
  };
  const Segment& segmentAt(long index);

  // The last two segments used: a search moves on, and refining a contact steps back a little.
  std::array<Segment, 2> segments_{};
  std::array<bool, 2> filled_{{false, false}};
};

}  // namespace jovian::ephemeris
