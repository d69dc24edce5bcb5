#pragma once

#include <array>
#include <cstdint>

namespace jovian::platform {

inline constexpr int glyphSize = 8;
// Eight rows, top first; in each row the most significant bit is the leftmost pixel.
using Glyph = std::array<std::uint8_t, glyphSize>;

// The glyph of a printable ASCII character; any other byte is drawn as a hollow box.
const Glyph& glyphFor(char character);

}  // namespace jovian::platform
