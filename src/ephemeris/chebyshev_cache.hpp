#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <functional>
#include <limits>
#include <span>
#include <utility>
#include <vector>

#include "core/constants.hpp"
#include "ephemeris/vector3.hpp"

namespace jovian::ephemeris {

// The matrix (row-major, 2n by 2n) that takes the values at n Chebyshev nodes cos(pi (j + 1/2) / n),
// then the rates there (per unit of x), to the 2n coefficients of the one polynomial of degree 2n - 1
// that has them (Hermite interpolation).
std::vector<double> chebyshevHermiteFit(std::size_t nodes);

// Some states that a series gives at an instant (a satellite's four, a planet's one) kept as Chebyshev
// polynomials of `Terms` terms over segments of `segmentDays`, aligned on whole multiples of it from
// Julian Day 0, so that a value does not depend on which instant was asked for first. A segment costs the
// series at its Chebyshev nodes: `Terms` of them, fitted to the positions; or, `fromRates`, half as many,
// fitted to the positions and to the velocities, for a series whose velocities are the rates of its
// positions. An instant then costs a few dozen multiplications a state; its velocity is the derivative of
// the same polynomials. The last `Kept` segments are kept (segment i in slot i mod Kept): a search moves on,
// refining a root steps back a little, and two searches of one stretch (the satellites' events, then the
// mutual ones) can share them.
template <std::size_t Terms, std::size_t Count, bool fromRates = false, std::size_t Kept = 2>
class ChebyshevCache {
  static_assert(Kept > 0 && (Kept & (Kept - 1)) == 0, "the segments kept are a power of two");

 public:
  using Series = std::function<std::array<State, Count>(double)>;
  // The series at a segment's nodes at once: the segment's start, and the states at start + nodeOffsets(...)
  // to fill, for a series that shares work between them.
  using NodeSeries = std::function<void(double, std::span<std::array<State, Count>>)>;

  ChebyshevCache(Series series, double segmentDays)
      : ChebyshevCache(
            [series = std::move(series), offsets = nodeOffsets(segmentDays)](
                double start, std::span<std::array<State, Count>> out) {
              for (std::size_t j = 0; j < nodes; ++j) out[j] = series(start + offsets[j]);
            },
            segmentDays) {}
  ChebyshevCache(NodeSeries series, double segmentDays)
      : series_(std::move(series)), segmentDays_(segmentDays) {}

  static constexpr std::size_t nodes = fromRates ? Terms / 2 : Terms;
  // The nodes' places from a segment's start, days.
  static std::array<double, nodes> nodeOffsets(double segmentDays) {
    std::array<double, nodes> offsets{};
    for (std::size_t j = 0; j < nodes; ++j) offsets[j] = 0.5 * (fitTable().x[j] + 1.0) * segmentDays;
    return offsets;
  }

  State stateAt(double t, std::size_t which = 0) { return stateAt(t, 0.0, which); }
  // The state at start + offset, the two kept apart so that an instant a little way from a whole day
  // keeps the digits a Julian Day in one double would round away (some 20 microseconds), on the
  // polynomials of the segment that holds `start` (carried on a little way beyond its ends).
  State stateAt(double start, double offset, std::size_t which = 0) {
    const auto [segment, polynomials] = place(start, offset);
    return {sumOf(segment.values[which], polynomials), sumOf(segment.rates[which], polynomials)};
  }
  std::array<State, Count> statesAt(double t) {
    const auto [segment, polynomials] = place(t, 0.0);
    std::array<State, Count> states;
    for (std::size_t which = 0; which < Count; ++which)
      states[which] = {sumOf(segment.values[which], polynomials), sumOf(segment.rates[which], polynomials)};
    return states;
  }

 private:
  static constexpr std::size_t conditions = fromRates ? 2 * nodes : nodes;
  static_assert(!fromRates || Terms % 2 == 0, "a fit to values and rates has an even number of terms");

  using Coefficients = std::array<double, Terms>;
  using Axes = std::array<Coefficients, 3>;
  struct Segment {
    long index = std::numeric_limits<long>::min();  // none yet
    std::array<Axes, Count> values{}, rates{};      // over the segment mapped onto [-1, 1]
  };
  struct Place {
    const Segment& segment;
    Coefficients polynomials;
  };

  // The nodes, and each term's weights of the conditions at them: for a fit to the positions alone, the
  // discrete cosine sums' cos(pi k (j + 1/2) / n); to positions and rates, the Hermite fit's rows.
  struct FitTable {
    std::array<double, nodes> x{};
    std::array<std::array<double, conditions>, Terms> weight{};
    FitTable() {
      constexpr double n = nodes;
      for (std::size_t j = 0; j < nodes; ++j) x[j] = std::cos(pi * (static_cast<double>(j) + 0.5) / n);
      if constexpr (fromRates) {
        const std::vector<double> fit = chebyshevHermiteFit(nodes);
        for (std::size_t k = 0; k < Terms; ++k) {
          for (std::size_t i = 0; i < conditions; ++i) weight[k][i] = fit[k * conditions + i];
        }
      } else {
        for (std::size_t k = 0; k < Terms; ++k) {
          for (std::size_t j = 0; j < nodes; ++j)
            weight[k][j] = std::cos(pi * static_cast<double>(k) * (static_cast<double>(j) + 0.5) / n);
        }
      }
    }
  };
  static const FitTable& fitTable() {
    static const FitTable table;
    return table;
  }

  // The segment of an instant, and the Chebyshev polynomials T_0 .. T_(Terms - 1) at its place in it:
  // found once for all the states and their axes, each sum is then a dot product that does not wait on
  // the others.
  Place place(double start, double offset) {
    const double segmentsIn = std::floor(start / segmentDays_);
    const Segment& segment = segmentAt(static_cast<long>(segmentsIn));
    const double x = 2.0 * ((start - segmentsIn * segmentDays_) + offset) / segmentDays_ - 1.0;
    Place at{segment, {}};
    at.polynomials[0] = 1.0;
    at.polynomials[1] = x;
    for (std::size_t k = 2; k < Terms; ++k)
      at.polynomials[k] = 2.0 * x * at.polynomials[k - 1] - at.polynomials[k - 2];
    return at;
  }

  // The sum of c[k] T_k of each axis, the smallest terms first.
  static Vector3 sumOf(const Axes& c, const Coefficients& polynomials) {
    std::array<double, 3> total{};
    for (std::size_t k = Terms; k-- > 0;) {
      for (std::size_t axis = 0; axis < 3; ++axis) total[axis] += c[axis][k] * polynomials[k];
    }
    return {total[0], total[1], total[2]};
  }

  // The coefficients of the derivative of the sum of c[k] T_k(x) with respect to time, x running over
  // the segment at `perDay`.
  static Coefficients derivativeOf(const Coefficients& c, double perDay) {
    Coefficients d{};
    for (std::size_t k = Terms - 1; k >= 1; --k)
      d[k - 1] = (k + 1 < Terms ? d[k + 1] : 0.0) + 2.0 * static_cast<double>(k) * c[k];
    d[0] *= 0.5;
    for (double& value : d) value *= perDay;
    return d;
  }

  static double component(const Vector3& v, std::size_t axis) {
    return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
  }

  // One axis of one state: its conditions at the nodes (positions, then velocities per unit of x).
  Coefficients fitted(const std::array<std::array<State, Count>, nodes>& atNodes, std::size_t which,
                      std::size_t axis) const {
    const FitTable& table = fitTable();
    std::array<double, conditions> b{};
    for (std::size_t j = 0; j < nodes; ++j) {
      b[j] = component(atNodes[j][which].position, axis);
      if constexpr (fromRates)
        b[nodes + j] = component(atNodes[j][which].velocity, axis) * 0.5 * segmentDays_;
    }
    Coefficients c{};
    for (std::size_t k = 0; k < Terms; ++k) {
      double total = 0.0;
      for (std::size_t i = 0; i < conditions; ++i) total += b[i] * table.weight[k][i];
      c[k] = fromRates ? total : (k == 0 ? 1.0 : 2.0) * total / static_cast<double>(nodes);
    }
    return c;
  }

  const Segment& segmentAt(long index) {
    const auto slot = static_cast<std::size_t>(index & static_cast<long>(Kept - 1));
    Segment& segment = segments_[slot];
    if (segment.index == index) return segment;
    const double start = static_cast<double>(index) * segmentDays_;
    std::array<std::array<State, Count>, nodes> atNodes;
    series_(start, atNodes);
    segment.index = index;
    for (std::size_t which = 0; which < Count; ++which) {
      for (std::size_t axis = 0; axis < 3; ++axis) {
        segment.values[which][axis] = fitted(atNodes, which, axis);
        segment.rates[which][axis] = derivativeOf(segment.values[which][axis], 2.0 / segmentDays_);
      }
    }
    return segment;
  }

  NodeSeries series_;
  double segmentDays_;
  std::vector<Segment> segments_ = std::vector<Segment>(Kept);  // segment i in slot i mod Kept
};

}  // namespace jovian::ephemeris
