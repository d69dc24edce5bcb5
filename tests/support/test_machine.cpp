#include "support/test_machine.hpp"

#include <sstream>

#include "platform/font8x8.hpp"

namespace jovian::testing {

::testing::AssertionResult sameScreen(const platform::Framebuffer& actual,
                                      const platform::Framebuffer& expected) {
  if (actual == expected) return ::testing::AssertionSuccess();
  int differing = 0;
  std::ostringstream where;
  for (int y = 0; y < platform::screenHeight; ++y) {
    for (int x = 0; x < platform::screenWidth; ++x) {
      if (actual.pixel(x, y) == expected.pixel(x, y)) continue;
      if (++differing <= 5) {
        where << " (" << x << "," << y << ") is " << int{actual.pixel(x, y)} << " not "
              << int{expected.pixel(x, y)} << ";";
      }
    }
  }
  if (differing == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << differing << " pixels differ:" << where.str();
}

bool showsText(const platform::Framebuffer& screen, int x, int y, std::string_view text, int colour) {
  for (const char character : text) {
    const platform::Glyph& glyph = platform::glyphFor(character);
    for (int row = 0; row < platform::glyphSize; ++row) {
      for (int column = 0; column < platform::glyphSize; ++column) {
        const bool stroke = glyph[static_cast<std::size_t>(row)] & (0x80u >> column);
        if (stroke && platform::Framebuffer::contains(x + column, y + row) &&
            screen.pixel(x + column, y + row) != colour) {
          return false;
        }
      }
    }
    x += platform::glyphSize;
  }
  return true;
}

platform::Framebuffer withOutlineRedrawn(platform::Framebuffer screen,
                                         const simulation::SimulationState& state) {
  platform::drawCircle(screen, state.centerX, state.centerY, state.jupiterRadiusPx, 15);
  return screen;
}

std::string answersFor(const std::string& firstDate, const std::string& lastDate, const std::string& step,
                       const std::string& rest) {
  return firstDate + "\n" + lastDate + "\n" + step + "\n" + rest;
}

}  // namespace jovian::testing
