// The almanac's two runs over a year: the event search (scan and bisection) and the table at one-minute
// steps written as text to /dev/null; and the reading of an observer's file of measurements.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "allocation_counter.hpp"
#include "almanac/files/red_spot_file.hpp"
#include "almanac/table/table_writers.hpp"
#include "almanac/time/iso_time.hpp"
#include "events/mutual/event_list.hpp"
#include "events/mutual/mutual_events.hpp"
#include "events/planning/radio_heard.hpp"
#include "events/search/event_search.hpp"
#include "events/search/sky.hpp"
#include "text/shortest.hpp"

namespace {

using namespace jovian::almanac;
using namespace jovian::events;
constexpr double firstOf2027 = 2461406.5;

void aYearOfEvents(benchmark::State& state) {
  for (auto _ : state) {
    const auto events = findEvents({firstOf2027, firstOf2027 + 365.0, {0.0, true}, Feature{200.0, true}});
    benchmark::DoNotOptimize(events.data());
    state.counters["events"] = static_cast<double>(events.size());
  }
}
BENCHMARK(aYearOfEvents)->Unit(benchmark::kMillisecond);

// The same year on the precise theory: each satellite's signed distances looked at on its own five-minute
// grid (skipped where nothing can cross), sign changes closed in by inverse quadratic interpolation.
// The compiled peer (a C program on Astronomy Engine's C library, with per-satellite schedules,
// inverse-quadratic roots and Chebyshev caches; measured with ours by turns on one machine, medians of 11
// rounds: the same 3,052 contacts) takes 14.2 ms for its year on one core, 20.8 ms on our series;
// program_bench's "events precise, one core" is the whole program's year against it.
void aYearOfPreciseEvents(benchmark::State& state) {
  for (auto _ : state) {
    const auto events =
        findEvents({firstOf2027, firstOf2027 + 365.0, {0.0, true}, Feature{200.0, true}, Theory::precise});
    benchmark::DoNotOptimize(events.data());
    state.counters["events"] = static_cast<double>(events.size());
  }
}
BENCHMARK(aYearOfPreciseEvents)->Unit(benchmark::kMillisecond);

// The satellites' phenomena alone, what bench/peer/events_peer.mjs and the compiled peer find (the
// compiled peer's year: 14.2 ms).
void aYearOfPreciseContacts(benchmark::State& state) {
  EventSearch search{firstOf2027, firstOf2027 + 365.0, {0.0, true}, std::nullopt, Theory::precise};
  search.passages = false;
  for (auto _ : state) {
    const auto events = findEvents(search);
    benchmark::DoNotOptimize(events.data());
    state.counters["events"] = static_cast<double>(events.size());
  }
}
BENCHMARK(aYearOfPreciseContacts)->Unit(benchmark::kMillisecond);

// The season of mutual events: a year of one-minute looks at each two satellites' signed gaps, a pair
// at a time, with each event's light. The compiled peer's year with its mutual events takes 24 ms on one
// core, computing no light; the target over twenty years on every processor is at most 1.5 times our own
// plain search (program_bench's "events mutual 2020-2040").
void aYearOfMutualEvents(benchmark::State& state) {
  for (auto _ : state) {
    const auto events = findMutualEvents(2461376.5, 2461376.5 + 365.0);
    benchmark::DoNotOptimize(events.data());
    state.counters["events"] = static_cast<double>(events.size() / 3);
  }
}
BENCHMARK(aYearOfMutualEvents)->Unit(benchmark::kMillisecond);

// A year of radio windows for one site: the classic boxes searched on the precise theory, each window's
// altitudes at Paris and, as --visible asks, the part with Jupiter at least 10 degrees up. The target is
// 0.2 s.
void aYearOfRadioWindowsForASite(benchmark::State& state) {
  const auto& regions = radioRegionSets()[0].regions;
  for (auto _ : state) {
    RadioSky sky;
    const RadioTrack track = [&](double jd) { return sky.at(jd); };
    const auto windows = radioWindows(track, regions, firstOf2027, firstOf2027 + 365.0);
    jovian::ephemeris::SiteSky site({48.85, 2.35, 35.0});
    const auto heard = heardWindows(site, track, windows, jovian::ephemeris::DarkSkyLimits{10.0, 90.0});
    benchmark::DoNotOptimize(heard.data());
    state.counters["windows"] = static_cast<double>(windows.size());
    state.counters["heard"] = static_cast<double>(heard.size());
  }
}
BENCHMARK(aYearOfRadioWindowsForASite)->Unit(benchmark::kMillisecond);

void aYearOfTableRows(benchmark::State& state) {
  std::FILE* devNull = std::fopen("/dev/null", "w");
  const auto format = static_cast<Format>(state.range(0));
  constexpr int rows = 365 * 1440 + 1;
  long allocations = 0;
  for (auto _ : state) {
    Output out(devNull);
    const auto table = tableWriterFor(format, out, TableColumns::standard(format, false));
    table->header();
    const long before = jovian::bench::allocations;
    for (int minute = 0; minute < rows; ++minute)
      table->row(lowPrecisionSkyAt(firstOf2027 + minute / 1440.0, 5.0));
    allocations += jovian::bench::allocations - before;
  }
  // The output's buffer grows to its size once; after that a row allocates nothing.
  state.counters["allocations/row"] =
      static_cast<double>(allocations) / static_cast<double>(rows) / static_cast<double>(state.iterations());
  std::fclose(devNull);
}
BENCHMARK(aYearOfTableRows)
    ->Arg(static_cast<int>(Format::text))
    ->Arg(static_cast<int>(Format::csv))
    ->Arg(static_cast<int>(Format::json))
    ->Unit(benchmark::kMillisecond);

// A year of one-minute rows of the precise theory as json, on one thread, written to /dev/null.
void aYearOfPreciseJsonRows(benchmark::State& state) {
  std::FILE* devNull = std::fopen("/dev/null", "w");
  constexpr int rows = 365 * 1440 + 1;
  for (auto _ : state) {
    Output out(devNull);
    const auto table = tableWriterFor(Format::json, out, TableColumns::standard(Format::json, true));
    SkySource sky(Theory::precise);
    for (int minute = 0; minute < rows; ++minute) table->row(sky.at(firstOf2027 + minute / 1440.0, 5.0));
  }
  std::fclose(devNull);
}
BENCHMARK(aYearOfPreciseJsonRows)->Unit(benchmark::kMillisecond);

// The numbers of a json row, shortest forms that read back, written into a buffer: ours against the
// library's, in the same run.
void shortestNumbers(benchmark::State& state) {
  std::vector<double> numbers;
  for (int minute = 0; minute < 4096; minute += 16) {
    const Sky sky = lowPrecisionSkyAt(firstOf2027 + minute / 1440.0, 5.0);
    numbers.insert(numbers.end(), {sky.julianDay, sky.meridianSystemI, sky.phaseAngle, sky.earthDeclination});
    for (const int k : jovian::satelliteNumbers)
      numbers.insert(numbers.end(), {sky.satellites[k].x, sky.satellites[k].y, sky.satellites[k].radius});
  }
  const bool ours = state.range(0) == 1;
  std::vector<char> text(numbers.size() * jovian::text::shortestRoom);
  for (auto _ : state) {
    char* end = text.data();
    for (const double value : numbers) {
      end = ours ? jovian::text::writeShortest(end, value)
                 : std::to_chars(end, end + jovian::text::shortestRoom, value).ptr;
    }
    benchmark::DoNotOptimize(end);
  }
  state.counters["ns/number"] =
      benchmark::Counter(static_cast<double>(numbers.size()),
                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.SetLabel(ours ? "ours" : "std::to_chars");
}
BENCHMARK(shortestNumbers)->Arg(0)->Arg(1);

// An observer's file of measurements read whole, one a day from 1830 on: the time grows with the lines
// as the reading does, the check for a date measured twice included (each date looked up once). 72,000
// lines, some 1 MB, is the largest file the reader takes.
void readingAFileOfMeasurements(benchmark::State& state) {
  char folder[] = "/tmp/jovian-bench-XXXXXX";
  if (::mkdtemp(folder) == nullptr) {
    state.SkipWithError("no folder for the file");
    return;
  }
  const std::string path = std::string(folder) + "/red-spot.csv";
  constexpr double first1830 = 2389453.5, now = first1830 + 72000.0;
  {
    std::ofstream file(path);
    file << redSpotFileHeader << "\n";
    for (long day = 0; day < state.range(0); ++day)
      file << isoUtc(first1830 + static_cast<double>(day)).substr(0, 10) << ",1,\n";
  }
  for (auto _ : state) benchmark::DoNotOptimize(readRedSpotFile(path, now, false).size());
  state.SetComplexityN(state.range(0));
  std::remove(path.c_str());
  ::rmdir(folder);
}
BENCHMARK(readingAFileOfMeasurements)
    ->RangeMultiplier(4)
    ->Range(1125, 72000)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

}  // namespace
