#include "almanac/command_line.hpp"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <sstream>

#include "almanac/time_text.hpp"

namespace jovian::almanac {

namespace {

constexpr long long largestRun = 10'000'000;  // rows, or scan steps of the event search

// Bad input, told in one line.
struct Refusal {
  std::string message;
};

double instantOption(const std::string& option, const std::string& text) {
  std::string why;
  const auto jd = parseInstant(text, why);
  if (!jd) throw Refusal{option + " \"" + text + "\" " + why};
  return *jd;
}

std::optional<double> number(const std::string& text) {
  double value = 0.0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::pair<double, double> latitudeAndLongitude(const std::string& text) {
  const auto comma = text.find(',');
  const auto latitude = number(text.substr(0, comma));
  const auto longitude = comma == std::string::npos ? std::nullopt : number(text.substr(comma + 1));
  if (!latitude || !longitude)
    throw Refusal{"--area \"" + text + "\" is not a latitude and a longitude: LAT,LON"};
  return {*latitude, *longitude};
}

Feature redSpotFeature(const std::string& text) {
  const auto comma = text.find(',');
  const std::string system = comma == std::string::npos ? "II" : text.substr(comma + 1);
  const auto longitude = number(text.substr(0, comma));
  if (!longitude || (system != "I" && system != "II")) {
    throw Refusal{"--red-spot \"" + text + "\" is not a longitude with ,I or ,II after it"};
  }
  return {*longitude, system == "I"};
}

Format formatNamed(const std::string& name) {
  return name == "csv" ? Format::csv : name == "json" ? Format::json : Format::text;
}

}  // namespace

std::variant<Request, Answer> readCommandLine(const std::vector<std::string>& arguments) {
  CLI::App app{
      "Jupiter's central meridians, the Galilean satellites and their phenomena, as tables and event lists.\n"
      "All times are Universal Time. Instants: YYYY-MM-DD[THH:MM[:SS]]; durations: 90s, 10m, 1.5h, 2d.",
      "jovian-almanac"};
  app.set_version_flag("--version", "jovian-almanac " JOVIAN_VERSION);
  app.require_subcommand(1);

  std::string from, to, step = "10m", format = "text", area, redSpot;
  double band = 5.0;
  bool allowLarge = false;
  const auto formats = CLI::IsMember({"text", "csv", "json"});

  CLI::App* table = app.add_subcommand(
      "table", "One row for each step: the ephemeris, the satellites and their phenomena.");
  table->add_option("--from", from, "first instant (UT)")->required();
  table->add_option("--to", to, "last instant (UT)")->required();
  table->add_option("--step", step, "time between rows")->capture_default_str();
  table->add_option("--band", band, "degrees from a configuration within which it is named")
      ->capture_default_str();
  table->add_option("--format", format, "text, csv or json (one object per line)")
      ->check(formats)
      ->capture_default_str();
  table->add_flag("--allow-large", allowLarge, "print more than ten million rows");
  table->footer(
      "Text columns: CM I, CM II (central meridians), Phase (phase angle), D_s and D_E (planetocentric\n"
      "declinations of the Sun and the Earth), all in degrees; per satellite x and y (Jupiter radii, x "
      "toward\n"
      "the west, y toward Jupiter's north), dist. (radii), angle (degrees from inferior conjunction), the\n"
      "configuration within the band, and TSOE: T in transit, S its shadow on the disk, O occulted,\n"
      "E eclipsed ('.' where not).");

  CLI::App* events =
      app.add_subcommand("events", "Every phenomenon's start and end and every central-meridian passage.");
  events->add_option("--from", from, "first instant (UT)")->required();
  events->add_option("--to", to, "last instant (UT)")->required();
  events->add_option("--area", area,
                     "LAT,LON: also the passages of this area (System I beyond 30 degrees of latitude)");
  events->add_option(
      "--red-spot", redSpot,
      "LON[,I|II]: the Red Spot's longitude (System II unless I is given; without this option, "
      "longitude 0 of System I)");
  events->add_option("--format", format, "text, csv or json (one object per line)")
      ->check(formats)
      ->capture_default_str();
  events->add_flag("--allow-large", allowLarge, "search more than about 19 years");
  events->footer(
      "Text lines: time (UT), who, what, under a line with the date.\n"
      "  who: I Io, II Europa, III Ganymede, IV Callisto, RS the Great Red Spot, UA the user's area\n"
      "  Tr transit and Sh shadow transit, with I ingress (start) and E egress (end)\n"
      "  Oc occultation and Ec eclipse, with D disappearance (start) and R reappearance (end)\n"
      "  CM passage over the central meridian\n"
      "Each time is found to the second; the method is low-precision: transits and occultations within\n"
      "1-4 minutes of the sky, shadow transits and eclipses within 7 (Io), 9 (Europa) and 18 minutes\n"
      "(Ganymede, Callisto).");

  // CLI11 reads the arguments last to first.
  std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
  if (!reversed.empty()) reversed.pop_back();
  try {
    try {
      app.parse(reversed);
    } catch (const CLI::ParseError& error) {
      if (error.get_exit_code() == 0) {
        // --help or --version: CLI11 prints them through its own formatter.
        std::ostringstream out, err;
        app.exit(error, out, err);
        return Answer{0, out.str()};
      }
      if (!table->parsed() && !events->parsed()) {
        if (arguments.size() > 1 && !arguments[1].empty() && arguments[1][0] != '-') {
          throw Refusal{"\"" + arguments[1] + "\" is not a command: table or events"};
        }
        throw Refusal{"a command is needed: table or events (see --help)"};
      }
      throw Refusal{error.what()};
    }

    Request request;
    request.from = instantOption("--from", from);
    request.to = instantOption("--to", to);
    if (request.to < request.from) throw Refusal{"--to \"" + to + "\" is before --from \"" + from + "\""};
    request.format = formatNamed(format);
    if (table->parsed()) {
      request.command = Request::Command::table;
      std::string why;
      const auto stepDays = parseDuration(step, why);
      if (!stepDays) throw Refusal{"--step \"" + step + "\" " + why};
      if (!std::isfinite(band))
        throw Refusal{"--band \"" + std::to_string(band) + "\" is not a number of degrees"};
      request.stepDays = *stepDays;
      request.band = band;
      // A row that lands on the last instant up to rounding is printed.
      const double rows = std::floor((request.to - request.from) / request.stepDays + 1e-9) + 1;
      if (rows > largestRun && !allowLarge) {
        throw Refusal{"that is " + std::to_string(static_cast<long long>(rows)) +
                      " rows; ask for them with --allow-large, or choose a longer --step"};
      }
      if (!(rows < 9e18)) throw Refusal{"--step \"" + step + "\" gives more rows than can be counted"};
      request.rows = static_cast<long long>(rows);
    } else {
      request.command = Request::Command::events;
      request.search = {request.from, request.to, {phenomena::redSpotLongitude, true}, std::nullopt};
      if (!redSpot.empty()) request.search.redSpot = redSpotFeature(redSpot);
      if (!area.empty()) {
        const auto [latitude, longitude] = latitudeAndLongitude(area);
        request.search.area = areaFeature(latitude, longitude);
      }
      if ((request.to - request.from) / scanStepDays > largestRun && !allowLarge) {
        throw Refusal{"a search of more than about 19 years takes long; ask for it with --allow-large"};
      }
    }
    return request;
  } catch (const Refusal& refusal) {
    return Answer{exitBadInput, "jovian-almanac: " + refusal.message + "\n"};
  }
}

}  // namespace jovian::almanac
