#pragma once

#include <cstdint>

#include "display/platform/graphics_screen.hpp"
#include "display/platform/input_queue.hpp"
#include "display/platform/terminal.hpp"

namespace jovian::platform {

// The key test of the animation. It is where the run yields once per step: the finished frame is shown
// and the window's events answered before the test.
class Keyboard {
 public:
  Keyboard(InputQueue& input, GraphicsScreen& graphics, Terminal* terminal = nullptr)
      : input_(input), graphics_(graphics), terminal_(terminal) {}

  // The animation starts: a single key is seen at once.
  void beginAnimation();
  // The animation is over: the last frame is shown and the terminal reads lines again, for the final wait.
  void endAnimation();

  // True when a key is waiting (or the window was closed); the key is left for the final line.
  bool keyPressed();

 private:
  InputQueue& input_;
  GraphicsScreen& graphics_;
  Terminal* terminal_;
};

// The pause between screens.
class Clock {
 public:
  virtual ~Clock() = default;
  // Waits `milliseconds`, an unsigned 16-bit count (a delay typed as -1 waits 65535 ms).
  virtual void delay(std::uint16_t milliseconds) = 0;
};

// Waits in real time, in short slices, answering the window's events between them; a closed window
// ends the wait at once.
class SystemClock final : public Clock {
 public:
  explicit SystemClock(InputQueue& input) : input_(input) {}
  void delay(std::uint16_t milliseconds) override;

 private:
  InputQueue& input_;
};

}  // namespace jovian::platform
