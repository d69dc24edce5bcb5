// The event list: the satellites' phenomena and the features' passages of the search, with the mutual
// events merged in time order when they are asked for.

#include "events/mutual/event_list.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "events/mutual/mutual_events.hpp"
#include "events/search/search.hpp"

namespace jovian::events {

void findEvents(const EventSearch& search, const std::function<bool(const Event&)>& sink,
                const std::function<void(double)>& progress) {
  if (!(search.to >= search.from)) return;
  ephemeris::JupiterSystem system(satellitesOf(search.theory));
  if (!search.mutual) {
    findSatelliteEvents(search, system, sink, progress);
    return;
  }
  // The mutual events are merged into the stream of the others, in time order, each stretch found as
  // the others' search reaches it.
  MutualEventStream mutual(search.from, search.to, system);
  bool going = true;
  findSatelliteEvents(
      search, system,
      [&](const Event& event) { return going = mutual.passOnThrough(event.julianDay, sink) && sink(event); },
      progress);
  if (going) mutual.passOnThrough(search.to, sink);
}

void findEventsInStretch(const EventSearch& search, double after, double through,
                         const std::function<bool(const Event&)>& sink) {
  // The mutual events are looked for a day beyond the stretch (each found whole, from its first contact),
  // the others some hours beyond (many looks of every satellite).
  constexpr double mutualMargin = MutualEventStream::overlapDays, margin = 0.125;
  EventSearch around = search;
  around.from = std::max(search.from, after - margin);
  around.to = std::min(search.to, through + margin);
  around.mutual = false;
  const long long first =
      std::isfinite(after) ? millisecondsOf(after) : std::numeric_limits<long long>::min();
  const long long last =
      std::isfinite(through) ? millisecondsOf(through) : std::numeric_limits<long long>::max();
  ephemeris::JupiterSystem system(satellitesOf(search.theory));  // the stretch's caches, for both searches
  std::vector<Event> mutual;
  if (search.mutual) {
    for (const Event& e :
         findMutualEventsTouching(std::max(search.from, after - mutualMargin),
                                  std::min(search.to, through + mutualMargin), first, last, system)) {
      const long long at = millisecondsOf(e.julianDay);
      if (at > first && at <= last) mutual.push_back(e);
    }
  }
  std::size_t next = 0;
  bool going = true;
  const auto passOnMutualThrough = [&](double julianDay) {
    while (going && next < mutual.size() && mutual[next].julianDay <= julianDay) going = sink(mutual[next++]);
    return going;
  };
  findSatelliteEvents(around, system,
                      [&](const Event& event) {
                        const long long at = millisecondsOf(event.julianDay);
                        if (at <= first) return true;
                        if (at > last) return false;  // the rest lie beyond the stretch too
                        return passOnMutualThrough(event.julianDay) && (going = sink(event));
                      },
                      {});
  if (going) passOnMutualThrough(std::numeric_limits<double>::infinity());
}

std::vector<Event> findEvents(const EventSearch& search) {
  std::vector<Event> events;
  findEvents(search, [&](const Event& event) {
    events.push_back(event);
    return true;
  });
  return events;
}

}  // namespace jovian::events
