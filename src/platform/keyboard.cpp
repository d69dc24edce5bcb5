#include "platform/keyboard.hpp"

#include <chrono>
#include <thread>

namespace jovian::platform {

void Keyboard::beginAnimation() {
  if (terminal_) terminal_->enterSingleKeyMode();
}

void Keyboard::endAnimation() {
  if (terminal_) terminal_->restore();
}

bool Keyboard::keyPressed() {
  if (terminal_) terminal_->followForeground();
  input_.pumpEvents();
  const bool waiting = input_.hasWaiting();
  return waiting || input_.closeRequested();
}

void SystemClock::delay(std::uint16_t milliseconds) {
  using std::chrono::steady_clock;
  if (milliseconds == 0) return;
  constexpr auto slice = std::chrono::milliseconds(10);
  const auto deadline = steady_clock::now() + std::chrono::milliseconds(milliseconds);
  for (;;) {
    if (terminal_) terminal_->followForeground();
    input_.pumpEvents();  // a key typed into the window stays queued for the step's key test
    // A key (in the terminal or the window) or a close request ends the pause early: the step still
    // draws its frame, and the key test after it stops the run.
    if (input_.closeRequested() || input_.hasWaiting()) return;
    const auto now = steady_clock::now();
    if (now >= deadline) return;
    std::this_thread::sleep_for(std::min<steady_clock::duration>(slice, deadline - now));
  }
}

}  // namespace jovian::platform
