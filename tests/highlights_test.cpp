// The highlights: windows made of the phenomena's intervals, against the lists others published, the
// stretches that make a long search, and the separations against places worked another way.

#include "events/planning/highlights.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "astro/calendar.hpp"
#include "ephemeris/jupiter_system.hpp"
#include "events/mutual/mutual_events.hpp"
#include "events/planning/close_pairs.hpp"
#include "events/planning/highlight_sweep.hpp"
#include "events/planning/red_spot.hpp"
#include "events/search/event_search.hpp"
#include "events/search/sky.hpp"
#include "support/published_highlights.hpp"
#include "support/reference_data.hpp"

namespace jovian::events {
namespace {

constexpr double minute = 1.0 / 1440.0;

// --- Windows from the conditions' intervals ----------------------------------------------------------

// A condition holding from `on` to `off` (either may be left out: before or after the span).
struct Held {
  std::size_t condition;
  double on, off;
};

std::vector<Toggle> togglesOf(const std::vector<Held>& held) {
  std::vector<Toggle> toggles;
  for (const Held& h : held) {
    if (std::isfinite(h.on)) toggles.push_back({h.on, h.condition, true});
    if (std::isfinite(h.off)) toggles.push_back({h.off, h.condition, false});
  }
  return toggles;
}

constexpr double before = -std::numeric_limits<double>::infinity();
constexpr double after = std::numeric_limits<double>::infinity();

std::size_t shadowOf(int k) {
  return phenomenonCondition(k, EventKind::shadow);
}

TEST(HighlightWindows, AreTheLongestStretchesOfTheSameMembers) {
  struct Case {
    const char* what;
    std::vector<Held> held;
    std::vector<HighlightKind> kinds;
    std::vector<Window> windows;
  };
  using K = HighlightKind;
  const std::size_t ioTransit = phenomenonCondition(1, EventKind::transit),
                    europaOccultation = phenomenonCondition(2, EventKind::occultation),
                    ganymedeEclipse = phenomenonCondition(3, EventKind::eclipse),
                    ganymedeOccultation = phenomenonCondition(3, EventKind::occultation),
                    callistoTransit = phenomenonCondition(4, EventKind::transit),
                    ioOccultation = phenomenonCondition(1, EventKind::occultation);
  const Case cases[] = {
      {"a triple between two doubles is a window of its own",
       {{shadowOf(1), 1, 5}, {shadowOf(4), 2, 6}, {shadowOf(2), 4, 7}},
       {K::shadows},
       {{K::shadows, SatelliteSet::of({1, 4}), 2, 4},
        {K::shadows, SatelliteSet::of({1, 2, 4}), 4, 5},
        {K::shadows, SatelliteSet::of({2, 4}), 5, 6}}},
      {"shadows that only touch make none", {{shadowOf(1), 1, 2}, {shadowOf(2), 2, 3}}, {K::shadows}, {}},
      {"hidden in turn by transit, occultation and eclipse (which runs on into an occultation)",
       {{ioTransit, 1, 5},
        {europaOccultation, 2, 6},
        {ganymedeEclipse, 3, 7},
        {ganymedeOccultation, 6.5, 8},
        {callistoTransit, 4, 4.5}},
       {K::noSatellites, K::oneSatellite},
       {{K::oneSatellite, SatelliteSet::of({1, 2, 3}), 3, 4},
        {K::noSatellites, SatelliteSet::of({1, 2, 3, 4}), 4, 4.5},
        {K::oneSatellite, SatelliteSet::of({1, 2, 3}), 4.5, 5}}},
      {"the Red Spot near the meridian with a shadow, and a transit with its own shadow",
       {{redSpotNearMeridian, 1, 3}, {shadowOf(1), 2, 5}, {ioTransit, 2.5, 6}},
       {K::redSpotAndShadow, K::transitWithShadow},
       {{K::redSpotAndShadow, SatelliteSet::of({1}), 2, 3},
        {K::transitWithShadow, SatelliteSet::of({1}), 2.5, 5}}},
      {"a close pair is not one while a satellite is behind the disk",
       {{closePairCondition(0), 1, 5}, {ioOccultation, 2, 3}},
       {K::closePair},
       {{K::closePair, SatelliteSet::of({1, 2}), 1, 2}, {K::closePair, SatelliteSet::of({1, 2}), 3, 5}}},
      {"only the kinds asked for",
       {{redSpotNearMeridian, 1, 3}, {shadowOf(1), 2, 5}, {ioTransit, 2.5, 6}},
       {K::transitWithShadow},
       {{K::transitWithShadow, SatelliteSet::of({1}), 2.5, 5}}},
      {"what holds at the span's start or end is cut there",
       {{shadowOf(1), before, 2}, {shadowOf(4), before, 3}, {shadowOf(2), 8, after}, {shadowOf(3), 9, after}},
       {K::shadows},
       {{K::shadows, SatelliteSet::of({1, 4}), 0, 2, true, false},
        {K::shadows, SatelliteSet::of({2, 3}), 9, 10, false, true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto windows = windowsOf(togglesOf(c.held), 0.0, 10.0, c.kinds);
    ASSERT_EQ(windows.size(), c.windows.size());
    for (std::size_t i = 0; i < windows.size(); ++i) {
      EXPECT_EQ(windows[i].kind, c.windows[i].kind) << i;
      EXPECT_EQ(windows[i].members, c.windows[i].members) << i;
      EXPECT_EQ(windows[i].start, c.windows[i].start) << i;
      EXPECT_EQ(windows[i].end, c.windows[i].end) << i;
      EXPECT_EQ(windows[i].cutAtStart, c.windows[i].cutAtStart) << i;
      EXPECT_EQ(windows[i].cutAtEnd, c.windows[i].cutAtEnd) << i;
    }
  }
}

// --- Against the lists others published ------------------------------------------------------------

HighlightSearch searchOf(double from, double to, std::vector<HighlightKind> kinds) {
  HighlightSearch search;
  search.from = from;
  search.to = to;
  search.redSpot = measuredRedSpot();
  search.kinds = std::move(kinds);
  return search;
}

double medianOf(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0.0 : values[values.size() / 2];
}

// Every triple shadow transit of 1900-2100 in Meeus's list, its middle printed to the minute in TD.
// Measured: all 32 found with the same three satellites, their middles a median 0.4 and at most 3.6
// minutes from the list's (the theories place the slow shadows a little apart); the search over the
// whole two centuries (tests/tools/highlights_report) finds no other.
TEST(Highlights, EveryPublishedTripleShadowTransitIsFoundNearItsMiddle) {
  const auto published = testing::publishedTripleShadows();
  ASSERT_EQ(published.size(), 32u);
  std::vector<double> offsets;
  for (const auto& p : published) {
    SCOPED_TRACE(p.date);
    double best = 1e9;
    for (const Highlight& h :
         findHighlights(searchOf(p.middle - 0.25, p.middle + 0.25, {HighlightKind::shadows}))) {
      if (h.count() == 3 && h.members == p.members && std::fabs(h.middle() - p.middle) < std::fabs(best))
        best = h.middle() - p.middle;
    }
    EXPECT_LT(std::fabs(best), 4 * minute);
    offsets.push_back(std::fabs(best) / minute);
  }
  EXPECT_LT(medianOf(offsets), 1.0);
}

// Every window of 1900-2100 with no satellite in view in Meeus's list (TD to the minute). Measured: 44
// of 45 found, the beginnings a median 0.7 and at most 7.7 minutes from the list's, the ends a median 0.8
// and at most 5.4; the 45th is of no length in the list (1949-09-21 09:53 to 09:53), and here the four are
// never hidden at once. The whole two centuries hold one window more, of two minutes (2045-07-09).
TEST(Highlights, EveryPublishedWindowWithoutSatellitesIsFoundToTenMinutes) {
  const auto published = testing::publishedEmptyWindows();
  ASSERT_EQ(published.size(), 45u);
  int ofNoLength = 0;
  for (const auto& p : published) {
    SCOPED_TRACE(p.date);
    if (p.end == p.begin) {
      ++ofNoLength;
      continue;
    }
    bool found = false;
    for (const Highlight& h :
         findHighlights(searchOf(p.begin - 0.25, p.end + 0.25, {HighlightKind::noSatellites}))) {
      found = found || (std::fabs(h.start - p.begin) < 10 * minute && std::fabs(h.end - p.end) < 10 * minute);
      EXPECT_EQ(h.members, SatelliteSet::of({1, 2, 3, 4}));
    }
    EXPECT_TRUE(found);
  }
  EXPECT_EQ(ofNoLength, 1);
}

// The windows observers' guides gave, timed at the discs' contacts: ours, at the centres, within three
// minutes of each end (measured: at most 2.0 minutes, 2015-01-24's end, when Io's shadow leaves the disk).
TEST(Highlights, TheWindowsObserversGuidesGaveAreFound) {
  const auto published = testing::publishedHighlightInstances();
  ASSERT_EQ(published.size(), 3u);
  for (const auto& p : published) {
    SCOPED_TRACE(p.source);
    const HighlightKind kind = p.kind == "shadows" ? HighlightKind::shadows : HighlightKind::noSatellites;
    int found = 0;
    for (const Highlight& h : findHighlights(searchOf(p.start - 0.25, p.end + 0.25, {kind}))) {
      if (h.members == p.members && std::fabs(h.start - p.start) < 3 * minute &&
          std::fabs(h.end - p.end) < 3 * minute)
        ++found;
    }
    EXPECT_EQ(found, 1);
  }
}

// --- A long search in stretches ----------------------------------------------------------------------

struct Stretched {
  const char* what;
  HighlightSearch search;
  std::vector<double> boundaries;  // where one stretch ends and the next begins
};

void expectSame(const Highlight& a, const Highlight& b) {
  EXPECT_EQ(a.kind, b.kind);
  EXPECT_EQ(a.members, b.members);
  EXPECT_EQ(a.start, b.start);
  EXPECT_EQ(a.end, b.end);
  EXPECT_EQ(a.separationArcsec, b.separationArcsec);
  EXPECT_EQ(a.mutual.has_value(), b.mutual.has_value());
  EXPECT_EQ(a.seen.has_value(), b.seen.has_value());
  if (a.seen && b.seen) {
    EXPECT_EQ(a.seen->jupiterAltitude, b.seen->jupiterAltitude);
    EXPECT_EQ(a.seen->visibleFrom, b.seen->visibleFrom);
    EXPECT_EQ(a.seen->visibleTo, b.seen->visibleTo);
  }
}

// Consecutive stretches give, one after another, the windows of one search, to the bit: also where a
// boundary falls inside a window, and where a window lasts days (pairs within a minute of arc near
// Jupiter's conjunction with the Sun in 2004, longer than the margin a stretch is searched beyond its
// ends).
TEST(Highlights, StretchesGiveWhatOneSearchGives) {
  const double january2015 = astro::julianDay(20.0, 1, 2015), august2004 = astro::julianDay(20.0, 8, 2004);
  Stretched cases[] = {
      {"the triple shadow transit of 2015 and the mutual events about it",
       searchOf(january2015, january2015 + 8.0,
                std::vector(std::begin(highlightKinds), std::end(highlightKinds))),
       {january2015 + 4.0 + 6.67 / 24, january2015 + 4.5}},
      {"pairs close for days",
       searchOf(august2004, august2004 + 10.0, {HighlightKind::closePair}),
       {august2004 + 3.2, august2004 + 5.5, august2004 + 6.0}},
  };
  cases[0].search.site = ephemeris::Site{48.85, 2.35, 35.0};
  cases[1].search.closeArcsec = 60.0;
  for (const Stretched& c : cases) {
    SCOPED_TRACE(c.what);
    const auto whole = findHighlights(c.search);
    std::vector<Highlight> pieced;
    std::vector<double> ends{-std::numeric_limits<double>::infinity()};
    ends.insert(ends.end(), c.boundaries.begin(), c.boundaries.end());
    ends.push_back(std::numeric_limits<double>::infinity());
    for (std::size_t i = 0; i + 1 < ends.size(); ++i) {
      findHighlightsInStretch(c.search, ends[i], ends[i + 1], [&](const Highlight& h) {
        pieced.push_back(h);
        return true;
      });
    }
    ASSERT_EQ(pieced.size(), whole.size());
    double longest = 0.0;
    for (std::size_t i = 0; i < whole.size(); ++i) {
      SCOPED_TRACE(i);
      expectSame(pieced[i], whole[i]);
      longest = std::max(longest, whole[i].end - whole[i].start);
    }
    if (c.search.closeArcsec > 30.0) {
      EXPECT_GT(longest, 2.0 * highlightMarginDays);
    }
  }
}

// A window that crosses the range's ends is listed whole: five minutes in the middle of the triple
// shadow transit of 2015-01-24 hold it from 06:27:17 to 06:52:00 UT.
TEST(Highlights, AWindowCrossingTheRangesEndsIsListedWhole) {
  const double day = astro::julianDay(24.0, 1, 2015);
  const auto within = findHighlights(
      searchOf(day + 6.0 / 24 + 40 * minute, day + 6.0 / 24 + 45 * minute, {HighlightKind::shadows}));
  ASSERT_EQ(within.size(), 1u);
  EXPECT_EQ(within[0].members, SatelliteSet::of({1, 2, 4}));
  EXPECT_NEAR(within[0].start, day + 6.0 / 24 + 27 * minute + 17.0 / 86400, 1.0 / 86400);
  EXPECT_NEAR(within[0].end, day + 6.0 / 24 + 52 * minute + 0.0 / 86400, 1.0 / 86400);
  for (const Highlight& h : findHighlights(searchOf(day, day + 1.0, {HighlightKind::shadows}))) {
    if (h.count() == 3) {
      EXPECT_EQ(h.start, within[0].start);
    }
  }
}

// --- Mutual events and close pairs -------------------------------------------------------------------

// In January 2015's mutual season: every deep mutual window is a mutual event dimming by the least drop
// or more, from its first contact to its last, and none of a satellite Jupiter hides; no close pair's
// window shares time with a mutual event of the same two; every close pair comes within the distance.
TEST(Highlights, DeepMutualEventsAreTheEventsAndClosePairsKeepClearOfThem) {
  const double from = astro::julianDay(20.0, 1, 2015), to = from + 10.0;
  const auto highlights =
      findHighlights(searchOf(from, to, {HighlightKind::deepMutual, HighlightKind::closePair}));
  std::vector<Event> maxima;
  for (const Event& e : findMutualEvents(from - 1.0, to + 1.0)) {
    if (e.edge == Edge::maximum) maxima.push_back(e);
  }
  const auto pairOf = [](const Event& e) { return SatelliteSet::of({e.satellite, e.by}); };
  int deep = 0, close = 0;
  for (const Highlight& h : highlights) {
    SCOPED_TRACE(h.start);
    if (h.kind == HighlightKind::deepMutual) {
      ++deep;
      ASSERT_TRUE(h.mutual.has_value());
      EXPECT_GE(1.0 - h.mutual->leastLightFraction, defaultMinDrop);
      EXPECT_TRUE(h.mutual->observable());
      EXPECT_EQ(h.start, h.mutual->contactsFrom);
      EXPECT_EQ(h.end, h.mutual->contactsTo);
      EXPECT_EQ(h.members, pairOf(*h.mutual));
      continue;
    }
    ++close;
    ASSERT_TRUE(h.separationArcsec.has_value());
    EXPECT_LT(*h.separationArcsec, defaultCloseArcsec);
    for (const Event& m : maxima) {
      if (pairOf(m) == h.members) {
        EXPECT_TRUE(m.contactsTo < h.start || m.contactsFrom > h.end);
      }
    }
  }
  int deepEvents = 0;
  for (const Event& m : maxima) {
    if (1.0 - m.leastLightFraction >= defaultMinDrop && m.observable() && m.contactsFrom >= from &&
        m.contactsFrom <= to)
      ++deepEvents;
  }
  EXPECT_EQ(deep, deepEvents);
  EXPECT_GE(deep, 5);
  EXPECT_GE(close, 5);
}

// The separations against places worked another way (tests/reference/make_highlight_reference.mjs:
// the satellites and their shadows' struck points as lines of light from astronomia's VSOP87 and
// JPL's satellites from Swiss Ephemeris' moon files), over 2015-01-24 near opposition, 2027-04-05/06 two
// months after it and 2004-08-20/23 near conjunction. Measured: pairs within 0.0004", a satellite from its
// shadow within 0.0001" (41 shadows on the disk).
TEST(Highlights, SeparationsAgreeWithLinesOfLightWorkedAnotherWay) {
  const auto rows = testing::readReference("highlight_reference.csv");
  ASSERT_GT(rows.size(), 100u);
  ephemeris::JupiterSystem system;
  double worstPair = 0.0, worstShadow = 0.0;
  int shadows = 0;
  for (const auto& row : rows) {
    const double jd = std::stod(row[0]);
    SCOPED_TRACE(row[0]);
    const ephemeris::JupiterFrame frame = system.frameAt(jd);
    for (std::size_t p = 0; p < satellitePairs.size(); ++p) {
      const double ours = pairSeparationArcsec(frame, satellitePairs[p].first, satellitePairs[p].second);
      worstPair = std::max(worstPair, std::fabs(ours - std::stod(row[1 + p])));
    }
    const Sky sky = preciseSkyOf(jd, frame, 5.0);
    for (const int k : satelliteNumbers) {
      const std::string& theirs =
          row.size() > 6u + static_cast<std::size_t>(k) ? row[6 + static_cast<std::size_t>(k)] : "";
      const auto ours = shadowSeparationArcsec(sky, k);
      // A shadow within seconds of the limb may be on the disk in one and not yet in the other.
      if (theirs.empty() != !ours.has_value()) continue;
      if (!ours) continue;
      ++shadows;
      worstShadow = std::max(worstShadow, std::fabs(*ours - std::stod(theirs)));
    }
  }
  EXPECT_LT(worstPair, 0.002);
  EXPECT_GT(shadows, 35);
  EXPECT_LT(worstShadow, 0.002);
}

// Rarer configurations rank above commoner ones: a triple above a double, two shadows with the Red Spot
// above one, Callisto's transit with its shadow above Io's.
TEST(Highlights, TheRarerRanksAbove) {
  using K = HighlightKind;
  struct Case {
    K kind;
    SatelliteSet rarer, commoner;
  };
  const Case cases[] = {
      {K::shadows, SatelliteSet::of({1, 2, 4}), SatelliteSet::of({1, 2})},
      {K::shadows, SatelliteSet::of({2, 3, 4}), SatelliteSet::of({1, 2, 4})},
      {K::redSpotAndShadow, SatelliteSet::of({1, 2}), SatelliteSet::of({1})},
      {K::transitWithShadow, SatelliteSet::of({4}), SatelliteSet::of({1})},
      {K::oneSatellite, SatelliteSet::of({2, 3, 4}), SatelliteSet::of({1, 2, 3})},
  };
  for (const Case& c : cases) {
    EXPECT_GT(highlightRarityYears(c.kind, c.rarer), highlightRarityYears(c.kind, c.commoner))
        << static_cast<int>(c.kind) << " " << c.rarer.bits();
  }
  EXPECT_GT(highlightRarityYears(K::noSatellites, SatelliteSet::of({1, 2, 3, 4})), 4.0);
  EXPECT_EQ(highlightRarityYears(K::shadows, SatelliteSet::of({1, 2, 3})),
            rarityCountYears);  // never: once in them
}

// A rarity is the mean time between windows of its kind over 1900-2100: for the triple shadow transits
// and the windows with no satellite in view, 200 years over the number Meeus's lists give (18 of Io,
// Europa and Callisto, 11 of Io, Ganymede and Callisto, 3 of the outer three; 45 empty windows).
TEST(Highlights, TheRarityIsTheTimeBetweenThePublishedWindows) {
  using K = HighlightKind;
  const auto triples = testing::publishedTripleShadows();
  for (const SatelliteSet members :
       {SatelliteSet::of({1, 2, 4}), SatelliteSet::of({1, 3, 4}), SatelliteSet::of({2, 3, 4})}) {
    SCOPED_TRACE(members.bits());
    const auto listed = std::count_if(triples.begin(), triples.end(), [&](const testing::PublishedTriple& t) {
      return t.members.bits() == members.bits();
    });
    ASSERT_GT(listed, 0);
    EXPECT_DOUBLE_EQ(highlightRarityYears(K::shadows, members), 200.0 / static_cast<double>(listed));
  }
  EXPECT_DOUBLE_EQ(highlightRarityYears(K::noSatellites, SatelliteSet::of({1, 2, 3, 4})),
                   200.0 / static_cast<double>(testing::publishedEmptyWindows().size()));
}

}  // namespace
}  // namespace jovian::events
