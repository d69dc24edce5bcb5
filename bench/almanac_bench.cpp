// The almanac's two runs over a year: the event search (scan and bisection) and the table at one-minute
// steps written as text to /dev/null.

#include <benchmark/benchmark.h>

#include <cstdio>

#include "almanac/events.hpp"
#include "almanac/output.hpp"
#include "almanac/sky_at.hpp"

namespace {

using namespace jovian::almanac;
constexpr double firstOf2027 = 2461406.5;

void aYearOfEvents(benchmark::State& state) {
  for (auto _ : state) {
    const auto events = findEvents({firstOf2027, firstOf2027 + 365.0, {0.0, true}, Feature{200.0, true}});
    benchmark::DoNotOptimize(events.data());
    state.counters["events"] = static_cast<double>(events.size());
  }
}
BENCHMARK(aYearOfEvents)->Unit(benchmark::kMillisecond);

// The same year on the precise theory: five-minute looks at smooth signed distances, sign changes bisected.
void aYearOfPreciseEvents(benchmark::State& state) {
  for (auto _ : state) {
    const auto events =
        findEvents({firstOf2027, firstOf2027 + 365.0, {0.0, true}, Feature{200.0, true}, Theory::precise});
    benchmark::DoNotOptimize(events.data());
    state.counters["events"] = static_cast<double>(events.size());
  }
}
BENCHMARK(aYearOfPreciseEvents)->Unit(benchmark::kMillisecond);

// The season of mutual events: a year of one-minute looks at every ordered pair's two signed gaps.
void aYearOfMutualEvents(benchmark::State& state) {
  for (auto _ : state) {
    const auto events = findMutualEvents(2461376.5, 2461376.5 + 365.0);
    benchmark::DoNotOptimize(events.data());
    state.counters["events"] = static_cast<double>(events.size() / 3);
  }
}
BENCHMARK(aYearOfMutualEvents)->Unit(benchmark::kMillisecond);

void aYearOfTableRows(benchmark::State& state) {
  std::FILE* devNull = std::fopen("/dev/null", "w");
  const auto format = static_cast<Format>(state.range(0));
  for (auto _ : state) {
    Output out(devNull);
    TableWriter table(out, format);
    table.header();
    for (int minute = 0; minute <= 365 * 1440; ++minute) table.row(skyAt(firstOf2027 + minute / 1440.0, 5.0));
  }
  std::fclose(devNull);
}
BENCHMARK(aYearOfTableRows)
    ->Arg(static_cast<int>(Format::text))
    ->Arg(static_cast<int>(Format::csv))
    ->Arg(static_cast<int>(Format::json))
    ->Unit(benchmark::kMillisecond);

}  // namespace
