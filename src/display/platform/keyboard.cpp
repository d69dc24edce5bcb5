#include "display/platform/keyboard.hpp"

#include <chrono>
#include <thread>

namespace jovian::platform {

void Keyboard::beginAnimation() {
  if (terminal_) terminal_->enterSingleKeyMode();
}

void Keyboard::endAnimation() {
  graphics_.present();
  if (terminal_) terminal_->restore();
}

bool Keyboard::keyPressed() {
  graphics_.present();
  const bool waiting = input_.hasWaiting();
  return waiting || input_.closeRequested();
}

void SystemClock::delay(std::uint16_t milliseconds) {
  using std::chrono::steady_clock;
  constexpr auto slice = std::chrono::milliseconds(10);
  const auto deadline = steady_clock::now() + std::chrono::milliseconds(milliseconds);
  for (;;) {
    input_.hasWaiting();  // answers the window's events; a waiting key stays for the step test
    if (input_.closeRequested()) return;
    const auto now = steady_clock::now();
    if (now >= deadline) return;
    std::this_thread::sleep_for(std::min<steady_clock::duration>(slice, deadline - now));
  }
}

}  // namespace jovian::platform
