#pragma once

#include <cstdint>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "display/platform/display.hpp"
#include "display/platform/input_source.hpp"
#include "display/platform/platform.hpp"

namespace jovian::platform {

// A clock that does not wait: it counts the pauses asked for, keeps the last one, and lets its owner act
// at that moment of a step.
class CountingClock final : public Clock {
 public:
  void delay(std::uint16_t milliseconds) override {
    ++pauses;
    lastPause = milliseconds;
    if (onPause) onPause();
  }
  long pauses = 0;
  std::uint16_t lastPause = 0;
  std::function<void()> onPause;
};

// A whole platform in memory, for runs without a terminal or a window (tests, benchmarks, fuzzing):
// scripted console input, the console's text kept in a string, the screen in a framebuffer, no pauses.
struct HeadlessMachine {
  explicit HeadlessMachine(std::string typed = {}) : source(std::vector<std::string>{std::move(typed)}) {}
  HeadlessMachine(const HeadlessMachine&) = delete;
  HeadlessMachine& operator=(const HeadlessMachine&) = delete;

  std::string transcript() const { return output.str(); }
  const Framebuffer& screen() const { return graphics.framebuffer(); }

  ScriptedInput source;
  InputQueue input{source};
  std::ostringstream output;
  MemoryDisplay display;
  GraphicsScreen graphics{display};
  Console console{input, output, false};
  Keyboard keyboard{input, graphics};
  CountingClock clock;
  Platform platform{console, keyboard, clock, graphics};
};

}  // namespace jovian::platform
