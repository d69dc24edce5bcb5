// Any bytes typed into the start-up dialog: they give stored answers (and the run goes on with them,
// here for one step) or the report of a malformed number with exit code 106; nothing else.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz_target.hpp"
#include "platform/program_exit.hpp"
#include "run/start_up_dialog.hpp"
#include "run/step_loop.hpp"
#include "simulation/layout.hpp"
#include "support/headless_machine.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace jovian;
  platform::HeadlessMachine machine(std::string(reinterpret_cast<const char*>(data), size));
  simulation::Simulation sim{{}, machine.platform};
  try {
    run::askRunSettings(sim);
  } catch (const platform::ProgramExit& exit) {
    if (exit.exitCode != platform::exitInvalidNumericFormat || exit.report.empty()) std::abort();
    return 0;
  }
  simulation::drawLayout(sim);
  run::runOneStep(sim);
  run::runOneStep(sim);
  return 0;
}
