// jovian-almanac: the astronomy of jovian printed as tables and event lists, for planning a night.

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

#include "almanac/events.hpp"
#include "almanac/output.hpp"
#include "almanac/sky_at.hpp"
#include "almanac/time_text.hpp"

namespace {

using namespace jovian::almanac;

constexpr int exitBadInput = 2;
constexpr long long largestRun = 10'000'000;  // rows, or scan steps of the event search

[[noreturn]] void refuse(const std::string& message) {
  std::fprintf(stderr, "jovian-almanac: %s\n", message.c_str());
  std::exit(exitBadInput);
}

double instantOption(const std::string& option, const std::string& text) {
  std::string why;
  const auto jd = parseInstant(text, why);
  if (!jd) refuse(option + " \"" + text + "\" " + why);
  return *jd;
}

// Says how far a long run has come, on standard error when it is a terminal, once it has run a second.
class Progress {
 public:
  Progress() : shown_(isatty(STDERR_FILENO) == 1), start_(std::chrono::steady_clock::now()) {}
  ~Progress() {
    if (written_) std::fputs("\r\x1b[K", stderr);
  }
  void operator()(double fraction) {
    if (!shown_ || std::chrono::steady_clock::now() - start_ < std::chrono::seconds(1)) return;
    std::fprintf(stderr, "\rjovian-almanac: %3.0f %%", 100.0 * fraction);
    written_ = true;
  }

 private:
  bool shown_;
  bool written_ = false;
  std::chrono::steady_clock::time_point start_;
};

Format formatOf(const std::string& name) {
  return name == "csv" ? Format::csv : name == "json" ? Format::json : Format::text;
}

std::pair<double, double> pairOption(const std::string& option, const std::string& text) {
  const auto comma = text.find(',');
  try {
    std::size_t used = 0;
    const double first = std::stod(text.substr(0, comma), &used);
    if (comma == std::string::npos || used != comma) throw std::invalid_argument(text);
    const double second = std::stod(text.substr(comma + 1), &used);
    if (used != text.size() - comma - 1 || !std::isfinite(first) || !std::isfinite(second)) {
      throw std::invalid_argument(text);
    }
    return {first, second};
  } catch (const std::exception&) {
    refuse(option + " \"" + text + "\" is not two numbers separated by a comma");
  }
}

Feature redSpotOption(const std::string& text) {
  std::string longitude = text;
  bool systemI = false;  // observers follow the Red Spot's drifting System II longitude
  if (const auto comma = text.find(','); comma != std::string::npos) {
    const std::string system = text.substr(comma + 1);
    if (system != "I" && system != "II") refuse("--red-spot \"" + text + "\": the system is I or II");
    systemI = system == "I";
    longitude = text.substr(0, comma);
  }
  try {
    std::size_t used = 0;
    const double value = std::stod(longitude, &used);
    if (used != longitude.size() || !std::isfinite(value)) throw std::invalid_argument(text);
    return {value, systemI};
  } catch (const std::exception&) {
    refuse("--red-spot \"" + text + "\" is not a longitude in degrees, with ,I or ,II after it");
  }
}

}  // namespace

int runAlmanac(int argc, char** argv) {
  CLI::App app{
      "Jupiter's central meridians, the Galilean satellites and their phenomena, as tables and event lists.\n"
      "All times are Universal Time. Instants: YYYY-MM-DD[THH:MM[:SS]]; durations: 90s, 10m, 1.5h, 2d."};
  app.set_version_flag("--version", "jovian-almanac " JOVIAN_VERSION);
  app.require_subcommand(1);

  std::string from, to, step = "10m", format = "text", area, redSpot;
  double band = 5.0;
  bool allowLarge = false;
  const auto formats = CLI::IsMember({"text", "csv", "json"});

  CLI::App* table = app.add_subcommand("table", "One row for each step: the ephemeris, the satellites and their phenomena.");
  table->add_option("--from", from, "first instant (UT)")->required();
  table->add_option("--to", to, "last instant (UT)")->required();
  table->add_option("--step", step, "time between rows")->capture_default_str();
  table->add_option("--band", band, "degrees from a configuration within which it is named")->capture_default_str();
  table->add_option("--format", format, "text, csv or json (one object per line)")->check(formats)->capture_default_str();
  table->add_flag("--allow-large", allowLarge, "print more than ten million rows");
  table->footer(
      "Text columns: CM I, CM II (central meridians), Phase (phase angle), D_s and D_E (planetocentric\n"
      "declinations of the Sun and the Earth), all in degrees; per satellite x and y (Jupiter radii, x toward\n"
      "the west, y toward Jupiter's north), dist. (radii), angle (degrees from inferior conjunction), the\n"
      "configuration within the band, and TSOE: T in transit, S its shadow on the disk, O occulted,\n"
      "E eclipsed ('.' where not).");

  CLI::App* events = app.add_subcommand("events", "Every phenomenon's start and end and every central-meridian passage.");
  events->add_option("--from", from, "first instant (UT)")->required();
  events->add_option("--to", to, "last instant (UT)")->required();
  events->add_option("--area", area, "LAT,LON: also the passages of this area (System I beyond 30 degrees of latitude)");
  events->add_option("--red-spot", redSpot, "LON[,I|II]: the Red Spot's longitude (System II unless I is given; "
                                             "without this option, longitude 0 of System I)");
  events->add_option("--format", format, "text, csv or json (one object per line)")->check(formats)->capture_default_str();
  events->add_flag("--allow-large", allowLarge, "search more than about 19 years");
  events->footer(
      "Text lines: time (UT), who, what, under a line with the date.\n"
      "  who: I Io, II Europa, III Ganymede, IV Callisto, RS the Great Red Spot, UA the user's area\n"
      "  Tr transit and Sh shadow transit, with I ingress (start) and E egress (end)\n"
      "  Oc occultation and Ec eclipse, with D disappearance (start) and R reappearance (end)\n"
      "  CM passage over the central meridian\n"
      "Each time is found to the second; the method is low-precision (a few minutes).");

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    if (error.get_exit_code() == 0) return app.exit(error);  // --help, --version
    if (!table->parsed() && !events->parsed()) {
      if (argc > 1 && argv[1][0] != '-') refuse(std::string("\"") + argv[1] + "\" is not a command: table or events");
      refuse("a command is needed: table or events (see --help)");
    }
    std::fprintf(stderr, "jovian-almanac: %s\n", error.what());
    return exitBadInput;
  }

  const double first = instantOption("--from", from);
  const double last = instantOption("--to", to);
  if (last < first) refuse("--to \"" + to + "\" is before --from \"" + from + "\"");
  Output out(stdout);
  Progress progress;

  if (table->parsed()) {
    std::string why;
    const auto stepDays = parseDuration(step, why);
    if (!stepDays) refuse("--step \"" + step + "\" " + why);
    if (!std::isfinite(band)) refuse("--band must be a number of degrees");
    const double rows = std::floor((last - first) / *stepDays + 1e-9) + 1;
    if (rows > largestRun && !allowLarge) {
      refuse("that is " + std::to_string(static_cast<long long>(rows)) +
             " rows; ask for them with --allow-large, or choose a longer --step");
    }
    const Format chosen = formatOf(format);
    writeTableHeader(out, chosen);
    const auto count = static_cast<long long>(rows);
    for (long long n = 0; n < count && out.ok(); ++n) {
      writeTableRow(out, chosen, skyAt(first + static_cast<double>(n) * *stepDays, band));
      if (n % 65536 == 0) progress(static_cast<double>(n) / static_cast<double>(count));
    }
  } else {
    EventSearch search{first, last, {0.0, true}, std::nullopt};
    if (!redSpot.empty()) search.redSpot = redSpotOption(redSpot);
    if (!area.empty()) {
      const auto [latitude, longitude] = pairOption("--area", area);
      search.area = areaFeature(latitude, longitude);
    }
    if ((last - first) / scanStepDays > largestRun && !allowLarge) {
      refuse("a search of more than about 19 years takes long; ask for it with --allow-large");
    }
    const Format chosen = formatOf(format);
    writeEventsHeader(out, chosen);
    std::string lastDate;
    for (const Event& event : findEvents(search, [&](double fraction) { progress(fraction); })) {
      writeEvent(out, chosen, event, lastDate);
    }
  }
  out.flush();
  if (!out.ok()) {
    std::fputs("jovian-almanac: the output could not be written\n", stderr);
    return 1;
  }
  return 0;
}

int main(int argc, char** argv) {
  try {
    return runAlmanac(argc, argv);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "jovian-almanac: %s\n", error.what());
    return 1;
  }
}
