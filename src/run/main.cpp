// jovian: Jupiter and its four Galilean satellites, animated step by step for observers of the planet.

#include <cstdio>
#include <cstring>
#include <exception>
#include <iostream>

#include "platform/input_source.hpp"
#include "platform/platform.hpp"
#include "platform/program_exit.hpp"
#include "platform/terminal.hpp"
#include "run/step_loop.hpp"
#include "sdl/sdl_window.hpp"

namespace {

constexpr const char* usage =
    "jovian: Jupiter and its four Galilean satellites, animated.\n"
    "Usage: jovian [--help | --version]\n"
    "It asks nine questions in the terminal (the first and last date, the step, the delay, trails, two\n"
    "error bands, the view and an area of interest on Jupiter), then opens a 640x480 window and draws the\n"
    "planet, the satellites and their phenomena step by step. Any key stops the animation; Enter then\n"
    "closes the window. Dates and times are UT. For tables, event lists, charts and calendars on a modern\n"
    "theory, see jovian-almanac --help.\n";

// The only arguments the program takes ask about it; it then ends, with no dialog and no window.
int answerArguments(int argc, char** argv) {
  if (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
    return std::fputs(usage, stdout) < 0 || std::fflush(stdout) != 0 ? 1 : 0;
  }
  if (std::strcmp(argv[1], "--version") == 0) {
    return std::fputs("jovian " JOVIAN_VERSION "\n", stdout) < 0 || std::fflush(stdout) != 0 ? 1 : 0;
  }
  // What was typed is not echoed: it could hold a terminal's control characters.
  std::fprintf(stderr,
               "jovian: %d argument%s not understood: jovian takes none but --help and --version, and "
               "asks its questions once started\n",
               argc - 1, argc > 2 ? "s" : "");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace jovian;
  if (argc > 1) return answerArguments(argc, argv);
  platform::guardStandardDescriptors();

  platform::Terminal terminal;
  platform::DescriptorInput standardInput(0);
  platform::InputQueue input(standardInput);
  platform::SdlWindow window;
  platform::GraphicsScreen graphics(window);
  platform::Console console(input, std::cout, platform::Terminal::outputIsTerminal());
  platform::Keyboard keyboard(input, &terminal);
  platform::SystemClock clock(input, &terminal);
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
