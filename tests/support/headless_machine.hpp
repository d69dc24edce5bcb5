#pragma once

#include <cstdint>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/display.hpp"
#include "platform/input_source.hpp"
#include "platform/platform.hpp"

namespace jovian::platform {

// A scripted input: each fetch hands over the next chunk; after the last, the input has ended.
class ScriptedInput final : public InputSource {
 public:
  explicit ScriptedInput(std::vector<std::string> chunks) : chunks_(std::move(chunks)) {}
  bool fetch(std::string& into, int /*timeoutMs*/) override {
    if (next_ == chunks_.size()) return false;
    into += chunks_[next_++];
    return true;
  }

 private:
  std::vector<std::string> chunks_;
  std::size_t next_ = 0;
};

// A display in memory: it always opens and keeps the last frame shown.
class MemoryDisplay final : public Display {
 public:
  bool open(std::string&) override { return isOpen = true; }
  void show(const Framebuffer& frame, int, int) override {
    lastShown = frame;
    ++framesShown;
  }
  void pumpEvents(InputQueue&) override { ++pumps; }
  void close() override { isOpen = false; }

  bool isOpen = false;
  int framesShown = 0;
  long pumps = 0;
  Framebuffer lastShown;
};

// A display that cannot be opened, for a machine without any screen.
class UnavailableDisplay final : public Display {
 public:
  explicit UnavailableDisplay(std::string cause) : cause_(std::move(cause)) {}
  bool open(std::string& cause) override {
    cause = cause_;
    return false;
  }
  void show(const Framebuffer&, int, int) override {}
  void pumpEvents(InputQueue&) override {}
  void close() override {}

 private:
  std::string cause_;
};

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
  explicit HeadlessMachine(std::string typed = {})
      : HeadlessMachine(std::vector<std::string>{std::move(typed)}) {}
  // Typing that arrives in pieces, one piece a read, as a slow line delivers it.
  explicit HeadlessMachine(std::vector<std::string> pieces) : source(std::move(pieces)) {
    input.attachDisplay(display);
  }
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
  Keyboard keyboard{input};
  CountingClock clock;
  Platform platform{console, keyboard, clock, graphics};
};

}  // namespace jovian::platform
