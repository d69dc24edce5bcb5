#pragma once

#include <array>

#include "ephemeris/chebyshev_cache.hpp"
#include "ephemeris/vector3.hpp"

namespace jovian::ephemeris {

// Heliocentric states in the J2000 equatorial frame (AU, AU a day) at a Terrestrial Time (Julian Day; TDB
// taken as TT).

// Jupiter: VSOP87B of Bretagnon and Francou, truncated to amplitudes of 1e-8 and more (1,933 terms, within
// 0.054" of the full series over 1900-2100; truncated at 2e-7, its 0.54" moved the shadows of Callisto's
// grazing passages by a kilometre and their contacts by a second), turned from the J2000 ecliptic to the
// equator; the velocity from the series' own rates, summed with the values.
State jupiterHeliocentric(double terrestrialTime);

// The Earth: ERFA's eraEpv00 (the IAU SOFA series), heliocentric.
State earthHeliocentric(double terrestrialTime);

// The ecliptic's north pole (dynamical ecliptic of J2000) in the J2000 equatorial frame.
Vector3 eclipticPole();

// The two planets' states and Jupiter's pole for a search of successive instants, in two tiers. The
// series are kept as Chebyshev polynomials fitted to their positions and velocities (see ChebyshevCache),
// so that they are evaluated about once in two days (ERFA's Earth alone costs some 30 microseconds): the
// Earth over 16-day segments of 16 terms (within 0.5 m of its series, the Moon's monthly swing included),
// Jupiter over 64 days with 10 terms (0.3 m). The polynomials give nodes a quarter of a day apart, and
// between nodes, where a search looks, a few multiplications interpolate: cubic Hermite from the nodes'
// positions and velocities (within 0.5 m more for the Earth, 0.02 m for Jupiter), Jupiter's pole, given by
// its formula at the nodes, along the chord (within 1e-12 radians: it turns by thousandths of a degree
// over years).
class PlanetCache {
 public:
  State jupiterAt(double terrestrialTime) { return interpolate(terrestrialTime, true); }
  Vector3 jupiterPositionAt(double terrestrialTime);
  State earthAt(double terrestrialTime) { return interpolate(terrestrialTime, false); }
  Vector3 jupiterPoleAt(double terrestrialTime);

  static constexpr double nodeSpacingDays = 0.25;

 private:
  struct Node {
    State jupiter, earth;
    Vector3 pole;
  };
  struct Between {
    const Node &first, &second;
    double u;  // the fraction of the way from the first
  };
  const Node& nodeAt(long index);
  Between between(double terrestrialTime);
  State interpolate(double terrestrialTime, bool jupiter);

  static std::array<State, 1> jupiterState(double terrestrialTime);
  static std::array<State, 1> earthState(double terrestrialTime);

  // Enough segments kept for a stretch of a search of two months and its margins (see ChebyshevCache).
  ChebyshevCache<16, 1, true, 8> earth_{earthState, 16.0};
  ChebyshevCache<10, 1, true, 4> jupiter_{jupiterState, 64.0};
  std::array<Node, 4> nodes_{};
  std::array<long, 4> nodeIndex_{{-1, -1, -1, -1}};
};

}  // namespace jovian::ephemeris
