#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "ephemeris/planet_fits.hpp"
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
// rounds. At a segment's nodes the light time is iterated on the planets' own fits (planet_fits.hpp),
// whose series at their nodes over 1900-2100 are a table written when the program was built, so that
// eraEpv00 (some 30 microseconds a call) is called only outside those years; the pole by its formula.
// The Earth so agrees with its series within 0.1 m, Jupiter within 0.1 m, the light time with that of
// the planets' series within 10 nanoseconds. Every segment is aligned on whole multiples of its length
// from Julian Day 0, so that a value does not depend on which instant was asked for first.
class SightCache {
 public:
  Sight at(double terrestrialTime);

  static constexpr double segmentDays = 8.0;
  static constexpr std::size_t nodes = 16;
  static_assert(static_cast<long>(earthFitDays) % static_cast<long>(segmentDays) == 0 &&
                    static_cast<long>(jupiterFitDays) % static_cast<long>(segmentDays) == 0,
                "a sight's segment lies in one segment of each planet's fit");

 private:
  // A sight's parts in the order they are fitted: the Earth's position and velocity, the light time,
  // Jupiter's position and velocity, the pole.
  static constexpr std::size_t parts = 16;
  // Two parts side by side, so that their sums go together: term k of each, over the segment mapped onto
  // [-1, 1] (parts 2i and 2i + 1).
  using PartPair = std::array<std::array<double, 2>, nodes>;
  struct Segment {
    long index = -1;
    std::array<PartPair, parts / 2> coefficients{};
  };
  const Segment& segmentAt(long index);
  // The sight at start + offset from the planets' fits and the pole's formula.
  Sight sightFromFits(double start, double offset);

  // A planet's nodes from the table, or from its series where the table does not hold them.
  template <auto tabulated, auto series>
  static void tabulatedOrSeries(double start, std::span<std::array<State, 1>> out) {
    if (!tabulated(start, out)) series(start, out);
  }

  // A search of two months and its margins, and two searches of one stretch (the satellites' events,
  // then the mutual ones), find their segments kept.
  static constexpr std::size_t kept = 16;
  std::vector<Segment> segments_ = std::vector<Segment>(kept);  // segment i in slot i mod kept
  EarthFit earth_{tabulatedOrSeries<tabulatedEarthAtNodes, earthAtNodes>, earthFitDays};
  JupiterFit jupiter_{tabulatedOrSeries<tabulatedJupiterAtNodes, jupiterAtNodes>, jupiterFitDays};
};

}  // namespace jovian::ephemeris
