#include "text/decimal_number.hpp"

#include <cctype>
#include <charconv>
#include <cmath>

namespace jovian::text {

std::optional<double> decimalNumber(std::string_view text) {
  // from_chars takes no plus sign; one before a digit or the point is as good as none.
  if (text.size() > 1 && text[0] == '+' &&
      (std::isdigit(static_cast<unsigned char>(text[1])) || text[1] == '.'))
    text.remove_prefix(1);
  double value = 0.0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc{} || stop != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace jovian::text
