#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace jovian::ephemeris {

// The angles the correction's periodic terms are made of, each a phase (radians) at the correction's epoch
// and a rate (radians a day): the satellites' mean longitudes, the Sun's seen from Jupiter, and the slow
// turns of the orbits' apsides and nodes.
struct CorrectionAngle {
  double phase, rate;
};
inline constexpr int correctionAngleCount = 13;

// How many Chebyshev polynomials of the time over the fitted span make each term's amplitudes.
inline constexpr int correctionAmplitudeTerms = 6;

// One periodic term of a satellite's correction: its argument, a whole multiple of each angle, or where the
// spectrum showed a line no combination of them names, that line's own frequency (radians a day, from the
// correction's epoch); and for each Chebyshev polynomial of the time, the amplitudes (km) of its cosine and
// its sine along the radius, the motion and the orbit's normal.
struct CorrectionTerm {
  std::array<std::int16_t, correctionAngleCount> multiples;
  double frequency;
  std::array<std::array<double, 3>, correctionAmplitudeTerms> cosine, sine;
};

// The satellite's own orbital motion and its first harmonics (its mean longitude, twice and three times it),
// whose amplitudes change as the orbit's eccentricity and tilt are turned by the Sun and the other
// satellites: each a cubic B-spline in time. At each knot, for each harmonic, the coefficients (km) of its
// cosine's and its sine's amplitudes along the radius, the motion and the normal.
inline constexpr int correctionHarmonicCount = 3;
struct HarmonicKnot {
  std::array<std::array<std::array<double, 3>, 2>, correctionHarmonicCount> amplitude;
};

// A satellite's correction: a cubic B-spline of the slow part (km along the radius, the motion and the
// normal at each knot's coefficient), the orbital harmonics, and the other periodic terms.
struct SatelliteCorrection {
  std::span<const std::array<double, 3>> spline;
  std::span<const HarmonicKnot> harmonics;
  std::span<const CorrectionTerm> terms;
};

}  // namespace jovian::ephemeris
