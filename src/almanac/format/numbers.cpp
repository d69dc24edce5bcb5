#include "almanac/format/numbers.hpp"

#include <cmath>

#include "text/fixed_point.hpp"
#include "text/shortest.hpp"

namespace jovian::almanac {

void appendExact(std::string& text, double value) {
  text::appendShortest(text, value);
}

void appendJsonNumber(std::string& text, double value) {
  if (std::isfinite(value)) {
    appendExact(text, value);
  } else {
    text += "null";
  }
}

double withoutNegativeZero(double value, int decimals) {
  return std::fabs(value) <= 0.5 * std::pow(10.0, -decimals) ? 0.0 : value;
}

void appendFixedWidth(std::string& text, double value, int decimals, std::size_t width) {
  const std::size_t start = text.size();
  text::appendFixed(text, withoutNegativeZero(value, decimals), decimals);
  const std::size_t written = text.size() - start;
  if (written < width) text.insert(start, width - written, ' ');
}

}  // namespace jovian::almanac
