// Showing frames in the window: one frame handed over (palette conversion, texture upload, present), and
// a whole step of the animation at a delay of 0 as the step loop runs it (the step drawn, the key test
// answering the window's events, the frame handed over only when the screen can show it).
// Runs in the window under $DISPLAY when there is one, else under SDL's offscreen driver.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <sstream>

#include "platform/framebuffer.hpp"
#include "run/step_loop.hpp"
#include "sdl/sdl_window.hpp"
#include "simulation/layout.hpp"
#include "stepping_simulation.hpp"
#include "support/headless_machine.hpp"

namespace {

using namespace jovian;
using namespace jovian::platform;

void useOffscreenWithoutADisplay() {
  if (getenv("DISPLAY") == nullptr && getenv("SDL_VIDEODRIVER") == nullptr)
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
}

void presentAFrame(benchmark::State& state) {
  useOffscreenWithoutADisplay();
  SdlWindow window;
  std::string cause;
  if (!window.open(cause)) {
    state.SkipWithError(cause.c_str());
    return;
  }
  Framebuffer frame;
  drawCircle(frame, 319, 239, 11, 15);
  drawText(frame, 179, 10, "JUPITER AND THE GAILLEAN SATELLITES", 15);
  for (auto _ : state) window.show(frame, 0, screenHeight - 1);
  window.close();
}
BENCHMARK(presentAFrame)->Unit(benchmark::kMicrosecond);

void aStepInTheWindowAtDelayZero(benchmark::State& state) {
  useOffscreenWithoutADisplay();
  ScriptedInput source({});
  InputQueue input(source);
  SdlWindow window;
  input.attachDisplay(window);
  GraphicsScreen graphics(window);
  std::ostringstream output;
  Console console(input, output, false);
  Keyboard keyboard(input);
  CountingClock clock;
  Platform machine{console, keyboard, clock, graphics};
  simulation::Simulation sim{{}, machine};
  bench::startSteppingByTheMinute(sim);
  for (auto _ : state) {
    run::runOneStep(sim);
    graphics.presentPaced();
    benchmark::DoNotOptimize(keyboard.keyPressed());
  }
  graphics.closeGraph();
}
BENCHMARK(aStepInTheWindowAtDelayZero)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace
