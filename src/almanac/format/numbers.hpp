#pragma once

#include <cstddef>
#include <string>

namespace jovian::almanac {

// A number written so that reading it back gives the same double.
void appendExact(std::string& text, double value);
// The same, or null where json can carry no number (infinities, NaN).
void appendJsonNumber(std::string& text, double value);
// A number with `decimals` decimals as printf writes it, blanks in front up to `width` characters.
void appendFixedWidth(std::string& text, double value, int decimals, std::size_t width);

}  // namespace jovian::almanac
