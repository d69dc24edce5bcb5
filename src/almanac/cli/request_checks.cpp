#include "almanac/cli/request_checks.hpp"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>

#include "almanac/cli/value_readers.hpp"
#include "almanac/files/folders.hpp"
#include "almanac/files/red_spot_file.hpp"
#include "almanac/format/calendar_entries.hpp"
#include "almanac/messages/refusal.hpp"
#include "almanac/time/iso_time.hpp"
#include "almanac/time/local_time.hpp"
#include "astro/time_steps.hpp"
#include "events/planning/red_spot.hpp"

namespace jovian::almanac {

namespace {

// The Red Spot as given, as measured (the precise theory's default), or at the window program's mark (the
// low theory's default, so that it decides as the window does).
RedSpotChoice redSpotOf(const TypedOptions& typed, const Request& request, double now,
                        std::vector<std::string>* notes) {
  using Source = RedSpotChoice::Source;
  RedSpotChoice choice;
  const bool given = typed.redSpotOption->count() > 0;
  if ((typed.driftOption->count() > 0 || typed.epochOption->count() > 0) && !given)
    throw Refusal("--red-spot-drift and --red-spot-epoch need --red-spot");
  if (given) {
    choice.source = Source::given;
    choice.feature = readRedSpot(typed.redSpot);
    const double drift = readNumber("--red-spot-drift", typed.redSpotDrift);
    if (std::fabs(drift) > 360.0) throw Refusal("--red-spot-drift is not a number of degrees a month");
    choice.feature.driftPerDay = drift / events::daysPerMonth;
    choice.epochGiven = typed.epochOption->count() > 0;
    choice.feature.epoch =
        choice.epochGiven
            ? readInstant("--red-spot-epoch", typed.redSpotEpoch,
                          InstantContext(now, request.timeZone ? &*request.timeZone : nullptr, notes))
            : request.from;
  } else if (events::isPrecise(request.theory) || typed.redSpotFileOption->count() > 0) {
    // The measured spot: the almanac's table and the observer's file (named, or the default if it is there).
    const bool named = typed.redSpotFileOption->count() > 0;
    if (named && typed.redSpotFile.empty()) throw Refusal("--red-spot-file \"\" names no file");
    const std::string file = named ? typed.redSpotFile : defaultRedSpotFile();
    choice.source = Source::measured;
    choice.track.emplace(file.empty() ? std::vector<events::RedSpotMeasurement>{}
                                      : readRedSpotFile(file, now, !named));
    choice.feature = choice.track->feature();
  }
  return choice;
}

}  // namespace

void checkOutputFile(const std::string& output) {
  namespace fs = std::filesystem;
  const fs::path path(output);
  const std::string extension = path.extension().string();
  if (extension != ".svg" && extension != ".png" && extension != ".pdf")
    throw Refusal("--output " + inQuotes(output) + " does not end in .svg, .png or .pdf");
  const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
  std::error_code error;
  if (!fs::is_directory(folder, error) || ::access(folder.c_str(), W_OK) != 0 ||
      (fs::exists(path, error) && (fs::is_directory(path, error) || ::access(path.c_str(), W_OK) != 0))) {
    throw Refusal("--output " + inQuotes(output) + " cannot be written there");
  }
}

void checkRedSpot(const TypedOptions& typed, Request& request, double now) {
  request.redSpot = redSpotOf(typed, request, now, &request.notes);
  request.search.redSpot = request.redSpot.feature;
}

ephemeris::DarkSkyLimits nightOf(const TypedOptions& typed) {
  const double jupiter = readNumber("--min-altitude", typed.minAltitude);
  const double sun = readNumber("--max-sun-altitude", typed.maxSunAltitude);
  if (std::fabs(jupiter) > 90.0 || std::fabs(sun) > 90.0)
    throw Refusal("--min-altitude and --max-sun-altitude are degrees from -90 to 90");
  return {jupiter, sun};
}

void checkCalendarRange(const Request& request) {
  // A calendar file counts days in the Gregorian calendar, and holds the phenomena the range cuts whole;
  // the library that writes it writes no year after 3000.
  constexpr double firstDayOf3001 = 2817152.5;
  if (request.format == Format::ics && (request.from - calendarMarginDays < gregorianCalendarJulianDay ||
                                        request.to + calendarMarginDays >= firstDayOf3001)) {
    throw Refusal(
        "--format ics is for dates from 1582-10-16 to 3000-12-31: a calendar counts in the "
        "Gregorian calendar (the almanac's dates before 1582-10-15 are Julian), and no later year "
        "can be written in one here");
  }
}

void checkSearchLength(const TypedOptions& typed, const Request& request) {
  if ((request.to - request.from) / events::lowPrecisionScanStepDays > largestRun && !typed.allowLarge)
    throw Refusal("a search of more than about 19 years takes long; ask for it with --allow-large");
}

void checkObserver(const TypedOptions& typed, Request& request) {
  request.visibleOnly = typed.visible;
  if (request.visibleOnly && !request.site) throw Refusal("--visible needs --site: where the observer is");
  request.limits = nightOf(typed);
}

double lastInstantOf(const TypedOptions& typed, double from, const InstantContext& context) {
  if (typed.forOption->count() > 0) return from + readDuration("--for", typed.duration);
  if (typed.toOption->count() == 0) {
    if (typed.from == "tonight") return context.zone ? context.zone->localNoonOf(from + 1.0) : from + 1.0;
    throw Refusal("--to or --for is needed: where the range ends");
  }
  const double to = readInstant("--to", typed.to, context);
  if (to < from) throw Refusal("--to " + inQuotes(typed.to) + " is before --from " + inQuotes(typed.from));
  return to;
}

}  // namespace jovian::almanac
