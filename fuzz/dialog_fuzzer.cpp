// Any bytes typed into the start-up dialog: they give stored answers (and the run goes on with them,
// here for one step) or the report of a malformed number with exit code 106; nothing else.

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "display/layout.hpp"
#include "display/platform/display.hpp"
#include "display/platform/input_source.hpp"
#include "display/platform/platform.hpp"
#include "display/platform/program_exit.hpp"
#include "run/start_up_dialog.hpp"
#include "run/step_loop.hpp"

namespace {

class NoPause final : public jovian::platform::Clock {
 public:
  void delay(std::uint16_t) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace jovian;
  platform::ScriptedInput source(std::string(reinterpret_cast<const char*>(data), size));
  platform::InputQueue input(source);
  std::ostringstream output;
  platform::MemoryDisplay display;
  platform::GraphicsScreen graphics(display);
  platform::Console console(input, output, false);
  platform::Keyboard keyboard(input, graphics);
  NoPause clock;
  platform::Platform machine{console, keyboard, clock, graphics};
  run::Simulation sim{{}, machine};
  try {
    run::askRunSettings(sim);
  } catch (const platform::ProgramExit& exit) {
    if (exit.exitCode != platform::exitInvalidNumericFormat || exit.report.empty()) std::abort();
    return 0;
  }
  display::drawLayout(sim);
  run::runOneStep(sim);
  run::runOneStep(sim);
  return 0;
}
