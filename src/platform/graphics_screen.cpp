#include "platform/graphics_screen.hpp"

#include "platform/program_exit.hpp"

namespace jovian::platform {

namespace {
std::uint8_t paletteIndex(int colour) {
  return static_cast<std::uint8_t>(colour & (colourCount - 1));
}
}  // namespace

void GraphicsScreen::initGraph() {
  std::string cause;
  if (display_.open(cause)) {
    state_ = State::open;
    frame_.clear();
    colour_ = 15;  // graphics start with the drawing colour white
    changed_ = true;
  } else {
    state_ = State::failed;
    failureCause_ = cause.empty() ? "no graphics screen could be opened" : cause;
  }
}

void GraphicsScreen::requireScreen() {
  if (state_ == State::open) return;
  std::string report(notInitialisedMessage);
  if (state_ == State::failed) report += "\n" + failureCause_;
  endProgram(exitNoGraphics, std::move(report));
}

std::int16_t GraphicsScreen::getMaxX() {
  requireScreen();
  return screenWidth - 1;
}

std::int16_t GraphicsScreen::getMaxY() {
  requireScreen();
  return screenHeight - 1;
}

void GraphicsScreen::setColor(int colour) {
  requireScreen();
  colour_ = paletteIndex(colour);
}

void GraphicsScreen::putPixel(int x, int y, int colour) {
  requireScreen();
  frame_.putPixel(x, y, paletteIndex(colour));
  changed_ = true;
}

void GraphicsScreen::line(int x0, int y0, int x1, int y1) {
  requireScreen();
  drawLine(frame_, x0, y0, x1, y1, colour_);
  changed_ = true;
}

void GraphicsScreen::circle(int x, int y, int radius) {
  requireScreen();
  drawCircle(frame_, x, y, radius, colour_);
  changed_ = true;
}

void GraphicsScreen::outTextXY(int x, int y, std::string_view text) {
  requireScreen();
  drawText(frame_, x, y, text, colour_);
  changed_ = true;
}

void GraphicsScreen::closeGraph() {
  if (state_ == State::open) display_.close();
  if (state_ != State::failed) state_ = State::closed;
}

void GraphicsScreen::present() {
  if (state_ != State::open || !changed_) return;
  display_.show(frame_);
  changed_ = false;
}

}  // namespace jovian::platform
