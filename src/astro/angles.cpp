#include "astro/angles.hpp"

#include <cmath>

namespace jovian::astro {

double tangent(double x) {
  return std::sin(x) / std::cos(x);
}

double hypotenuse(double a, double b) {
  return std::sqrt(a * a + b * b);
}

std::int16_t lowSixteenBits(std::int64_t value) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::uint64_t>(value) & 0xFFFFu));
}

}  // namespace jovian::astro
