#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace jovian::platform {

inline constexpr int screenWidth = 640;
inline constexpr int screenHeight = 480;
inline constexpr int colourCount = 16;

// The 16 standard EGA/VGA colours as 0xRRGGBB, indexed by colour number.
inline constexpr std::array<std::uint32_t, colourCount> egaPalette{
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// A 640x480 screen of colour indices. Everything is drawn through putPixel, which ignores points off
// the screen, so that lines, circles and texts may run over the edges.
class Framebuffer {
 public:
  void putPixel(int x, int y, std::uint8_t colour) {
    if (contains(x, y)) pixels_[indexOf(x, y)] = colour;
  }
  std::uint8_t pixel(int x, int y) const { return contains(x, y) ? pixels_[indexOf(x, y)] : 0; }
  static bool contains(int x, int y) { return x >= 0 && x < screenWidth && y >= 0 && y < screenHeight; }
  void clear() { pixels_.fill(0); }
  const std::uint8_t* data() const { return pixels_.data(); }
  // The first pixel of line y (0 <= y < screenHeight), for writers that clip by themselves.
  std::uint8_t* row(int y) { return pixels_.data() + indexOf(0, y); }
  bool operator==(const Framebuffer&) const = default;

 private:
  static std::size_t indexOf(int x, int y) {
    return static_cast<std::size_t>(y) * screenWidth + static_cast<std::size_t>(x);
  }
  std::array<std::uint8_t, static_cast<std::size_t>(screenWidth) * screenHeight> pixels_{};
};

// A solid line one pixel wide, both end points included.
void drawLine(Framebuffer& screen, int x0, int y0, int x1, int y1, std::uint8_t colour);
// The outline of a circle of the given radius in pixels around (centreX, centreY).
void drawCircle(Framebuffer& screen, int centreX, int centreY, int radius, std::uint8_t colour);
// Text in the 8x8 font, one character every 8 pixels, the point being the top-left corner of the first
// character. Only the strokes are painted, so the same text drawn again in colour 0 removes it exactly.
void drawText(Framebuffer& screen, int x, int y, std::string_view text, std::uint8_t colour);

}  // namespace jovian::platform
