#pragma once

#include <cstdint>

#include "platform/input_queue.hpp"
#include "platform/terminal.hpp"

namespace jovian::platform {

// The key test of the animation, once a step: the window's events are answered, then the queue looked at.
class Keyboard {
 public:
  explicit Keyboard(InputQueue& input, Terminal* terminal = nullptr) : input_(input), terminal_(terminal) {}

  // The animation starts: a single key is seen at once.
  void beginAnimation();
  // The animation is over: the terminal reads lines again, for the final wait.
  void endAnimation();

  // True when a key is waiting (or the window was closed); the key is left for the final line.
  bool keyPressed();

 private:
  InputQueue& input_;
  Terminal* terminal_;
};

// The pause between screens.
class Clock {
 public:
  virtual ~Clock() = default;
  // Waits `milliseconds`, an unsigned 16-bit count (a delay typed as -1 waits 65535 ms).
  virtual void delay(std::uint16_t milliseconds) = 0;
};

// Waits in real time, in short slices, answering the window's events at each; a waiting key or a closed
// window ends the wait at once. A pause of 0 returns at once: the key test of the step answers the events.
class SystemClock final : public Clock {
 public:
  explicit SystemClock(InputQueue& input, Terminal* terminal = nullptr)
      : input_(input), terminal_(terminal) {}
  void delay(std::uint16_t milliseconds) override;

 private:
  InputQueue& input_;
  Terminal* terminal_;
};

}  // namespace jovian::platform
