#include "ephemeris/satellite_cache.hpp"

#include <cmath>

#include "core/constants.hpp"
#include "ephemeris/galilean_satellites.hpp"

namespace jovian::ephemeris {

namespace {

constexpr int n = SatelliteCache::termCount;

// cos(pi k (j + 1/2) / n), the discrete cosine sums' weights of term k at node j.
struct CosineTable {
  std::array<std::array<double, n>, n> weight{};
  CosineTable() {
    for (int k = 0; k < n; ++k) {
      for (int j = 0; j < n; ++j)
        weight[static_cast<std::size_t>(k)][static_cast<std::size_t>(j)] = std::cos(pi * k * (j + 0.5) / n);
    }
  }
};
const CosineTable cosines;

double component(const Vector3& v, int axis) {
  return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}

// The sum of c[k] T_k(x), by Clenshaw's recurrence.
double chebyshevSum(const std::array<double, n>& c, double x) {
  double next = 0.0, nextButOne = 0.0;
  for (int k = n - 1; k >= 1; --k) {
    const double value = 2.0 * x * next - nextButOne + c[static_cast<std::size_t>(k)];
    nextButOne = next;
    next = value;
  }
  return x * next - nextButOne + c[0];
}

// The coefficients of the derivative of the sum of c[k] T_k(x) with respect to time, x running over the
// segment at `perDay`.
std::array<double, n> derivativeOf(const std::array<double, n>& c, double perDay) {
  std::array<double, n> d{};
  for (int k = n - 1; k >= 1; --k) {
    const auto i = static_cast<std::size_t>(k);
    d[i - 1] = (i + 1 < n ? d[i + 1] : 0.0) + 2.0 * k * c[i];
  }
  d[0] *= 0.5;
  for (double& value : d) value *= perDay;
  return d;
}

}  // namespace

const SatelliteCache::Segment& SatelliteCache::segmentAt(long index) {
  const auto slot = static_cast<std::size_t>(index & 1);
  Segment& segment = segments_[slot];
  if (filled_[slot] && segment.index == index) return segment;
  // The series at the Chebyshev nodes of the segment, then the coefficients by the discrete cosine sums.
  const double start = static_cast<double>(index) * segmentDays;
  std::array<PerSatellite<State>, n> atNodes;
  std::array<double, n> nodeX{};
  for (int j = 0; j < n; ++j) {
    nodeX[static_cast<std::size_t>(j)] = cosines.weight[1][static_cast<std::size_t>(j)];
    atNodes[static_cast<std::size_t>(j)] =
        galileanSatellites(start + 0.5 * (nodeX[static_cast<std::size_t>(j)] + 1.0) * segmentDays);
  }
  segment.index = index;
  for (const int k : satelliteNumbers) {
    for (int axis = 0; axis < 3; ++axis) {
      auto& c = segment.positions[static_cast<std::size_t>(k - 1)][static_cast<std::size_t>(axis)];
      for (int term = 0; term < n; ++term) {
        double sum = 0.0;
        for (int j = 0; j < n; ++j)
          sum += component(atNodes[static_cast<std::size_t>(j)][k].position, axis) *
                 cosines.weight[static_cast<std::size_t>(term)][static_cast<std::size_t>(j)];
        c[static_cast<std::size_t>(term)] = (term == 0 ? 1.0 : 2.0) * sum / n;
      }
      segment.velocities[static_cast<std::size_t>(k - 1)][static_cast<std::size_t>(axis)] =
          derivativeOf(c, 2.0 / segmentDays);
    }
  }
  filled_[slot] = true;
  return segment;
}

State SatelliteCache::at(double terrestrialTime, int k) {
  const auto index = static_cast<long>(std::floor(terrestrialTime / segmentDays));
  const Segment& segment = segmentAt(index);
  const double x = 2.0 * (terrestrialTime - static_cast<double>(index) * segmentDays) / segmentDays - 1.0;
  const auto& p = segment.positions[static_cast<std::size_t>(k - 1)];
  const auto& v = segment.velocities[static_cast<std::size_t>(k - 1)];
  return {{chebyshevSum(p[0], x), chebyshevSum(p[1], x), chebyshevSum(p[2], x)},
          {chebyshevSum(v[0], x), chebyshevSum(v[1], x), chebyshevSum(v[2], x)}};
}

PerSatellite<State> SatelliteCache::at(double terrestrialTime) {
  PerSatellite<State> states;
  for (const int k : satelliteNumbers) states[k] = at(terrestrialTime, k);
  return states;
}

}  // namespace jovian::ephemeris
