#include "platform/framebuffer.hpp"

#include <array>
#include <bit>
#include <cstdlib>
#include <cstring>

#include "platform/font8x8.hpp"

namespace jovian::platform {

void drawLine(Framebuffer& screen, int x0, int y0, int x1, int y1, std::uint8_t colour) {
  // Bresenham's line, all in integers, stepping from the first point to the second.
  const int dx = std::abs(x1 - x0);
  const int dy = -std::abs(y1 - y0);
  const int stepX = x0 < x1 ? 1 : -1;
  const int stepY = y0 < y1 ? 1 : -1;
  int error = dx + dy;
  for (;;) {
    screen.putPixel(x0, y0, colour);
    if (x0 == x1 && y0 == y1) return;
    const int doubled = 2 * error;
    if (doubled >= dy) error += dy, x0 += stepX;
    if (doubled <= dx) error += dx, y0 += stepY;
  }
}

void drawCircle(Framebuffer& screen, int centreX, int centreY, int radius, std::uint8_t colour) {
  if (radius < 0) return;
  // The midpoint circle: one octant computed, mirrored into the other seven, so the outline is
  // symmetric about both axes and both diagonals.
  int x = radius;
  int y = 0;
  int error = 1 - radius;
  while (x >= y) {
    const int points[8][2] = {{x, y}, {y, x}, {-y, x}, {-x, y}, {-x, -y}, {-y, -x}, {y, -x}, {x, -y}};
    for (const auto& point : points) screen.putPixel(centreX + point[0], centreY + point[1], colour);
    ++y;
    if (error < 0) {
      error += 2 * y + 1;
    } else {
      --x;
      error += 2 * (y - x) + 1;
    }
  }
}

namespace {

// For each row of a glyph (bit 7 the leftmost pixel), the 8 bytes of its pixels with 0xFF where a stroke
// is, in memory order.
constexpr std::array<std::uint64_t, 256> makeStrokeMasks() {
  std::array<std::uint64_t, 256> masks{};
  for (unsigned bits = 0; bits < 256; ++bits) {
    for (unsigned column = 0; column < 8; ++column) {
      if (bits & (0x80u >> column)) masks[bits] |= std::uint64_t{0xFF} << (8 * column);
    }
  }
  return masks;
}
constexpr std::array<std::uint64_t, 256> strokeMasks = makeStrokeMasks();
static_assert(std::endian::native == std::endian::little, "the stroke masks are laid out little-endian");

}  // namespace

void drawText(Framebuffer& screen, int x, int y, std::string_view text, std::uint8_t colour) {
  const bool rowsInside = y >= 0 && y + glyphSize <= screenHeight;
  for (const char character : text) {
    const Glyph& glyph = glyphFor(character);
    if (rowsInside && x >= 0 && x + glyphSize <= screenWidth) {
      // The whole glyph is on the screen: each row's 8 pixels are read, masked and written as one word.
      std::uint8_t* line = screen.row(y) + x;
      const std::uint64_t paint = 0x0101010101010101ull * colour;
      for (int row = 0; row < glyphSize; ++row, line += screenWidth) {
        const std::uint64_t mask = strokeMasks[glyph[static_cast<std::size_t>(row)]];
        std::uint64_t pixels;
        std::memcpy(&pixels, line, sizeof pixels);
        pixels = (pixels & ~mask) | (paint & mask);
        std::memcpy(line, &pixels, sizeof pixels);
      }
    } else {
      for (int row = 0; row < glyphSize; ++row) {
        for (int column = 0; column < glyphSize; ++column) {
          if (glyph[static_cast<std::size_t>(row)] & (0x80u >> column))
            screen.putPixel(x + column, y + row, colour);
        }
      }
    }
    x += glyphSize;
  }
}

}  // namespace jovian::platform
