#include "text/fixed_point.hpp"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace jovian::text {

namespace {

constexpr std::int64_t powersOfTen[] = {1,       10,        100,        1'000,       10'000,
                                        100'000, 1'000'000, 10'000'000, 100'000'000, 1'000'000'000};

void appendLibrary(std::string& text, double value, int decimals) {
  char digits[400];  // room for the widest double in fixed-point
  const auto end =
      std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, decimals).ptr;
  text.append(digits, end);
}

void appendUnsigned(std::string& text, std::uint64_t value, int atLeastDigits) {
  char digits[24];
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value > 0);
  for (; count < atLeastDigits; ++count) digits[count] = '0';
  while (count > 0) text += digits[--count];
}

}  // namespace

void appendFixed(std::string& text, double value, int decimals) {
  // value = mantissa * 2^exponent exactly; times 10^decimals (at most 1000) it stays below 2^63, so the
  // product is exact in integers and only the one rounding to a whole number of units rounds, to nearest
  // with ties to even, as printf rounds the exact binary value.
  if (!(std::fabs(value) < 1e15) || decimals < 0 || decimals > 3) {
    appendLibrary(text, value, decimals);
    return;
  }
  const auto bits = std::bit_cast<std::uint64_t>(value);
  const int biasedExponent = static_cast<int>((bits >> 52) & 0x7FF);
  std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);
  int exponent = -1074;  // a subnormal's
  if (biasedExponent != 0) {
    mantissa |= std::uint64_t{1} << 52;
    exponent = biasedExponent - 1075;
  }
  const auto scale = static_cast<std::uint64_t>(powersOfTen[decimals]);
  std::uint64_t units = mantissa * scale;
  if (exponent >= 0) {
    units <<= exponent;  // below 1e15 * 1000 < 2^60: no bits lost
  } else if (exponent > -64) {
    const int shift = -exponent;
    const std::uint64_t rest = units & ((std::uint64_t{1} << shift) - 1);
    const std::uint64_t half = std::uint64_t{1} << (shift - 1);
    units >>= shift;
    if (rest > half || (rest == half && (units & 1) != 0)) ++units;
  } else {
    units = 0;  // less than half a unit of the last decimal
  }
  if (std::signbit(value)) text += '-';
  appendUnsigned(text, units / scale, 1);
  if (decimals == 0) return;
  text += '.';
  appendUnsigned(text, units % scale, decimals);
}

}  // namespace jovian::text
