#include "events/planning/night_plan.hpp"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

#include "ephemeris/constants.hpp"
#include "ephemeris/rotation.hpp"
#include "events/mutual/event_list.hpp"
#include "events/search/event_search.hpp"
#include "events/search/search.hpp"

namespace jovian::events {

NightPlanner::NightPlanner(const PlanSettings& settings)
    : settings_(settings),
      sky_(settings.site),
      source_(settings.theory),
      system_(satellitesOf(settings.theory)) {}

NightPlan NightPlanner::plan(double from, double to) {
  const NightSpan night{from, to};
  return std::move(plan(std::span<const NightSpan>(&night, 1)).front());
}

std::vector<NightPlan> NightPlanner::plan(std::span<const NightSpan> nights) {
  std::vector<NightPlan> plans;
  plans.reserve(nights.size());
  for (const NightSpan& night : nights) plans.push_back(planWithoutHighlights(night.from, night.to));
  // The highlights looked for once from the first window to the last, each window given those that
  // overlap it: a search a night would look at the margins of every one.
  std::optional<double> first, last;
  for (const NightPlan& p : plans) {
    if (!p.night.window) continue;
    if (!first) first = p.night.window->start;
    last = p.night.window->end;
  }
  if (!first) return plans;
  HighlightSearch search;
  search.from = *first;
  search.to = *last;
  search.redSpot = settings_.redSpot;
  search.theory = settings_.theory;
  const std::vector<Highlight> found = findHighlights(search);
  for (NightPlan& p : plans) {
    if (!p.night.window) continue;
    const ObservingWindow& w = *p.night.window;
    std::copy_if(found.begin(), found.end(), std::back_inserter(p.highlights), [&](const Highlight& h) {
      return overlaps({h.start, h.end}, {w.start, w.end});
    });
  }
  return plans;
}

NightPlan NightPlanner::planWithoutHighlights(double from, double to) {
  NightPlan plan;
  plan.from = from;
  plan.to = to;
  plan.night = nightWindowOf(sky_, from, to, settings_.limits);
  if (!plan.night.window) return plan;
  const ObservingWindow& window = *plan.night.window;
  plan.appearance = ephemeris::appearanceOf(system_.frameAt(window.best));
  const Sky atStart = source_.at(window.start, 0.0), atEnd = source_.at(window.end, 0.0);
  plan.meridianSystemIStart = atStart.meridianSystemI;
  plan.meridianSystemIEnd = atEnd.meridianSystemI;
  plan.meridianSystemIIStart = atStart.meridianSystemII;
  plan.meridianSystemIIEnd = atEnd.meridianSystemII;
  plan.systemIITurnedDegrees = (window.end - window.start) * ephemeris::systemIIDegreesPerDay;
  EventSearch search{window.start, window.end, settings_.redSpot, settings_.area, settings_.theory};
  plan.events = findEvents(search);
  if (settings_.optics)
    plan.capture = captureLimitsOf(*settings_.optics, plan.appearance.disk.equatorialDiameterArcsec);
  if (settings_.slotDays) {
    const double slot = *settings_.slotDays;
    plan.slots =
        slotsOf(window, plan.capture ? std::min(slot, plan.capture->captureSeconds / ephemeris::secondsPerDay)
                                     : slot);
  }
  return plan;
}

// Slots begin on whole multiples of their length counted from midnight UT (every 5 minutes: at 23:10,
// 23:15, ...), from the first in the window, each while its capture ends in the window. Counted in whole
// milliseconds, so that a night's hundreds of slots do not drift.
std::vector<CaptureSlot> NightPlanner::slotsOf(const ObservingWindow& window, double captureDays) {
  const long long slot = std::max(1LL, std::llround(*settings_.slotDays * millisecondsPerDay));
  const long long capture = std::llround(captureDays * millisecondsPerDay);
  const long long start = millisecondsOf(window.start), end = millisecondsOf(window.end);
  const long long midnight = millisecondsOf(std::floor(window.start - 0.5) + 0.5);
  long long at = midnight + (start - midnight + slot - 1) / slot * slot;
  std::vector<CaptureSlot> slots;
  for (; at + capture <= end; at += slot) {
    const double middle = julianDayOfMilliseconds(at + capture / 2);
    const Sky sky = source_.at(middle, 0.0);
    slots.push_back({julianDayOfMilliseconds(at), middle, sky.meridianSystemI, sky.meridianSystemII,
                     sky.meridianSystemIII});
  }
  return slots;
}

double meanSolarNoonAtOrBefore(double julianDay, double longitude) {
  // Julian Days begin at noon UT; the site's mean solar time runs ahead of UT by its longitude.
  const double ahead = longitude / 360.0;
  return std::floor(julianDay + ahead) - ahead;
}

}  // namespace jovian::events
