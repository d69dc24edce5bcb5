// A long run: a million steps of the animation (no pause, the in-memory screen) through the real step
// loop. Memory must stay flat and the steps must not slow down: the counters give the peak resident
// size after a thousand and after a million steps, and the time of a step at the start and at the end.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>

#include "run/step_loop.hpp"
#include "simulation/layout.hpp"
#include "support/headless_machine.hpp"

namespace {

using namespace jovian;

double peakResidentKiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss);
}

void aMillionSteps(benchmark::State& state) {
  for (auto _ : state) {
    platform::HeadlessMachine machine;
    simulation::Simulation sim{{}, machine.platform};
    auto& settings = sim.state.settings;
    settings.viewSign = -1;
    settings.trailsAnswer = 'n';
    settings.satelliteBand = settings.redSpotBand = 5;
    settings.firstJd = sim.state.currentJd = 2461406.5;
    settings.stepDays = 1.0 / 1440;
    settings.lastJd = settings.firstJd + 1e6 * settings.stepDays;
    simulation::drawLayout(sim);

    using clock_type = std::chrono::steady_clock;
    const auto timeSteps = [&](int count) {
      const auto start = clock_type::now();
      // The loop's own test, as the program runs it: the last date is not passed within a million.
      for (int i = 0; i < count && !run::isPastLastDate(sim.state) && !machine.keyboard.keyPressed(); ++i)
        run::runOneStep(sim);
      return std::chrono::duration<double, std::nano>(clock_type::now() - start).count() / count;
    };
    const double firstStepNs = timeSteps(1000);
    const double afterThousand = peakResidentKiB();
    for (int block = 0; block < 998; ++block) timeSteps(1000);
    const double lastStepNs = timeSteps(1000);
    const double afterMillion = peakResidentKiB();

    state.counters["steps"] = static_cast<double>(sim.state.stepsTaken);
    state.counters["peakKiB@1e3"] = afterThousand;
    state.counters["peakKiB@1e6"] = afterMillion;
    state.counters["growthKiB"] = afterMillion - afterThousand;
    state.counters["stepNs@start"] = firstStepNs;
    state.counters["stepNs@end"] = lastStepNs;
  }
}
BENCHMARK(aMillionSteps)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
