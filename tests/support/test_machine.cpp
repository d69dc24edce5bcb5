#include "support/test_machine.hpp"

#include <sstream>

namespace jovian::testing {

::testing::AssertionResult sameScreen(const platform::Framebuffer& actual,
                                      const platform::Framebuffer& expected) {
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
  platform::Framebuffer strokes;
  platform::drawText(strokes, x, y, text, 1);
  for (int py = 0; py < platform::screenHeight; ++py)
    for (int px = 0; px < platform::screenWidth; ++px)
      if (strokes.pixel(px, py) && screen.pixel(px, py) != colour) return false;
  return true;
}

platform::Framebuffer withOutlineRedrawn(platform::Framebuffer screen, const run::SimulationState& state) {
  platform::drawCircle(screen, state.centerX, state.centerY, state.jupiterRadiusPx, 15);
  return screen;
}

std::string answersFor(const std::string& firstDate, const std::string& lastDate, const std::string& step,
                       const std::string& rest) {
  return firstDate + "\n" + lastDate + "\n" + step + "\n" + rest;
}

}  // namespace jovian::testing
