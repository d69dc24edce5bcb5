#pragma once

#include <complex>
#include <span>
#include <vector>

#include "ephemeris/vector3.hpp"

namespace jovian::ephemeris {

// Satellite k's L1.2 state (jovicentric, J2000 equator, AU and AU a day) carried to JPL's ephemeris at a
// Terrestrial Time (Julian Day): the difference between the two, fitted over 1900-2100 (tools/satellites),
// is added along the L1.2 orbit's radius, its motion and its normal. The difference is a slow part (a cubic
// B-spline), the satellite's own orbital motion and its second and third harmonics with amplitudes that are
// cubic B-splines too (the orbit's eccentricity and tilt as the Sun and the other satellites turn them),
// and periodic terms whose arguments are whole multiples of the satellites' mean longitudes, the Sun's and
// the orbits' slow turns, their amplitudes changing slowly over the two centuries. Outside the fitted span
// the correction is held at its ends.
State correctedToJpl(int k, double terrestrialTime, const State& l12);

// The same at the nodes of a cache's segments, start + offsets[j] for offsets fixed when it is made: each
// term's turn from the first node to the others is worked out once, so that a segment costs one sine of
// each angle instead of one for each term and node, and the terms' amplitudes, which change over years,
// are taken at the segment's middle with their rate. Within a millimetre of correctedToJpl.
class JplCorrectionAtNodes {
 public:
  JplCorrectionAtNodes(int k, std::span<const double> offsetsDays);
  // L1.2's states at start + offsets[j], carried to JPL's in place.
  void correct(double start, std::span<State> states) const;

 private:
  int k_;
  std::vector<double> offsets_;
  std::vector<double> turnCosines_, turnSines_;      // node by node, term by term
  std::vector<std::complex<double>> harmonicTurns_;  // the mean longitude's, node by node
  std::vector<double> rates_;                        // each term's argument's, radians a day
  std::vector<unsigned> fittedIn_;                   // each term's directions, a bit each
};

}  // namespace jovian::ephemeris
