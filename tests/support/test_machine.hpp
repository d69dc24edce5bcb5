#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/display.hpp"
#include "platform/framebuffer.hpp"
#include "platform/input_source.hpp"
#include "platform/platform.hpp"
#include "simulation/simulation_state.hpp"
#include "support/headless_machine.hpp"

namespace jovian::testing {

// The platform of a run in memory.
using TestMachine = platform::HeadlessMachine;

// A simulation on a test machine, with the screen opened and the layout's geometry set, as after the
// dialog and the layout of a real run.
struct TestSimulation {
  explicit TestSimulation(std::string typed = {}) : machine(std::move(typed)), sim{{}, machine.platform} {}
  explicit TestSimulation(std::vector<std::string> pieces)
      : machine(std::move(pieces)), sim{{}, machine.platform} {}
  TestMachine machine;
  simulation::Simulation sim;
};

// Does the screen show `text` at (x, y) in `colour`: every stroke pixel of it painted so?
bool showsText(const platform::Framebuffer& screen, int x, int y, std::string_view text, int colour);

// Compares two screens and, when they differ, says how many pixels and where the first ones are.
::testing::AssertionResult sameScreen(const platform::Framebuffer& actual,
                                      const platform::Framebuffer& expected);

// The screen with Jupiter's outline drawn again: a mark erased on the outline blacks out a pixel of it
// until the next step draws the outline, so comparisons after an erasure look past that.
platform::Framebuffer withOutlineRedrawn(platform::Framebuffer screen,
                                         const simulation::SimulationState& state);

// The typed answers of a whole dialog, for runs that need only their dates changed.
std::string answersFor(const std::string& firstDate, const std::string& lastDate, const std::string& step,
                       const std::string& rest = "0\nn\n5\n5\nt\n10 100\n");

}  // namespace jovian::testing
