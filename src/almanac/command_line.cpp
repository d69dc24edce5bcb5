#include "almanac/command_line.hpp"

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <sstream>

#include "almanac/local_time.hpp"
#include "almanac/time_text.hpp"
#include "astro/precise/time_scales.hpp"
#include "astro/time_steps.hpp"
#include "phenomena/decisions.hpp"

namespace jovian::almanac {

namespace {

constexpr long long largestRun = 10'000'000;  // rows, or scan steps of the event search

// Bad input, told in one line.
struct Refusal {
  std::string message;
};

// The options as typed, before they are checked.
struct Typed {
  std::string from, to, duration, step = "10m", format = "text", area, redSpot, satellites,
                                  theory = "precise";
  std::string site, timeZone, redSpotEpoch, output, view = "telescope", size = "900x1200";
  double redSpotDrift = 0.0, minAltitude = 5.0, maxSunAltitude = -6.0;
  bool visible = false, mutual = false;
  CLI::Option* siteOption = nullptr;
  CLI::Option* timeZoneOption = nullptr;
  CLI::Option* epochOption = nullptr;
  CLI::Option* driftOption = nullptr;
  double band = 5.0;
  bool allowLarge = false, wide = false;
  CLI::Option* toOption = nullptr;
  CLI::Option* forOption = nullptr;
  CLI::Option* areaOption = nullptr;
  CLI::Option* redSpotOption = nullptr;
  CLI::Option* satellitesOption = nullptr;
};

std::string inQuotes(const std::string& text) {
  std::string quoted;
  quoted.reserve(text.size() + 2);
  quoted.append(1, '"').append(text).append(1, '"');
  return quoted;
}

std::optional<double> number(std::string_view text) {
  double value = 0.0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

double instantOption(const std::string& option, const std::string& text, double now) {
  std::string why;
  const auto jd = parseInstant(text, why, now);
  if (!jd) throw Refusal{option + " " + inQuotes(text) + " " + why};
  return *jd;
}

double durationOption(const std::string& option, const std::string& text) {
  std::string why;
  const auto days = parseDuration(text, why);
  if (!days) throw Refusal{option + " " + inQuotes(text) + " " + why};
  return *days;
}

// A longitude on Jupiter: a finite number of degrees within one turn either way.
std::optional<double> longitude(std::string_view text) {
  const auto value = number(text);
  if (!value || std::fabs(*value) > 360.0) return std::nullopt;
  return value;
}

Feature areaOption(const std::string& text) {
  const auto comma = text.find(',');
  const auto latitude = number(std::string_view(text).substr(0, comma));
  const auto east =
      comma == std::string::npos ? std::nullopt : longitude(std::string_view(text).substr(comma + 1));
  if (!latitude || !east || std::fabs(*latitude) > 90.0) {
    throw Refusal{"--area " + inQuotes(text) +
                  " is not a latitude (-90 to 90) and a longitude (-360 to 360) in degrees: LAT,LON"};
  }
  return areaFeature(*latitude, *east);
}

Feature redSpotOption(const std::string& text) {
  const auto comma = text.find(',');
  const std::string system = comma == std::string::npos ? "II" : text.substr(comma + 1);
  const auto value = longitude(std::string_view(text).substr(0, comma));
  if (!value || (system != "I" && system != "II")) {
    throw Refusal{"--red-spot " + inQuotes(text) +
                  " is not a longitude (-360 to 360 degrees) with ,I or ,II after it if it is not System II"};
  }
  return {*value, system == "I"};
}

astro::precise::Site siteOption(const std::string& text) {
  std::vector<std::optional<double>> values;
  std::stringstream parts(text);
  for (std::string part; std::getline(parts, part, ',');) values.push_back(number(part));
  const bool shaped = (values.size() == 2 || values.size() == 3) &&
                      std::all_of(values.begin(), values.end(), [](const auto& v) { return v.has_value(); });
  if (!shaped || std::fabs(*values[0]) > 90.0 || std::fabs(*values[1]) > 360.0 ||
      (values.size() == 3 && (*values[2] < -500.0 || *values[2] > 10000.0))) {
    throw Refusal{
        "--site " + inQuotes(text) +
        " is not LAT,LON[,HEIGHT]: degrees north (-90 to 90), degrees east, metres (-500 to 10000)"};
  }
  return {*values[0], *values[1], values.size() == 3 ? *values[2] : 0.0};
}

astro::PerSatellite<bool> satellitesOption(const std::string& text) {
  astro::PerSatellite<bool> shown{};
  std::stringstream names(text);
  bool any = false;
  for (std::string name; std::getline(names, name, ',');) {
    constexpr const char* numerals[] = {"I", "II", "III", "IV"};
    bool known = false;
    for (const int k : astro::satelliteNumbers) {
      if (name == numerals[k - 1] || name == std::to_string(k) || name == astro::satelliteNames[k]) {
        shown[k] = known = any = true;
      }
    }
    if (!known) {
      throw Refusal{"--satellites " + inQuotes(text) + " names " + inQuotes(name) +
                    ", not a satellite: I, II, III, IV (or Io, Europa, Ganymede, Callisto)"};
    }
  }
  if (!any) throw Refusal{"--satellites " + inQuotes(text) + " names no satellite"};
  return shown;
}

Format formatNamed(const std::string& name) {
  return name == "csv"    ? Format::csv
         : name == "json" ? Format::json
         : name == "ics"  ? Format::ics
                          : Format::text;
}

// The options every command shares: the range and the theory (and, for tables and events, the format).
void describeRange(CLI::App& command, Typed& typed, bool withFormat = true) {
  const auto formats = CLI::IsMember({"text", "csv", "json", "ics"});
  command.add_option("--from", typed.from, "first instant")->required();
  typed.toOption = command.add_option("--to", typed.to, "last instant");
  typed.forOption = command.add_option("--for", typed.duration, "how long after --from, instead of --to");
  typed.toOption->excludes(typed.forOption);
  if (withFormat) {
    command
        .add_option("--format", typed.format,
                    "text, csv, json (one object per line) or, for events, ics (a calendar)")
        ->check(formats)
        ->capture_default_str();
  }
  command
      .add_option("--theory", typed.theory,
                  "precise (L1.2 satellites, VSOP87 Jupiter, the oblate planet; 1900 to 2100) or low (the "
                  "window program's method, any date)")
      ->check(CLI::IsMember({"precise", "low"}))
      ->capture_default_str();
}

void describeTable(CLI::App& table, Typed& typed) {
  describeRange(table, typed);
  table.add_option("--step", typed.step, "time between rows")->capture_default_str();
  table.add_option("--band", typed.band, "degrees from a configuration within which it is named")
      ->capture_default_str();
  table.add_flag("--wide", typed.wide, "text: every column (272 characters a row)");
  typed.satellitesOption =
      table.add_option("--satellites", typed.satellites, "text: only these satellites, as I,III");
  table.add_flag("--allow-large", typed.allowLarge, "print more than ten million rows");
  table.footer(
      "Text columns: CM I, CM II (central meridians) and Phase (phase angle), in degrees; per satellite\n"
      "x and y (Jupiter radii, x toward the west, y toward Jupiter's north) and TSOE: T in transit, S its\n"
      "shadow on the disk, O occulted, E eclipsed ('.' where not). --wide adds D_s and D_E (planetocentric\n"
      "declinations of the Sun and the Earth), each satellite's radius (distance from Jupiter's centre,\n"
      "radii), angle (degrees from inferior conjunction) and configuration within the band. csv and json\n"
      "carry every field at full precision.");
}

void describeEvents(CLI::App& events, Typed& typed) {
  describeRange(events, typed);
  typed.areaOption =
      events.add_option("--area", typed.area,
                        "LAT,LON: also the passages of this area (System I beyond 30 degrees of latitude)");
  typed.redSpotOption =
      events.add_option("--red-spot", typed.redSpot,
                        "LON[,I|II]: the Red Spot's longitude (System II unless I is given; "
                        "without this option, longitude 0 of System I)");
  typed.siteOption = events.add_option(
      "--site", typed.site, "LAT,LON[,HEIGHT]: the observer's place (degrees north, degrees east, metres)");
  events.add_flag("--visible", typed.visible,
                  "only what can be seen from --site: observable contacts with Jupiter up and the Sun down");
  events
      .add_option("--min-altitude", typed.minAltitude, "with --visible: Jupiter at least this high, degrees")
      ->capture_default_str();
  events
      .add_option("--max-sun-altitude", typed.maxSunAltitude,
                  "with --visible: the Sun at most this high, degrees")
      ->capture_default_str();
  typed.timeZoneOption = events.add_option(
      "--time-zone", typed.timeZone, "an IANA zone such as Europe/Paris: local times, grouped by night");
  typed.driftOption = events.add_option("--red-spot-drift", typed.redSpotDrift,
                                        "degrees a month (30.44 days) that the Red Spot's longitude grows");
  typed.epochOption =
      events.add_option("--red-spot-epoch", typed.redSpotEpoch, "the instant at which --red-spot holds");
  events.add_flag("--mutual", typed.mutual,
                  "the satellites' mutual occultations (1 O 2: Io occults Europa) and eclipses (3 E 1: "
                  "Ganymede's penumbra on Io), each a start, a maximum and an end (precise theory only)");
  events.add_flag("--allow-large", typed.allowLarge, "search more than about 19 years");
  events.footer(
      "Text lines: time (UT), who, what, under a line with the date.\n"
      "  who: I Io, II Europa, III Ganymede, IV Callisto, RS the Great Red Spot, UA the user's area\n"
      "  Tr transit and Sh shadow transit, with I ingress (start) and E egress (end)\n"
      "  Oc occultation and Ec eclipse, with D disappearance (start) and R reappearance (end)\n"
      "  CM passage over the central meridian\n"
      "Each time is found to the second, for the satellite's centre: a transit or occultation when the\n"
      "centre crosses the outline of the oblate disk, an eclipse at the middle of the fading (the centre at\n"
      "the edge of the geometric shadow), a shadow transit when the shadow of the centre reaches the disk\n"
      "as seen from the Earth. Tables that time the first or last contact of the satellite's disk differ\n"
      "from these by up to a couple of minutes.\n"
      "--theory precise (the default, 1900 to 2100): within a few seconds of a modern ephemeris.\n"
      "--theory low (the window's method): transits and occultations within 1-4 minutes of the sky, shadow\n"
      "transits and eclipses within 7 (Io), 9 (Europa) and 18 minutes (Ganymede, Callisto).\n"
      "--mutual adds the satellites' mutual events, numbered 1 Io .. 4 Callisto: 1 O 2, Io occults Europa "
      "(seen\n"
      "from the Earth, the discs overlap); 3 E 1, Ganymede eclipses Io (its penumbra, from the Sun's whole\n"
      "disc, falls on Io). Each has a start (first contact), a max (least separation of the centres, with "
      "the\n"
      "part of the disc covered: by the other's disc, or by the umbra or the penumbra) and an end.");
}

// The last instant: --to, or --from plus --for.
double lastInstant(const Typed& typed, double from, double now) {
  if (typed.forOption->count() > 0) return from + durationOption("--for", typed.duration);
  if (typed.toOption->count() == 0) throw Refusal{"--to or --for is needed: where the range ends"};
  const double to = instantOption("--to", typed.to, now);
  if (to < from) throw Refusal{"--to " + inQuotes(typed.to) + " is before --from " + inQuotes(typed.from)};
  return to;
}

void checkTable(const Typed& typed, Request& request) {
  request.command = Request::Command::table;
  if (request.format == Format::ics) throw Refusal{"--format ics is for events, not tables"};
  request.stepDays = durationOption("--step", typed.step);
  // Julian Days near 2.4 million tell instants apart to some microseconds: a step must be longer.
  if (request.stepDays < 0.001 / 86400.0) {
    throw Refusal{"--step " + inQuotes(typed.step) +
                  " is shorter than a millisecond, too short to tell instants apart"};
  }
  if (!std::isfinite(typed.band)) throw Refusal{"--band is not a number of degrees"};
  request.band = typed.band;
  request.wide = typed.wide;
  if (typed.satellitesOption->count() > 0) request.shown = satellitesOption(typed.satellites);
  const auto limit = typed.allowLarge ? std::numeric_limits<std::int64_t>::max() / 2 : largestRun;
  const auto rows = astro::instantsThrough(request.from, request.to, request.stepDays, limit);
  if (!rows) {
    if (typed.allowLarge)
      throw Refusal{"--step " + inQuotes(typed.step) + " gives more rows than can be counted"};
    throw Refusal{
        "that is more than ten million rows; ask for them with --allow-large, or choose a longer --step"};
  }
  request.rows = *rows;
}

void describeChart(CLI::App& chart, Typed& typed) {
  describeRange(chart, typed, false);
  chart.add_option("--output", typed.output, "the file: .svg, .png or .pdf")->required();
  chart.add_option("--view", typed.view, "naked-eye, telescope (inverting) or mirror (a star diagonal)")
      ->check(CLI::IsMember({"naked-eye", "telescope", "mirror"}))
      ->capture_default_str();
  chart.add_option("--size", typed.size, "WIDTHxHEIGHT in pixels (points for svg and pdf)")
      ->capture_default_str();
  typed.siteOption = chart.add_option("--site", typed.site, "LAT,LON[,HEIGHT]: shade the observer's night");
  typed.timeZoneOption = chart.add_option("--time-zone", typed.timeZone, "day lines at the zone's midnights");
  chart.footer(
      "Time runs down the page, x (the satellites' east-west offset from Jupiter, in Jupiter radii) across "
      "it;\n"
      "the band in the middle is Jupiter's disk. A curve is dotted while the satellite is behind the disk or "
      "in\n"
      "Jupiter's shadow; a black mark is its shadow on the disk. With --site, the hours of the observer's "
      "night\n"
      "(the Sun below -6 degrees, Jupiter above 5) are shaded. At most a year on one page.");
}

void checkChart(const Typed& typed, Request& request) {
  namespace fs = std::filesystem;
  request.command = Request::Command::chart;
  auto& chart = request.chart;
  chart.from = request.from;
  chart.to = request.to;
  chart.theory = request.theory;
  chart.view = typed.view == "naked-eye" ? ChartView::nakedEye
               : typed.view == "mirror"  ? ChartView::mirror
                                         : ChartView::telescope;
  if (request.to - request.from > 366.0)
    throw Refusal{"a chart of more than a year cannot be read: choose --to sooner"};
  if (!(request.to > request.from)) throw Refusal{"--to must come after --from for a chart"};
  const auto times = typed.size.find('x');
  const auto width = number(std::string_view(typed.size).substr(0, times));
  const auto height =
      times == std::string::npos ? std::nullopt : number(std::string_view(typed.size).substr(times + 1));
  if (!width || !height || *width < 300 || *height < 300 || *width > 20000 || *height > 20000 ||
      *width != std::floor(*width) || *height != std::floor(*height)) {
    throw Refusal{"--size " + inQuotes(typed.size) + " is not WIDTHxHEIGHT, each 300 to 20000 pixels"};
  }
  chart.width = static_cast<int>(*width);
  chart.height = static_cast<int>(*height);
  const fs::path output(typed.output);
  const std::string extension = output.extension().string();
  if (extension != ".svg" && extension != ".png" && extension != ".pdf")
    throw Refusal{"--output " + inQuotes(typed.output) + " does not end in .svg, .png or .pdf"};
  const fs::path folder = output.has_parent_path() ? output.parent_path() : fs::path(".");
  std::error_code error;
  if (!fs::is_directory(folder, error) || ::access(folder.c_str(), W_OK) != 0 ||
      (fs::exists(output, error) &&
       (fs::is_directory(output, error) || ::access(output.c_str(), W_OK) != 0))) {
    throw Refusal{"--output " + inQuotes(typed.output) + " cannot be written there"};
  }
  chart.output = typed.output;
  if (typed.siteOption->count() > 0) chart.site = siteOption(typed.site);
  if (typed.timeZoneOption->count() > 0) {
    std::string why;
    if (!TimeZone::named(typed.timeZone, why))
      throw Refusal{"--time-zone " + inQuotes(typed.timeZone) + " " + why};
    chart.timeZone = typed.timeZone;
  }
}

void checkEvents(const Typed& typed, Request& request, double now) {
  request.command = Request::Command::events;
  request.search = {
      request.from, request.to, {phenomena::redSpotLongitude, true}, std::nullopt, request.theory};
  if (typed.redSpotOption->count() > 0) request.search.redSpot = redSpotOption(typed.redSpot);
  if (typed.driftOption->count() > 0 || typed.epochOption->count() > 0) {
    if (typed.redSpotOption->count() == 0)
      throw Refusal{"--red-spot-drift and --red-spot-epoch need --red-spot"};
    if (!std::isfinite(typed.redSpotDrift) || std::fabs(typed.redSpotDrift) > 360.0)
      throw Refusal{"--red-spot-drift is not a number of degrees a month"};
    request.search.redSpot.driftPerDay = typed.redSpotDrift / 30.44;
    request.search.redSpot.epoch = typed.epochOption->count() > 0
                                       ? instantOption("--red-spot-epoch", typed.redSpotEpoch, now)
                                       : request.from;
  }
  if (typed.siteOption->count() > 0) request.site = siteOption(typed.site);
  request.visibleOnly = typed.visible;
  request.search.mutual = typed.mutual;
  if (typed.mutual && request.theory == Theory::low) {
    throw Refusal{"--mutual needs the precise theory: the low one places the satellites thousands of km off"};
  }
  if (request.visibleOnly && !request.site) throw Refusal{"--visible needs --site: where the observer is"};
  if (!std::isfinite(typed.minAltitude) || !std::isfinite(typed.maxSunAltitude) ||
      std::fabs(typed.minAltitude) > 90.0 || std::fabs(typed.maxSunAltitude) > 90.0) {
    throw Refusal{"--min-altitude and --max-sun-altitude are degrees from -90 to 90"};
  }
  request.minAltitude = typed.minAltitude;
  request.maxSunAltitude = typed.maxSunAltitude;
  if (typed.timeZoneOption->count() > 0) {
    std::string why;
    if (!TimeZone::named(typed.timeZone, why))
      throw Refusal{"--time-zone " + inQuotes(typed.timeZone) + " " + why};
    request.timeZone = typed.timeZone;
  }
  if (typed.areaOption->count() > 0) request.search.area = areaOption(typed.area);
  if ((request.to - request.from) / scanStepDays > largestRun && !typed.allowLarge) {
    throw Refusal{"a search of more than about 19 years takes long; ask for it with --allow-large"};
  }
}

}  // namespace

std::variant<Request, Answer> readCommandLine(const std::vector<std::string>& arguments, double now) {
  CLI::App app{
      "Jupiter's central meridians, the Galilean satellites and their phenomena, as tables and event lists.\n"
      "Times are Universal Time. Instants: YYYY-MM-DD[THH:MM[:SS]], with Z or an offset from UT such as\n"
      "+02:00 if wished, or now, or today (0h UT); durations: 90s, 10m, 1.5h, 2d.",
      "jovian-almanac"};
  app.set_version_flag("--version", "jovian-almanac " JOVIAN_VERSION);
  app.require_subcommand(1);
  Typed typed;
  CLI::App* table = app.add_subcommand(
      "table", "One row for each step: the ephemeris, the satellites and their phenomena.");
  describeTable(*table, typed);
  table->allow_extras();
  Typed eventsTyped;
  CLI::App* events =
      app.add_subcommand("events", "Every phenomenon's start and end and every central-meridian passage.");
  describeEvents(*events, eventsTyped);
  events->allow_extras();
  Typed chartTyped;
  CLI::App* chart = app.add_subcommand(
      "chart",
      "The moons chart: each satellite's x against time running down the page, to print or to view.");
  describeChart(*chart, chartTyped);
  chart->allow_extras();

  std::vector<const char*> argv;
  argv.reserve(arguments.size());
  for (const auto& argument : arguments) argv.push_back(argument.c_str());
  try {
    try {
      app.parse(static_cast<int>(argv.size()), argv.data());
    } catch (const CLI::ParseError& error) {
      if (error.get_exit_code() == 0) {
        // --help or --version: CLI11 prints them through its own formatter.
        std::ostringstream out, err;
        app.exit(error, out, err);
        return Answer{0, out.str()};
      }
      if (!table->parsed() && !events->parsed() && !chart->parsed()) {
        if (arguments.size() > 1 && !arguments[1].empty() && arguments[1][0] != '-') {
          throw Refusal{inQuotes(arguments[1]) + " is not a command: table, events or chart"};
        }
        throw Refusal{"a command is needed: table, events or chart (see --help)"};
      }
      throw Refusal{error.what()};
    }

    // Arguments that belong to no option, named in the order they were typed.
    const CLI::App* command = table->parsed() ? table : events->parsed() ? events : chart;
    if (const auto extras = command->remaining(); !extras.empty()) {
      std::string named;
      for (const auto& extra : extras) {
        if (!named.empty()) named += ' ';
        named += inQuotes(extra);
      }
      throw Refusal{"not expected: " + named + " (see " + command->get_name() + " --help)"};
    }

    const Typed& given = table->parsed() ? typed : events->parsed() ? eventsTyped : chartTyped;
    Request request;
    request.from = instantOption("--from", given.from, now);
    request.to = lastInstant(given, request.from, now);
    request.format = formatNamed(given.format);
    request.theory = given.theory == "low" ? Theory::low : Theory::precise;
    if (request.theory == Theory::precise && (request.from < astro::precise::firstValidJulianDay ||
                                              request.to > astro::precise::lastValidJulianDay)) {
      throw Refusal{"the precise theory holds from 1900 to 2100: the range " + inQuotes(given.from) + " .. " +
                    inQuotes(given.to.empty() ? given.duration : given.to) +
                    " is outside it (--theory low reaches any date)"};
    }
    if (table->parsed()) {
      checkTable(given, request);
    } else if (events->parsed()) {
      checkEvents(given, request, now);
    } else {
      checkChart(given, request);
    }
    return request;
  } catch (const Refusal& refusal) {
    return Answer{exitBadInput, "jovian-almanac: " + refusal.message + "\n"};
  }
}

}  // namespace jovian::almanac
