#pragma once

#include <functional>
#include <vector>

#include "ephemeris/jupiter_system.hpp"
#include "events/search/event.hpp"
#include "events/search/event_search.hpp"

namespace jovian::events {

// Every start and end of each satellite's transit, shadow transit, occultation and eclipse, and every
// central-meridian passage of the Red Spot and of the area, between `from` and `to`, each to the
// millisecond (the same whichever instant the search began at). `sink` hears them in time order, each
// as soon as every earlier one is known, so that a long search prints as it goes, and ends the search by
// giving false; `progress` hears the fraction done.
void findEvents(const EventSearch& search, const std::function<bool(const Event&)>& sink,
                const std::function<void(double)>& progress = {});
// The same, gathered in a list.
std::vector<Event> findEvents(const EventSearch& search);

// The events of the whole search whose instants (in milliseconds) fall after `after` and up to `through`,
// in its order: each stretch is searched beyond its ends (within the search's range: some hours, and a day
// for the mutual events, each found whole), so that what happens at a boundary is seen by both stretches,
// refined to the same millisecond by both and kept by the one it falls in. The events of consecutive
// stretches, one after another, are those of the whole search, to the bit; stretches can so be searched at
// once on several threads. An infinite `after` or `through` leaves that end to the search's range.
void findEventsInStretch(const EventSearch& search, double after, double through,
                         const std::function<bool(const Event&)>& sink);

}  // namespace jovian::events
