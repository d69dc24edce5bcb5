#pragma once

#include <optional>
#include <string_view>

namespace jovian::text {

// The finite number a text writes in decimal, with an exponent if wished (5, -6, 1.5, 2e3, +1.7), or none:
// one sign at most, a plus only before a digit or the point; no space, no hexadecimal, no infinity.
std::optional<double> decimalNumber(std::string_view text);

}  // namespace jovian::text
