// What a satellite's place costs on each theory: the series at one instant, and a place through the cache
// at the pace a search asks for them (each satellite in turn, a few minutes apart), fills included. The
// fitted theory's target: no more than L1.2's, both run here in turns.

#include <benchmark/benchmark.h>

#include "ephemeris/galilean_satellites.hpp"
#include "ephemeris/satellite_cache.hpp"

namespace {

using namespace jovian::ephemeris;
constexpr double firstOf2027 = 2461406.5;

SatelliteTheory theoryOf(const benchmark::State& state) {
  return state.range(0) == 0 ? SatelliteTheory::l12 : SatelliteTheory::fittedToJpl;
}

// One satellite's state from its series, every satellite in turn at instants 0.37 days apart.
void aSatelliteFromItsSeries(benchmark::State& state) {
  const SatelliteTheory theory = theoryOf(state);
  double tt = firstOf2027;
  int k = 1;
  for (auto _ : state) {
    benchmark::DoNotOptimize(galileanSatellite(tt, k, theory));
    k = k % 4 + 1;
    tt += 0.37;
  }
  state.SetLabel(theory == SatelliteTheory::l12 ? "L1.2" : "fitted to JPL");
}
BENCHMARK(aSatelliteFromItsSeries)->Arg(0)->Arg(1);

// A cache segment's seven nodes of one satellite at once (what a segment's fill costs), every satellite in
// turn on successive days.
void aSegmentsNodes(benchmark::State& state) {
  const SatelliteTheory theory = theoryOf(state);
  const auto offsets = SatelliteCache::Cache<14>::nodeOffsets(1.0);
  const std::array<SatelliteAtNodes, 4> nodes{
      {SatelliteAtNodes(1, theory, offsets), SatelliteAtNodes(2, theory, offsets),
       SatelliteAtNodes(3, theory, offsets), SatelliteAtNodes(4, theory, offsets)}};
  std::array<State, offsets.size()> states;
  double start = firstOf2027;
  int k = 1;
  for (auto _ : state) {
    nodes[static_cast<std::size_t>(k - 1)].statesAt(start, states);
    benchmark::DoNotOptimize(states.data());
    k = k % 4 + 1;
    start += 1.0;
  }
  state.SetLabel(theory == SatelliteTheory::l12 ? "L1.2" : "fitted to JPL");
}
BENCHMARK(aSegmentsNodes)->Arg(0)->Arg(1);

// One satellite's place through the cache, each satellite in turn at instants 100 seconds apart (a search's
// pace: the contacts' scan looks at each every few minutes and refines around each crossing), over a year.
void aSatellitesPlaceThroughTheCache(benchmark::State& state) {
  const SatelliteTheory theory = theoryOf(state);
  SatelliteCache cache(theory);
  double tt = firstOf2027;
  int k = 1;
  for (auto _ : state) {
    benchmark::DoNotOptimize(cache.at(tt, k));
    k = k % 4 + 1;
    tt += 100.0 / 86400.0;
    if (tt > firstOf2027 + 365.0) tt = firstOf2027;
  }
  state.SetLabel(theory == SatelliteTheory::l12 ? "L1.2" : "fitted to JPL");
}
BENCHMARK(aSatellitesPlaceThroughTheCache)->Arg(0)->Arg(1);

}  // namespace
