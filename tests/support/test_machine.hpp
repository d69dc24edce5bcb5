#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "display/platform/display.hpp"
#include "display/platform/framebuffer.hpp"
#include "display/platform/input_source.hpp"
#include "display/platform/platform.hpp"
#include "run/simulation_state.hpp"

namespace jovian::testing {

// A clock that does not wait: it records each delay and lets a test act at that moment of a step.
class RecordingClock final : public platform::Clock {
 public:
  void delay(std::uint16_t milliseconds) override {
    delays.push_back(milliseconds);
    if (onDelay) onDelay();
  }
  std::vector<std::uint16_t> delays;
  std::function<void()> onDelay;
};

// The platform of a run in memory: scripted console input, the console's text in a string, the screen
// in a framebuffer, a clock that does not wait.
struct TestMachine {
  explicit TestMachine(std::string typed = {}) : source(std::vector<std::string>{std::move(typed)}) {}

  std::string transcript() const { return output.str(); }
  const platform::Framebuffer& screen() const { return graphics.framebuffer(); }

  platform::ScriptedInput source;
  platform::InputQueue input{source};
  std::ostringstream output;
  platform::MemoryDisplay display;
  platform::GraphicsScreen graphics{display};
  platform::Console console{input, output, false};
  platform::Keyboard keyboard{input, graphics};
  RecordingClock clock;
  platform::Platform platform{console, keyboard, clock, graphics};
};

// A simulation on a test machine, with the screen opened and the layout's geometry set, as after the
// dialog and the layout of a real run.
struct TestSimulation {
  explicit TestSimulation(std::string typed = {}) : machine(std::move(typed)), sim{{}, machine.platform} {}
  TestMachine machine;
  run::Simulation sim;
};

// Compares two screens and, when they differ, says how many pixels and where the first ones are.
::testing::AssertionResult sameScreen(const platform::Framebuffer& actual, const platform::Framebuffer& expected);

// The screen with Jupiter's outline drawn again: a mark erased on the outline blacks out a pixel of it
// until the next step draws the outline, so comparisons after an erasure look past that.
platform::Framebuffer withOutlineRedrawn(platform::Framebuffer screen, const run::SimulationState& state);

// The typed answers of a whole dialog, for runs that need only their dates changed.
std::string answersFor(const std::string& firstDate, const std::string& lastDate, const std::string& step,
                       const std::string& rest = "0\nn\n5\n5\nt\n10 100\n");

}  // namespace jovian::testing
