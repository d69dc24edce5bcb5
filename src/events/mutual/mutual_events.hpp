#pragma once

#include <functional>
#include <vector>

#include "ephemeris/jupiter_system.hpp"
#include "events/search/event.hpp"

namespace jovian::events {

// How often the mutual events' search looks: every minute. Their contacts last minutes; a graze shorter
// than that is found by the least gap between looks.
inline constexpr double mutualScanStepDays = 1.0 / 1440.0;

// The mutual occultations and eclipses between `from` and `to` on the precise theory, three events each
// (start, maximum, end), in time order.
std::vector<Event> findMutualEvents(double from, double to);
// The same on the caches of a search of the same stretch (the same events, to the bit).
std::vector<Event> findMutualEvents(double from, double to, ephemeris::JupiterSystem& system);
// Of those, only the events some edge of which falls after the millisecond `after` (from J2000, as
// millisecondsOf counts) and up to `through`: the others are not worked out.
std::vector<Event> findMutualEventsTouching(double from, double to, long long after, long long through,
                                            ephemeris::JupiterSystem& system);

// The same over a long range, found a stretch at a time as far as they are asked for, so that a long
// search can print as it goes. An event lasting longer than overlapDays (none lasts hours) would be missed.
class MutualEventStream {
 public:
  // Stretches of `stretchDays` (a few days for a test of the stretches' boundaries), on the caches of
  // `system` (shared with the search it is merged into).
  MutualEventStream(double from, double to, ephemeris::JupiterSystem& system, double stretchDays = 60.0);
  // Hands `sink`, in time order, every event at or before `julianDay` it has not handed on before, until
  // the sink gives false; gives what the sink last gave.
  bool passOnThrough(double julianDay, const std::function<bool(const Event&)>& sink);
  // Every event beginning before this instant has been looked for.
  double searchedTo() const { return searchedTo_; }
  static constexpr double overlapDays = 1.0;

 private:
  double from_, to_, stretchDays_;
  ephemeris::JupiterSystem& system_;
  double searchedTo_;  // every event beginning before this is known
  std::vector<Event> pending_;
};

}  // namespace jovian::events
