#pragma once

#include <string>

#include "display/platform/framebuffer.hpp"
#include "display/platform/input_queue.hpp"

namespace jovian::platform {

// Where the framebuffer is shown: a window, or memory in a test. The drawing code never sees it; the
// graphics screen opens it, hands it finished frames and lets it answer its events while the run waits.
class Display {
 public:
  virtual ~Display() = default;
  // Opens the screen; on failure returns false and says why in `cause`.
  virtual bool open(std::string& cause) = 0;
  // Shows a finished frame.
  virtual void show(const Framebuffer& frame) = 0;
  // Answers pending events: keys typed into the window go into `input`, a close request ends every wait.
  virtual void pumpEvents(InputQueue& input) = 0;
  virtual void close() = 0;
};

// A display in memory: it always opens and keeps the last frame shown.
class MemoryDisplay final : public Display {
 public:
  bool open(std::string&) override { return isOpen = true; }
  void show(const Framebuffer& frame) override {
    lastShown = frame;
    ++framesShown;
  }
  void pumpEvents(InputQueue&) override {}
  void close() override { isOpen = false; }

  bool isOpen = false;
  int framesShown = 0;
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
  void show(const Framebuffer&) override {}
  void pumpEvents(InputQueue&) override {}
  void close() override {}

 private:
  std::string cause_;
};

}  // namespace jovian::platform
