#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

#include "core/constants.hpp"

namespace jovian::astro {

// Angle helpers shared by the astronomy and the phenomena. Angles are in degrees unless a name says
// radians; the sine, cosine and arctangent of the C library take and give radians. The helpers of every
// step are defined here so that the compiler can fold them into the formulas.

// The end value that arcSin gives for exactly +1 (and its mirror for -1): a little below pi/2, so that
// no quotient with a zero divisor is ever formed.
inline constexpr double arcSinEndValue = 1.570795;

// x in radians; sin x / cos x. Callers never pass a right angle.
double tangent(double x);
// The arcsine of x in radians, for -1 <= x <= 1, as arctan(x / sqrt(1 - x*x)); exactly +-1 give
// +-arcSinEndValue. Outside [-1, 1] the result is NaN.
inline double arcSin(double x) {
  if (x == 1.0) return arcSinEndValue;
  if (x == -1.0) return -arcSinEndValue;
  return std::atan(x / std::sqrt(1.0 - x * x));
}
// Degrees to radians: divided by 180 first, then multiplied by pi.
inline double degToRad(double degrees) {
  return degrees / 180.0 * pi;
}
// Radians to degrees: multiplied by 360, divided by 2, then by pi.
inline double radToDeg(double radians) {
  return radians * 360.0 / 2.0 / pi;
}
// sqrt(a*a + b*b), squared and added in that order.
double hypotenuse(double a, double b);
// Frac(a / b) * b, where Frac keeps the sign of its argument (b not 0).
inline double fracMod(double a, double b) {
  const double quotient = a / b;
  return (quotient - std::trunc(quotient)) * b;
}
// Trunc(x) as a 32-bit integer, cutting toward zero; NaN gives 0 and values beyond the range saturate,
// so that no conversion is ever undefined.
inline std::int32_t truncToInt32(double x) {
  if (std::isnan(x)) return 0;
  if (x >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
  if (x <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(x);
}
// Trunc(x) + 1 as a 32-bit signed integer, Trunc cutting toward zero. Saturates beyond the 32-bit range.
inline std::int32_t truncPlusOne(double x) {
  const std::int32_t truncated = truncToInt32(x);
  return truncated == std::numeric_limits<std::int32_t>::max() ? truncated : truncated + 1;
}
// x reduced into one period p (p > 0; the system always passes 360): a positive x lands in [0, p), a
// zero or negative x in (0, p]. So 0 and every non-positive whole multiple of p give p itself, while a
// positive whole multiple gives 0.
inline double normalizeAngle(double x, double p) {
  if (x > 0.0) return fracMod(x, p);
  const std::int32_t turns = truncPlusOne(std::fabs(x / p));
  return x + turns * p;
}

// The low 16 bits of a sum formed in 32 bits (or wider: the low bits are the same), as a signed 16-bit
// integer: how the system stores a screen position computed from a centre and an offset.
std::int16_t lowSixteenBits(std::int64_t value);

}  // namespace jovian::astro
