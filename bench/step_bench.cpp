// One step of the animation as the program runs it, without the pause and without showing the frame:
// the erasure, the astronomy, the system view, the panel and the phenomena, on the in-memory screen.

#include <benchmark/benchmark.h>

#include <sstream>

#include "allocation_counter.hpp"
#include "display/layout.hpp"
#include "display/platform/display.hpp"
#include "display/platform/input_source.hpp"
#include "display/platform/platform.hpp"
#include "run/step_loop.hpp"

namespace {

using namespace jovian;

class NoPause final : public platform::Clock {
 public:
  void delay(std::uint16_t) override {}
};

void oneStep(benchmark::State& state) {
  platform::ScriptedInput source(std::vector<std::string>{});
  platform::InputQueue input(source);
  std::ostringstream output;
  platform::MemoryDisplay display;
  platform::GraphicsScreen graphics(display);
  platform::Console console(input, output, false);
  platform::Keyboard keyboard(input, graphics);
  NoPause clock;
  platform::Platform machine{console, keyboard, clock, graphics};
  run::Simulation sim{{}, machine};
  auto& settings = sim.state.settings;
  settings.viewSign = 1;
  settings.satelliteBand = settings.redSpotBand = 5;
  settings.firstJd = sim.state.currentJd = 2461496.5;
  settings.stepDays = 1.0 / 1440;
  settings.lastJd = settings.firstJd + 1e6;
  display::drawLayout(sim);

  const long before = jovian::bench::allocations;
  for (auto _ : state) run::runOneStep(sim);
  state.counters["allocations/step"] =
      benchmark::Counter(static_cast<double>(jovian::bench::allocations - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(oneStep);

}  // namespace
