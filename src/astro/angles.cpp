#include "astro/angles.hpp"

#include <cmath>
#include <limits>

namespace jovian::astro {

double tangent(double x) {
  return std::sin(x) / std::cos(x);
}

double arcSin(double x) {
  if (x == 1.0) return arcSinEndValue;
  if (x == -1.0) return -arcSinEndValue;
  return std::atan(x / std::sqrt(1.0 - x * x));
}

double degToRad(double degrees) {
  return degrees / 180.0 * pi;
}

double radToDeg(double radians) {
  return radians * 360.0 / 2.0 / pi;
}

double hypotenuse(double a, double b) {
  return std::sqrt(a * a + b * b);
}

double fracMod(double a, double b) {
  const double quotient = a / b;
  return (quotient - std::trunc(quotient)) * b;
}

std::int32_t truncToInt32(double x) {
  if (std::isnan(x)) return 0;
  if (x >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
  if (x <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(x);
}

std::int32_t truncPlusOne(double x) {
  const std::int32_t truncated = truncToInt32(x);
  return truncated == std::numeric_limits<std::int32_t>::max() ? truncated : truncated + 1;
}

double normalizeAngle(double x, double p) {
  if (x > 0.0) return fracMod(x, p);
  const std::int32_t turns = truncPlusOne(std::fabs(x / p));
  return x + turns * p;
}

std::int16_t lowSixteenBits(std::int64_t value) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::uint64_t>(value) & 0xFFFFu));
}

}  // namespace jovian::astro
