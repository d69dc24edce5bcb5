// One step of the animation as the program runs it, without the pause and without showing the frame:
// the erasure, the astronomy, the system view, the panel and the phenomena, on the in-memory screen.

#include <benchmark/benchmark.h>

#include "allocation_counter.hpp"
#include "run/step_loop.hpp"
#include "simulation/layout.hpp"
#include "stepping_simulation.hpp"
#include "support/headless_machine.hpp"

namespace {

using namespace jovian;

void oneStep(benchmark::State& state) {
  platform::HeadlessMachine machine;
  simulation::Simulation sim{{}, machine.platform};
  bench::startSteppingByTheMinute(sim);

  const long before = jovian::bench::allocations;
  for (auto _ : state) run::runOneStep(sim);
  state.counters["allocations/step"] = benchmark::Counter(
      static_cast<double>(jovian::bench::allocations - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(oneStep);

}  // namespace
