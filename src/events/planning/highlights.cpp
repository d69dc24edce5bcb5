// The highlights of a stretch: its phenomena, Red Spot passages, mutual events and close approaches found
// by the event search, made into windows by their intervals, and each window given its details.

#include "events/planning/highlights.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

#include "ephemeris/time_scales.hpp"
#include "events/mutual/event_list.hpp"
#include "events/mutual/light_minima.hpp"
#include "events/planning/close_pairs.hpp"
#include "events/planning/highlight_sweep.hpp"
#include "events/planning/observing_window.hpp"
#include "events/planning/passage_span.hpp"
#include "events/search/event_search.hpp"
#include "events/search/search.hpp"

namespace jovian::events {

namespace {

// The least separation of a close pair is found to a second: it changes slowly there.
constexpr double leastSeparationWidthDays = 1.0 / 86400.0;

// What a span's search finds: the conditions' toggles, and each mutual event's deepest maximum.
struct Found {
  std::vector<Toggle> toggles;
  std::vector<Event> mutualMaxima;
};

// A mutual event's maximum, or the deeper of two of the same event.
void addMaximum(std::vector<Event>& maxima, const Event& maximum) {
  const auto same = [&](const Event& e) {
    return e.satellite == maximum.satellite && e.by == maximum.by && e.kind == maximum.kind &&
           e.contactsFrom == maximum.contactsFrom;
  };
  const auto found = std::find_if(maxima.rbegin(), maxima.rend(), same);
  if (found == maxima.rend()) {
    maxima.push_back(maximum);
  } else {
    *found = deeperOf(*found, maximum);
  }
}

Found conditionsOf(const HighlightSearch& search, double from, double to) {
  const bool precise = isPrecise(search.theory);
  EventSearch events{from, to, search.redSpot, std::nullopt, search.theory};
  events.mutual =
      precise && (search.wants(HighlightKind::deepMutual) || search.wants(HighlightKind::closePair));
  events.passages = search.wants(HighlightKind::redSpotAndShadow);
  Found found;
  findEvents(events, [&](const Event& e) {
    if (e.edge == Edge::passage) {
      found.toggles.push_back({e.julianDay - passageHalfWindowDays, redSpotNearMeridian, true});
      found.toggles.push_back({e.julianDay + passageHalfWindowDays, redSpotNearMeridian, false});
    } else if (isMutual(e.kind)) {
      if (e.edge == Edge::maximum) addMaximum(found.mutualMaxima, e);
    } else {
      found.toggles.push_back({e.julianDay, phenomenonCondition(e.satellite, e.kind), e.edge == Edge::start});
    }
    return true;
  });
  if (precise && search.wants(HighlightKind::closePair)) {
    for (const CloseCrossing& c :
         findCloseCrossings(from, to, search.closeArcsec, satellitesOf(search.theory)))
      found.toggles.push_back({c.julianDay, closePairCondition(c.pair), c.entering});
  }
  return found;
}

// The windows of a span: those the conditions make, the deep mutual events that can be seen, and no
// close approach in which the pair has a mutual event.
std::vector<Window> windowsOfSpan(const HighlightSearch& search, const Found& found, double from, double to) {
  std::vector<Window> windows = windowsOf(found.toggles, from, to, search.kinds);
  const auto duringMutualEvent = [&](const Window& w) {
    return w.kind == HighlightKind::closePair &&
           std::any_of(found.mutualMaxima.begin(), found.mutualMaxima.end(), [&](const Event& m) {
             return w.members == SatelliteSet::of({m.satellite, m.by}) &&
                    overlaps({m.contactsFrom, m.contactsTo}, {w.start, w.end});
           });
  };
  windows.erase(std::remove_if(windows.begin(), windows.end(), duringMutualEvent), windows.end());
  if (search.wants(HighlightKind::deepMutual)) {
    for (const Event& m : found.mutualMaxima) {
      if (1.0 - m.leastLightFraction >= search.minDrop && m.observable())
        windows.push_back(
            {HighlightKind::deepMutual, SatelliteSet::of({m.satellite, m.by}), m.contactsFrom, m.contactsTo});
    }
  }
  std::stable_sort(windows.begin(), windows.end(), [](const Window& a, const Window& b) {
    return std::tie(a.start, a.kind, a.members) < std::tie(b.start, b.kind, b.members);
  });
  return windows;
}

// What a window's details take: the sky at an instant, the frames of the precise theory, the site's sky.
class Details {
 public:
  Details(const HighlightSearch& search, const Found& found)
      : search_(search), found_(found), sky_(search.theory), system_(satellitesOf(search.theory)) {
    if (search.site) site_.emplace(*search.site);
  }
  Highlight of(const Window& w) {
    Highlight h;
    h.kind = w.kind;
    h.start = w.start;
    h.end = w.end;
    h.members = w.members;
    if (w.kind == HighlightKind::transitWithShadow) h.separationArcsec = fromItsShadow(w);
    if (w.kind == HighlightKind::closePair) h.separationArcsec = leastSeparation(w);
    if (w.kind == HighlightKind::deepMutual) h.mutual = mutualEventOf(w);
    h.rarityYears = highlightRarityYears(w.kind, w.members);
    if (site_) {
      // The part that can be seen (the longer, were it cut in two), as a passage's is reckoned.
      const auto spans = observableSpans(*site_, w.start, w.end, search_.limits);
      const auto longest = longestOf(spans);
      h.seen = HighlightSeen{site_->altitudesAt(h.middle()).jupiter, std::nullopt, std::nullopt};
      if (longest) h.seen->visibleFrom = longest->start, h.seen->visibleTo = longest->end;
    }
    return h;
  }

 private:
  std::optional<double> fromItsShadow(const Window& w) {
    int k = 1;
    while (!w.members.contains(k)) ++k;
    return shadowSeparationArcsec(sky_.at(0.5 * (w.start + w.end), 0.0), k);
  }
  double leastSeparation(const Window& w) {
    const auto pair = std::find_if(satellitePairs.begin(), satellitePairs.end(), [&](const SatellitePair& p) {
      return w.members == SatelliteSet::of({p.first, p.second});
    });
    const auto separation = [&](double t) {
      return pairSeparationArcsec(system_.frameAt(t), pair->first, pair->second);
    };
    return separation(minimumBetween(separation, w.start, w.end, leastSeparationWidthDays));
  }
  Event mutualEventOf(const Window& w) const {
    return *std::find_if(found_.mutualMaxima.begin(), found_.mutualMaxima.end(), [&](const Event& m) {
      return m.contactsFrom == w.start && w.members == SatelliteSet::of({m.satellite, m.by});
    });
  }

  const HighlightSearch& search_;
  const Found& found_;
  SkySource sky_;
  ephemeris::JupiterSystem system_;
  std::optional<ephemeris::SiteSky> site_;
};

}  // namespace

bool HighlightSearch::wants(HighlightKind kind) const {
  return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

bool HighlightSearch::isAbout(HighlightKind kind, SatelliteSet members) const {
  const bool allFour = kind == HighlightKind::noSatellites || kind == HighlightKind::oneSatellite;
  return (allFour ? SatelliteSet(0xFu) : members).meets(satellites);
}

void findHighlightsInStretch(const HighlightSearch& search, double after, double through,
                             const std::function<bool(const Highlight&)>& sink) {
  if (!(search.to >= search.from)) return;
  const bool precise = isPrecise(search.theory);
  const double earliest = precise ? ephemeris::firstValidJulianDay : -std::numeric_limits<double>::infinity();
  const double latest = precise ? ephemeris::lastValidJulianDay : std::numeric_limits<double>::infinity();
  double from = std::max(earliest, std::max(search.from, after) - highlightMarginDays);
  double to = std::min(latest, std::min(search.to, through) + highlightMarginDays);
  if (!(to >= from)) return;
  const long long first =
      std::isfinite(after) ? millisecondsOf(after) : std::numeric_limits<long long>::min();
  const long long last =
      std::isfinite(through) ? millisecondsOf(through) : std::numeric_limits<long long>::max();
  // Whether a window is the stretch's: it begins in the stretch and overlaps the range.
  const auto ours = [&](const Window& w) {
    const long long at = millisecondsOf(w.start);
    return at > first && at <= last && overlaps({w.start, w.end}, {search.from, search.to});
  };
  // A window that the span cuts and may be the stretch's (a close pair can keep close for days near
  // Jupiter's conjunction with the Sun): the span is widened until none is, within the theory's years.
  Found found;
  std::vector<Window> windows;
  for (;;) {
    found = conditionsOf(search, from, to);
    windows = windowsOfSpan(search, found, from, to);
    const bool widerBefore = !std::isfinite(after) && from > earliest &&
                             std::any_of(windows.begin(), windows.end(), [&](const Window& w) {
                               return w.cutAtStart && w.end >= search.from;
                             });
    const bool widerAfter = to < latest && std::any_of(windows.begin(), windows.end(), [&](const Window& w) {
                              return w.cutAtEnd && !w.cutAtStart && ours(w);
                            });
    if (!widerBefore && !widerAfter) break;
    if (widerBefore) from = std::max(earliest, from - highlightMarginDays);
    if (widerAfter) to = std::min(latest, to + highlightMarginDays);
  }
  Details details(search, found);
  for (const Window& w : windows) {
    if (w.cutAtStart || w.cutAtEnd || !ours(w)) continue;  // what the theory's years cut is left out
    if (!search.isAbout(w.kind, w.members)) continue;
    if (!sink(details.of(w))) return;
  }
}

std::vector<Highlight> findHighlights(const HighlightSearch& search) {
  std::vector<Highlight> highlights;
  constexpr double open = std::numeric_limits<double>::infinity();
  findHighlightsInStretch(search, -open, open, [&](const Highlight& h) {
    highlights.push_back(h);
    return true;
  });
  return highlights;
}

}  // namespace jovian::events
