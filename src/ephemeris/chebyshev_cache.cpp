#include "ephemeris/chebyshev_cache.hpp"

#include <cmath>
#include <utility>

namespace jovian::ephemeris {

std::vector<double> chebyshevHermiteFit(std::size_t nodes) {
  // The conditions' matrix (row: a node's value, or its rate; column: a term) beside the identity,
  // reduced by Gauss-Jordan with partial pivoting in extended precision.
  const std::size_t size = 2 * nodes, width = 2 * size;
  std::vector<long double> m(size * width, 0.0L);
  const auto at = [&](std::size_t row, std::size_t column) -> long double& {
    return m[row * width + column];
  };
  for (std::size_t j = 0; j < nodes; ++j) {
    const long double x = std::cos(static_cast<long double>(pi) * (static_cast<long double>(j) + 0.5L) /
                                   static_cast<long double>(nodes));
    // T_k(x) and T_k'(x) = k U_(k-1)(x), by their recurrences.
    long double t0 = 1.0L, t1 = x, u0 = 1.0L, u1 = 2.0L * x;
    for (std::size_t k = 0; k < size; ++k) {
      at(j, k) = k == 0 ? t0 : t1;
      at(nodes + j, k) = k == 0 ? 0.0L : static_cast<long double>(k) * (k == 1 ? u0 : u1);
      if (k >= 1) {
        const long double t2 = 2.0L * x * t1 - t0, u2 = 2.0L * x * u1 - u0;
        t0 = t1, t1 = t2;
        if (k >= 2) u0 = u1, u1 = u2;
      }
    }
  }
  for (std::size_t i = 0; i < size; ++i) at(i, size + i) = 1.0L;
  for (std::size_t column = 0; column < size; ++column) {
    std::size_t pivot = column;
    for (std::size_t row = column + 1; row < size; ++row) {
      if (std::fabs(at(row, column)) > std::fabs(at(pivot, column))) pivot = row;
    }
    for (std::size_t k = 0; k < width; ++k) std::swap(at(column, k), at(pivot, k));
    const long double divisor = at(column, column);
    for (std::size_t k = 0; k < width; ++k) at(column, k) /= divisor;
    for (std::size_t row = 0; row < size; ++row) {
      if (row == column) continue;
      const long double factor = at(row, column);
      for (std::size_t k = 0; k < width; ++k) at(row, k) -= factor * at(column, k);
    }
  }
  std::vector<double> inverse(size * size);
  for (std::size_t row = 0; row < size; ++row) {
    for (std::size_t k = 0; k < size; ++k) inverse[row * size + k] = static_cast<double>(at(row, size + k));
  }
  return inverse;
}

}  // namespace jovian::ephemeris
