// jovian: Jupiter and its four Galilean satellites, animated step by step for observers of the planet.

#include <cstdio>
#include <exception>
#include <iostream>

#include "platform/input_source.hpp"
#include "platform/platform.hpp"
#include "platform/program_exit.hpp"
#include "platform/terminal.hpp"
#include "run/step_loop.hpp"
#include "sdl/sdl_window.hpp"

int main() {
  using namespace jovian;
  platform::guardStandardDescriptors();

  platform::Terminal terminal;
  platform::DescriptorInput standardInput(0);
  platform::InputQueue input(standardInput);
  platform::SdlWindow window;
  platform::GraphicsScreen graphics(window);
  platform::Console console(input, std::cout, platform::Terminal::outputIsTerminal());
  platform::Keyboard keyboard(input, &terminal);
  platform::SystemClock clock(input);
  input.attachDisplay(window);

  platform::Platform machine{console, keyboard, clock, graphics};
  simulation::Simulation sim{{}, machine};
  try {
    return run::runSimulation(sim);
  } catch (const platform::ProgramExit& exit) {
    graphics.closeGraph();
    terminal.restore();
    std::cout.flush();
    std::fprintf(stderr, "%s\n", exit.report.c_str());
    return exit.exitCode;
  } catch (const std::exception& error) {
    // Anything else that goes wrong (memory exhausted, say) is told in one line, never a bare abort.
    graphics.closeGraph();
    terminal.restore();
    std::cout.flush();
    std::fprintf(stderr, "jovian: %s\n", error.what());
    return 1;
  }
}
