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

void appendFixedWidth(std::string& text, double value, int decimals, std::size_t width) {
  const std::size_t start = text.size();
  text::appendFixed(text, value, decimals);
  const std::size_t written = text.size() - start;
  if (written < width) text.insert(start, width - written, ' ');
}

}  // namespace jovian::almanac
