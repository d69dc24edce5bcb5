#include "text/fixed_point.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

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
  // The product of a double (53 bits) and 10^9 at most (30 bits) fits the 64 bits of an x87 extended
  // double without rounding: only the rounding to an integer rounds, once, ties to even as printf does.
  static_assert(std::numeric_limits<long double>::digits >= 64, "needs an extended double of 64 bits");
  if (!(std::fabs(value) < 1e15) || decimals < 0 || decimals > 9 ||
      (decimals > 3 && std::fabs(value) >= 1e9)) {
    appendLibrary(text, value, decimals);
    return;
  }
  const std::int64_t scale = powersOfTen[decimals];
  const long double scaled = static_cast<long double>(std::fabs(value)) * static_cast<long double>(scale);
  const auto units = static_cast<std::uint64_t>(std::nearbyintl(scaled));
  if (std::signbit(value)) text += '-';
  appendUnsigned(text, units / static_cast<std::uint64_t>(scale), 1);
  if (decimals == 0) return;
  text += '.';
  appendUnsigned(text, units % static_cast<std::uint64_t>(scale), decimals);
}

}  // namespace jovian::text
