// The same bytes typed into the start-up dialog at once and in pieces (cut where the input's first bytes
// say, as a slow line or a remote terminal delivers them): the same answers or the same report.

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz_target.hpp"
#include "platform/program_exit.hpp"
#include "run/start_up_dialog.hpp"
#include "support/headless_machine.hpp"

namespace {

using namespace jovian;

// Two numbers read alike: the same bits, so that a NaN read twice is the same answer.
bool sameBits(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// Twelve fields and their padding on x86-64: a field added to the settings must be compared below too.
static_assert(sizeof(simulation::RunSettings) == 80, "compare the new settings field in sameSettings");

// Field by field: the settings' padding bytes are indeterminate, and comparing them made the target fail
// now and then on equal answers.
bool sameSettings(const simulation::RunSettings& a, const simulation::RunSettings& b) {
  return sameBits(a.firstJd, b.firstJd) && sameBits(a.lastJd, b.lastJd) && sameBits(a.stepDays, b.stepDays) &&
         a.delayMs == b.delayMs && a.trailsAnswer == b.trailsAnswer &&
         sameBits(a.redSpotBand, b.redSpotBand) && sameBits(a.satelliteBand, b.satelliteBand) &&
         a.viewAnswer == b.viewAnswer && a.viewSign == b.viewSign &&
         sameBits(a.areaLatitude, b.areaLatitude) && sameBits(a.areaLongitude, b.areaLongitude) &&
         sameBits(a.redSpotLatitudeSine, b.redSpotLatitudeSine);
}

// The settings read, or the report that ended the dialog.
struct Outcome {
  bool ended = false;
  std::string report;
  simulation::RunSettings settings{};
  bool operator==(const Outcome& other) const {
    return ended == other.ended && report == other.report && sameSettings(settings, other.settings);
  }
};

Outcome dialogOf(std::vector<std::string> pieces) {
  platform::HeadlessMachine machine(std::move(pieces));
  simulation::Simulation sim{{}, machine.platform};
  Outcome outcome;
  try {
    run::askRunSettings(sim);
  } catch (const platform::ProgramExit& exit) {
    outcome.ended = true;
    outcome.report = exit.report;
  }
  outcome.settings = sim.state.settings;
  return outcome;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  // The first byte chooses the length of the pieces (1 to 16 bytes), the rest is what is typed.
  const std::size_t pieceLength = 1 + data[0] % 16;
  const std::string typed(reinterpret_cast<const char*>(data + 1), size - 1);
  std::vector<std::string> pieces;
  for (std::size_t at = 0; at < typed.size(); at += pieceLength)
    pieces.push_back(typed.substr(at, pieceLength));
  if (!(dialogOf({typed}) == dialogOf(pieces))) std::abort();
  return 0;
}
