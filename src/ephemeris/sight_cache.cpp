#include "ephemeris/sight_cache.hpp"

#include <algorithm>
#include <cmath>
#include <span>
#include <utility>

#include "ephemeris/constants.hpp"
#include "ephemeris/planets.hpp"
#include "ephemeris/rotation.hpp"

namespace jovian::ephemeris {

namespace {

constexpr std::size_t nodeCount = SightCache::nodes;

// The nodes of a segment, cos(pi (j + 1/2) / n), and each term's weight of the values there (the
// discrete cosine sums of a Chebyshev fit).
struct Nodes {
  std::array<double, nodeCount> x{};
  std::array<std::array<double, nodeCount>, nodeCount> weight{};
  Nodes() {
    constexpr double n = nodeCount;
    for (std::size_t j = 0; j < nodeCount; ++j) {
      const double angle = pi * (static_cast<double>(j) + 0.5) / n;
      x[j] = std::cos(angle);
      for (std::size_t k = 0; k < nodeCount; ++k)
        weight[k][j] = (k == 0 ? 1.0 : 2.0) / n * std::cos(static_cast<double>(k) * angle);
    }
  }
};

const Nodes& fitNodes() {
  static const Nodes table;
  return table;
}

// The terms each part keeps over 8 days, from the largest of its coefficients over 1900-2100: the
// Earth's position 14 (the 15th under 5 cm) and velocity 10 (0.02 mm/s), the light time 9 (10 ns),
// Jupiter's position 8 (1 mm) and velocity 5 (1e-7 m/s), the pole 4 (1e-15 radians). A pair of parts
// sums as many as the one that keeps more, the other's beyond its own kept as zeros.
constexpr std::array<std::size_t, 16> termsOf{14, 14, 14, 10, 10, 10, 9, 8, 8, 8, 5, 5, 5, 4, 4, 4};
constexpr std::size_t mostTerms = 14;

// A pair of parts' terms, the smallest first: as many as the pair keeps, known where it is compiled (the
// two sums written out in full, side by side).
template <std::size_t pair>
std::array<double, 2> sumsOf(const std::array<std::array<double, 2>, nodeCount>& c,
                             const std::array<double, mostTerms>& t) {
  constexpr std::size_t terms = std::max(termsOf[2 * pair], termsOf[2 * pair + 1]);
  double first = 0.0, second = 0.0;
  for (std::size_t k = terms; k-- > 0;) {
    first += c[k][0] * t[k];
    second += c[k][1] * t[k];
  }
  return {first, second};
}
}  // namespace

Sight SightCache::sightFromFits(double start, double offset) {
  Sight s{};
  // Both planets on the segments that hold the sight's: Jupiter's light may have left it a little
  // before the sight's segment began, where its polynomials are carried on.
  s.earth = earth_.stateAt(start, offset);
  // The light seen now left Jupiter one light time ago: three rounds settle it far below a microsecond.
  const auto lightTimeFrom = [&](const Vector3& jupiter) {
    return length(jupiter - s.earth.position) / lightAuPerDay;
  };
  s.lightTimeDays = lightTimeFrom(jupiter_.stateAt(start, offset).position);
  for (int i = 0; i < 2; ++i)
    s.lightTimeDays = lightTimeFrom(jupiter_.stateAt(start, offset - s.lightTimeDays).position);
  s.jupiter = jupiter_.stateAt(start, offset - s.lightTimeDays);
  s.pole = jupiterPoleAt(start + (offset - s.lightTimeDays));
  return s;
}

const SightCache::Segment& SightCache::segmentAt(long index) {
  const auto slot = static_cast<std::size_t>(index & static_cast<long>(kept - 1));
  Segment& segment = segments_[slot];
  if (segment.index == index) return segment;
  const double start = static_cast<double>(index) * segmentDays;
  std::array<std::array<double, parts>, nodes> atNodes{};
  for (std::size_t j = 0; j < nodes; ++j) {
    const Sight s = sightFromFits(start, 0.5 * (fitNodes().x[j] + 1.0) * segmentDays);
    atNodes[j] = {s.earth.position.x,
                  s.earth.position.y,
                  s.earth.position.z,
                  s.earth.velocity.x,
                  s.earth.velocity.y,
                  s.earth.velocity.z,
                  s.lightTimeDays,
                  s.jupiter.position.x,
                  s.jupiter.position.y,
                  s.jupiter.position.z,
                  s.jupiter.velocity.x,
                  s.jupiter.velocity.y,
                  s.jupiter.velocity.z,
                  s.pole.x,
                  s.pole.y,
                  s.pole.z};
  }
  for (std::size_t part = 0; part < parts; ++part) {
    for (std::size_t k = 0; k < nodes; ++k) {
      double total = 0.0;
      for (std::size_t j = 0; j < nodes; ++j) total += fitNodes().weight[k][j] * atNodes[j][part];
      segment.coefficients[part / 2][k][part % 2] = k < termsOf[part] ? total : 0.0;
    }
  }
  segment.index = index;
  return segment;
}

Sight SightCache::at(double terrestrialTime) {
  const double segmentsIn = std::floor(terrestrialTime / segmentDays);
  const Segment& segment = segmentAt(static_cast<long>(segmentsIn));
  const double x = 2.0 * (terrestrialTime - segmentsIn * segmentDays) / segmentDays - 1.0;
  std::array<double, mostTerms> t{};
  t[0] = 1.0;
  t[1] = x;
  for (std::size_t k = 2; k < mostTerms; ++k) t[k] = 2.0 * x * t[k - 1] - t[k - 2];
  const auto sums = [&]<std::size_t... pair>(std::index_sequence<pair...>) {
    return std::array<std::array<double, 2>, parts / 2>{sumsOf<pair>(segment.coefficients[pair], t)...};
  }
  (std::make_index_sequence<parts / 2>{});
  const auto v = [&](std::size_t part) { return sums[part / 2][part % 2]; };
  // The fitted pole is a unit vector to the last bits of its fit.
  return {{{v(0), v(1), v(2)}, {v(3), v(4), v(5)}},
          v(6),
          {{v(7), v(8), v(9)}, {v(10), v(11), v(12)}},
          {v(13), v(14), v(15)}};
}

}  // namespace jovian::ephemeris
