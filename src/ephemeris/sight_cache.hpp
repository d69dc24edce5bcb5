#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "ephemeris/chebyshev_cache.hpp"
#include "ephemeris/vector3.hpp"

namespace jovian::ephemeris {

// What the light seen from Jupiter at an instant of observation needs: the Earth then, the light time of
// Jupiter's centre (found by iterating on the distance), Jupiter's state and pole when that light left it.
// Heliocentric, J2000 equator, AU and AU a day; instants Terrestrial Time (TDB taken as TT).
struct Sight {
  State earth;
  double lightTimeDays;
  State jupiter;
  Vector3 pole;  // unit (IAU 2015)
  bool operator==(const Sight&) const = default;
};

// The sights of a search as one fit: every part of a sight kept as a Chebyshev polynomial of the instant
// of observation over segments of 8 days, fitted to its values at 16 nodes, each part with as many terms
// as it needs (the last one under a centimetre, 10 nanoseconds, 1e-15 radians), so that an instant costs
// one set of polynomials (some hundred multiplications), and neither a series nor the light time's
// rounds. At a segment's nodes the light time is iterated on the planets' own fits: the Earth (ERFA's
// eraEpv00, some 30 microseconds a call) over 32-day segments of 26 terms fitted to its positions and
// velocities at 13 nodes, Jupiter (VSOP87) over 64 days with 10 terms at 5 nodes, each node's instant an
// offset from its segment's start kept apart from it; the pole by its formula. The Earth so agrees with
// its series within 0.5 m, Jupiter within 0.1 m, the light time with that of the planets' series within
// 2 nanoseconds. Every segment is aligned on whole multiples of its length from Julian Day 0, so that a
// value does not depend on which instant was asked for first.
class SightCache {
 public:
  Sight at(double terrestrialTime);

  static constexpr double segmentDays = 8.0;
  static constexpr std::size_t nodes = 16;
  // The planets' segments, each holding a whole number of the sight's.
  static constexpr double earthSegmentDays = 32.0, jupiterSegmentDays = 64.0;

 private:
  // A sight's parts in the order they are fitted: the Earth's position and velocity, the light time,
  // Jupiter's position and velocity, the pole.
  static constexpr std::size_t parts = 16;
  struct Segment {
    long index = -1;
    std::array<std::array<double, nodes>, parts> coefficients{};  // over the segment mapped onto [-1, 1]
  };
  const Segment& segmentAt(long index);
  // The sight at start + offset from the planets' fits and the pole's formula.
  Sight sightFromFits(double start, double offset);

  using EarthFit = ChebyshevCache<26, 1, true, 4>;
  using JupiterFit = ChebyshevCache<10, 1, true, 2>;
  static EarthFit::NodeSeries earthAtNodes();
  static JupiterFit::NodeSeries jupiterAtNodes();

  // A search of two months and its margins, and two searches of one stretch (the satellites' events,
  // then the mutual ones), find their segments kept.
  static constexpr std::size_t kept = 16;
  std::vector<Segment> segments_ = std::vector<Segment>(kept);  // segment i in slot i mod kept
  EarthFit earth_{earthAtNodes(), earthSegmentDays};
  JupiterFit jupiter_{jupiterAtNodes(), jupiterSegmentDays};
};

}  // namespace jovian::ephemeris
