#include <algorithm>
#include <cmath>
#include <iterator>

#include "almanac/cli/request_checks.hpp"
#include "almanac/highlights/highlight_notation.hpp"
#include "almanac/highlights/highlights_command.hpp"
#include "almanac/messages/refusal.hpp"

namespace jovian::almanac {

namespace {

// Farther apart than this two satellites are not close: such a pair's windows would last for days and be
// no rarity at all.
constexpr double widestCloseArcsec = 60.0;

// --only: the kinds of highlight kept, as their names (shadows, noSatellites, ...).
std::vector<events::HighlightKind> kindsOf(const std::string& text) {
  std::vector<std::string> names;
  std::string listed;
  for (const events::HighlightKind kind : events::highlightKinds) {
    names.emplace_back(highlightNotationOf(kind).name);
    listed += (listed.empty() ? "" : ", ") + names.back();
  }
  const std::vector<bool> named = readNames("--only", text, names, "a kind of highlight: " + listed);
  std::vector<events::HighlightKind> kinds;
  for (std::size_t i = 0; i < named.size(); ++i) {
    if (named[i]) kinds.push_back(events::highlightKinds[i]);
  }
  return kinds;
}

// --min-drop and --close, the deep mutual events' and the close pairs' numbers.
void checkMutualPlaces(const TypedOptions& typed, Request& request) {
  events::HighlightSearch& search = request.highlights;
  const double perCent = readNumber("--min-drop", typed.minDrop);
  if (!(perCent > 0.0) || perCent > 100.0) throw Refusal("--min-drop is a per cent above 0, up to 100");
  search.minDrop = perCent / 100.0;
  search.closeArcsec = readNumber("--close", typed.close);
  if (!(search.closeArcsec > 0.0) || search.closeArcsec > widestCloseArcsec)
    throw Refusal("--close is a number of arcseconds above 0, up to 60");
  if (events::isPrecise(request.theory)) return;
  if (typed.minDropOption->count() > 0 || typed.closeOption->count() > 0) {
    throw Refusal(std::string(typed.minDropOption->count() > 0 ? "--min-drop" : "--close") +
                  " is about the satellites' mutual places, which need the precise theory");
  }
  const bool asked = typed.onlyOption->count() > 0 &&
                     std::any_of(search.kinds.begin(), search.kinds.end(), events::needsMutualPlaces);
  if (asked) throw Refusal("--only deepMutual and closePair need the precise theory");
  std::erase_if(search.kinds, events::needsMutualPlaces);
}

// --rarer-than: a duration (or years, 1.5y), at least a day: no kind of window comes more often than every
// two days, and a shorter one is a unit mistaken (6m is six minutes, not months).
double rarerThanDaysOf(const std::string& text) {
  constexpr double daysPerYear = 365.25;
  double days = 0.0;
  if (text.size() >= 2 && text.back() == 'y') {
    try {
      days = readNumber("--rarer-than", text.substr(0, text.size() - 1)) * daysPerYear;
    } catch (const Refusal&) {
      throw Refusal("--rarer-than " + inQuotes(text) + " is not a duration such as 30d or 1.5y");
    }
  } else {
    days = readDuration("--rarer-than", text);
  }
  if (!(days >= 1.0) || !std::isfinite(days)) {
    throw Refusal("--rarer-than " + inQuotes(text) +
                  " is less than a day, and every window is rarer than that (the commonest come every two "
                  "days): give days or years, as 30d or 1.5y");
  }
  return days;
}

}  // namespace

void checkHighlights(const TypedOptions& typed, Request& request, double now) {
  request.command = Request::Command::highlights;
  request.search = {
      request.from, request.to, {phenomena::redSpotLongitude, true}, std::nullopt, request.theory};
  checkRedSpot(typed, request, now);
  if (typed.siteOption->count() > 0) request.site = readSite(typed.site);
  checkObserver(typed, request);
  events::HighlightSearch& search = request.highlights;
  if (typed.onlyOption->count() > 0) search.kinds = kindsOf(typed.only);
  if (typed.satellitesOption->count() > 0) {
    const PerSatellite<bool> listed = readSatellites(typed.satellites);
    search.satellites = {};
    for (const int k : satelliteNumbers) {
      if (listed[k]) search.satellites.add(k);
    }
  }
  checkMutualPlaces(typed, request);
  request.byRarity = typed.sort == "rarity";
  if (typed.rarerThanOption->count() > 0) request.rarerThanDays = rarerThanDaysOf(typed.rarerThan);
  checkCalendarRange(request);
  checkSearchLength(typed, request);
  search.from = request.from;
  search.to = request.to;
  search.redSpot = request.search.redSpot;
  search.theory = request.theory;
  search.site = request.site;
  search.limits = request.limits;
}

}  // namespace jovian::almanac
