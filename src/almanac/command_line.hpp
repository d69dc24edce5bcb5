#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "almanac/chart.hpp"
#include "almanac/events.hpp"
#include "almanac/output.hpp"
#include "almanac/time_text.hpp"
#include "astro/precise/observer.hpp"
#include "astro/satellite_number.hpp"

namespace jovian::almanac {

// What the command line asks for, every value checked.
struct Request {
  enum class Command { table, events, chart } command = Command::table;
  double from = 0.0;  // Julian Days, UT
  double to = 0.0;
  double stepDays = 0.0;  // table
  double band = 5.0;      // table: the satellite band of the configurations
  Format format = Format::text;
  EventSearch search{};                                       // events
  long long rows = 0;                                         // table
  bool wide = false;                                          // table, text: every column
  astro::PerSatellite<bool> shown{{true, true, true, true}};  // table, text: the satellites shown
  Theory theory = Theory::precise;
  // events: the observer's site, what can be seen from it, the clocks of a time zone
  std::optional<astro::precise::Site> site;
  bool visibleOnly = false;
  double minAltitude = 5.0;      // degrees, Jupiter's centre
  double maxSunAltitude = -6.0;  // degrees, the Sun's centre
  std::optional<std::string> timeZone;
  ChartRequest chart{};  // chart
};

// The end of a run that asked for no table or events: --help or --version (code 0, text for standard
// output) or bad input (code 2, one line for standard error).
struct Answer {
  int exitCode;
  std::string text;
};

// Reads the arguments (argv[0] is the program's name); never exits and never throws for bad input.
// Runs larger than ten million rows, or event searches of more than about 19 years, are refused unless
// --allow-large is given. `now` (a Julian Day, UT) is what `now` and `today` mean.
std::variant<Request, Answer> readCommandLine(const std::vector<std::string>& arguments,
                                              double now = currentJulianDay());

inline constexpr int exitBadInput = 2;

}  // namespace jovian::almanac
