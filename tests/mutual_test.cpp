// The mutual events' layer: the satellites' mutual occultations and eclipses against a reference worked
// another way and against published contacts, their light against a grid integration, each minimum of the
// light its own maximum, and the event list that merges them with the satellites' events, found a stretch
// at a time as one whole search finds them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "astro/calendar.hpp"
#include "core/constants.hpp"
#include "ephemeris/constants.hpp"
#include "ephemeris/jupiter_system.hpp"
#include "events/mutual/event_list.hpp"
#include "events/mutual/light_minima.hpp"
#include "events/mutual/mutual_events.hpp"
#include "events/mutual/mutual_geometry.hpp"
#include "events/mutual/mutual_light.hpp"
#include "events/search/satellite_contacts.hpp"
#include "events/search/search.hpp"
#include "support/reference_data.hpp"

namespace jovian::events {
namespace {

using testing::numbersOf;
using testing::publishedFile;
using testing::readReference;

// The mutual events of the season (2026 November to 2027 January) against a reference worked another way
// (tests/reference/make_mutual_reference.mjs: angles between the satellites' directions from the Earth,
// each at its own light time, against their angular radii; an eclipse decided on the eclipsed satellite's
// surface, where the caster's disc must overlap the Sun's): every event found, but for eclipses cast by a
// satellite that is itself in Jupiter's shadow, which cast none; no other. Measured over the three months
// (116 events): contacts median 0.01 s, worst 0.6 s; maxima worst 1.4 s (a maximum is flat). Gated here,
// over December, at a median of 0.1 s and a worst of 1 s for contacts, 2 s for maxima: a caster taken where
// its own light left it, or the sunlight taken parallel to the Sun's direction from Jupiter, shows.
TEST(MutualEvents, EveryEventOfTheReferenceAtItsContactsAndItsMaximum) {
  const double from = 2461375.5, to = 2461406.5;  // December 2026
  const auto ours = findMutualEvents(from, to);
  ephemeris::JupiterSystem system;
  std::vector<double> contacts, maxima;
  std::size_t expected = 0;
  for (const auto& r : readReference("mutual_reference.csv")) {
    const double jd = std::stod(r[0]);
    if (jd < from + 0.01 || jd > to - 0.01) continue;
    const int k = std::stoi(r[1]), by = std::stoi(r[2]);
    const auto kind = r[3] == "occultation" ? EventKind::mutualOccultation : EventKind::mutualEclipse;
    const auto edge = r[4] == "start" ? Edge::start : r[4] == "max" ? Edge::maximum : Edge::end;
    SCOPED_TRACE(::testing::Message() << by << (kind == EventKind::mutualOccultation ? " O " : " E ") << k
                                      << " " << r[4] << " at JD " << r[0]);
    if (kind == EventKind::mutualEclipse && satelliteContactsOf(system.frameAt(jd))[by].eclipse < 0.0) {
      EXPECT_FALSE(std::any_of(ours.begin(), ours.end(), [&](const Event& e) {
        return e.satellite == k && e.by == by && e.kind == kind && std::fabs(e.julianDay - jd) < 0.01;
      })) << "an eclipse cast from inside Jupiter's shadow";
      continue;
    }
    ++expected;
    double best = 1.0;
    for (const auto& e : ours) {
      if (e.satellite == k && e.by == by && e.kind == kind && e.edge == edge)
        best = std::min(best, std::fabs(e.julianDay - jd));
    }
    ASSERT_LT(best * 86400.0, 600.0) << "not found";
    (edge == Edge::maximum ? maxima : contacts).push_back(best * 86400.0);
  }
  ASSERT_GT(expected, 60u);
  EXPECT_EQ(ours.size(), expected) << "no event the reference has not";
  std::sort(contacts.begin(), contacts.end());
  EXPECT_LE(contacts[contacts.size() / 2], 0.1);
  EXPECT_LE(contacts.back(), 1.0);
  EXPECT_LE(*std::max_element(maxima.begin(), maxima.end()), 2.0);
}

// Two lists of the same events, to the bit and in the same order.
void expectTheSameEvents(const std::vector<Event>& found, const std::vector<Event>& whole) {
  ASSERT_EQ(found.size(), whole.size());
  for (std::size_t i = 0; i < whole.size(); ++i) {
    SCOPED_TRACE(::testing::Message() << i << " at JD " << whole[i].julianDay);
    EXPECT_EQ(found[i].julianDay, whole[i].julianDay);
    EXPECT_EQ(found[i].satellite, whole[i].satellite);
    EXPECT_EQ(found[i].by, whole[i].by);
    EXPECT_EQ(found[i].kind, whole[i].kind);
    EXPECT_EQ(found[i].edge, whole[i].edge);
    EXPECT_EQ(found[i].hiddenBy, whole[i].hiddenBy);
    EXPECT_EQ(found[i].occurrence, whole[i].occurrence);
    EXPECT_EQ(found[i].covered, whole[i].covered);
    EXPECT_EQ(found[i].leastLightFraction, whole[i].leastLightFraction);
  }
}

// The mutual events of a long range are found a stretch at a time, as far as they are asked for: the
// same events, to the bit and in the same order, as one search of the whole range, across the stretches'
// boundaries (December 2026, some forty events, in stretches of three days).
TEST(MutualEvents, TheStreamFindsAStretchAtATimeWhatOneWholeSearchFinds) {
  const double from = astro::julianDay(1.0, 12, 2026), to = from + 31.0, stretch = 3.0;
  const auto whole = findMutualEvents(from, to);
  ASSERT_GT(whole.size(), 100u);
  ephemeris::JupiterSystem system;
  MutualEventStream stream(from, to, system, stretch);
  std::vector<Event> streamed;
  const auto keep = [&](const Event& e) {
    streamed.push_back(e);
    return true;
  };
  stream.passOnThrough(from + 1.0, keep);
  EXPECT_EQ(stream.searchedTo(), from + stretch) << "no further than asked";
  for (double t = from + 1.0; t < to; t += 0.7) stream.passOnThrough(t, keep);
  stream.passOnThrough(to, keep);
  expectTheSameEvents(streamed, whole);
}

// Stretches searched on their own, one after another, give the whole search's events to the bit and in
// its order: five months of the 2026-27 season with the mutual events, in stretches of 11 days (so that
// many events lie near a boundary), the first and last open-ended.
TEST(Events, StretchesOneAfterAnotherAreTheWholeSearch) {
  EventSearch search{astro::julianDay(1.0, 11, 2026),
                     astro::julianDay(1.0, 11, 2026) + 150.0,
                     {0.0, true},
                     Feature{200.0, true},
                     Theory::precise};
  search.mutual = true;
  const auto whole = findEvents(search);
  // Stretches of 11 days, and one cut inside a mutual event: at 21:47 UT on 2026-12-02, in the middle of
  // Ganymede's eclipse of Europa (3E2), whose maximum and end the next stretch must find from its start.
  const double inf = std::numeric_limits<double>::infinity();
  std::vector<double> cuts;
  for (double cut = search.from + 11.0; cut < search.to; cut += 11.0) cuts.push_back(cut);
  const double inside = astro::julianDay(2.0 + (21.0 + 47.0 / 60.0) / 24.0, 12, 2026);
  cuts.push_back(inside);
  std::sort(cuts.begin(), cuts.end());
  const auto edgeOf3E2 = [&](Edge edge, bool beforeTheCut) {
    return std::any_of(whole.begin(), whole.end(), [&](const Event& e) {
      return e.kind == EventKind::mutualEclipse && e.by == 3 && e.satellite == 2 && e.edge == edge &&
             std::fabs(e.julianDay - inside) < 0.01 && (e.julianDay < inside) == beforeTheCut;
    });
  };
  ASSERT_TRUE(edgeOf3E2(Edge::start, true) && edgeOf3E2(Edge::end, false)) << "the cut falls inside 3E2";
  std::vector<Event> stretched;
  for (std::size_t i = 0; i <= cuts.size(); ++i) {
    findEventsInStretch(search, i == 0 ? -inf : cuts[i - 1], i == cuts.size() ? inf : cuts[i],
                        [&](const Event& e) {
                          stretched.push_back(e);
                          return true;
                        });
  }
  expectTheSameEvents(stretched, whole);
}

// One pair's geometry from a frame with its two satellites alone is that pair of the whole geometry, to
// the bit, as the frame's states are those of the whole frame: the search looks at each pair alone.
// The search skips ahead while the separations' parts along the pole stay wider than the radii, as fast
// as acrossRateKmPerDay allows them to close: over 1900-2100, every pair's parts, for the occultation and
// the eclipse, change more slowly than that (looked at a minute apart, every 3.7 days: at most 0.43 of it,
// measured every 1.37 days).
TEST(MutualEvents, TheSeparationAlongThePoleClosesNoFasterThanTheSearchAllows) {
  ephemeris::JupiterSystem system;
  constexpr double minute = 1.0 / 1440.0;
  double worst = 0.0;  // the largest rate as a fraction of the rate allowed
  for (double jd = 2415021.0; jd < 2488069.0; jd += 3.7) {
    const MutualGeometry now = mutualGeometryOf(system.frameAt(jd)),
                         later = mutualGeometryOf(system.frameAt(jd + minute));
    for (const int k : satelliteNumbers) {
      for (const int by : satelliteNumbers) {
        if (by == k) continue;
        const MutualPair &a = pairOf(now, k, by), &b = pairOf(later, k, by);
        worst = std::max({worst,
                          std::fabs(b.occultationNorthKm - a.occultationNorthKm) / minute /
                              acrossRateKmPerDay(k, by, a.sightTilt),
                          std::fabs(b.eclipseNorthKm - a.eclipseNorthKm) / minute /
                              acrossRateKmPerDay(k, by, a.sunlightTilt)});
      }
    }
  }
  EXPECT_LT(worst, 1.0);
}

TEST(MutualEvents, OnePairAloneIsThatPairOfTheWholeGeometry) {
  ephemeris::JupiterSystem system;
  for (const double jd : {2461376.5, 2461400.123456, 2459300.7}) {
    const ephemeris::JupiterFrame whole = system.frameAt(jd);
    const MutualGeometry geometry = mutualGeometryOf(whole);
    for (const int k : satelliteNumbers) {
      for (const int by : satelliteNumbers) {
        if (by == k) continue;
        PerSatellite<bool> two;
        two[k] = two[by] = true;
        const ephemeris::JupiterFrame frame = system.frameWithSatellites(jd, two);
        EXPECT_EQ(frame.satellites[k], whole.satellites[k]);
        EXPECT_EQ(frame.satellites[by], whole.satellites[by]);
        const MutualPair alone = mutualPairOf(frame, k, by), inWhole = pairOf(geometry, k, by);
        EXPECT_EQ(alone.occultationGapKm, inWhole.occultationGapKm) << k << " by " << by;
        EXPECT_EQ(alone.eclipseGapKm, inWhole.eclipseGapKm) << k << " by " << by;
        EXPECT_EQ(alone.eclipseSeparationKm, inWhole.eclipseSeparationKm) << k << " by " << by;
        EXPECT_EQ(alone.coverRadiusKm, inWhole.coverRadiusKm) << k << " by " << by;
      }
    }
  }
}

// The part of a limb-darkened disc's light that another disc hides: without darkening the part of its
// area; none apart, all within; with darkening more at the bright centre and less at the limb than the
// area says.
TEST(MutualLight, TheLightADiscHidesOfALimbDarkenedOne) {
  struct Case {
    double cover, separation;
  };
  for (const Case c :
       {Case{0.3, 0.0}, Case{0.3, 0.8}, Case{0.5, 1.2}, Case{1.0, 0.5}, Case{2.0, 0.6}, Case{0.2, 1.19}}) {
    SCOPED_TRACE(::testing::Message() << c.cover << " at " << c.separation);
    EXPECT_NEAR(hiddenLight(1.0, 0.0, c.cover, c.separation), coveredFraction(1.0, c.cover, c.separation),
                2e-4);
  }
  EXPECT_EQ(hiddenLight(1.0, 0.5, 0.4, 1.5), 0.0);
  EXPECT_NEAR(hiddenLight(1.0, 0.5, 2.0, 0.5), 1.0, 1e-9);
  EXPECT_GT(hiddenLight(1.0, 0.5, 0.2, 0.0), coveredFraction(1.0, 0.2, 0.0) * 1.15);
  EXPECT_LT(hiddenLight(1.0, 0.5, 0.2, 0.85), coveredFraction(1.0, 0.2, 0.85) * 0.95);
}

// The light of every mutual event of March 2027 and July 2021, and of the deep eclipses of the night of
// 2026-12-02/03 (two of them penumbral, to 67 %), against a reference that integrates it on grids over
// the discs (tests/reference/make_light_reference.mjs: the places its own, the hidden satellite's disc or,
// for an eclipse, the eclipsed one's surface point by point against a grid over the Sun's disc): every
// event found but those cast by a satellite in Jupiter's shadow, which cast none. Measured over the 26
// events: the drop within 0.00012 of the light but in the deep eclipses (below); the least light's
// instant within 3 s where the least is sharp. Gated at 10 s; where the bottom is flat (the light within
// 0.002 of its least 30 s either side, as while a small disc crosses a larger one's face, or a drop of a
// few thousandths) the instant is ill-defined (17 s and more apart) and only the drop is checked.
TEST(MutualLight, TheDropAndTheLeastLightAgreeWithAGridIntegration) {
  ephemeris::JupiterSystem system;
  int compared = 0;
  for (const auto& [name, from, to] :
       {std::tuple{"light_reference_2027_03.csv", astro::julianDay(1.0, 3, 2027),
                   astro::julianDay(1.0, 4, 2027)},
        std::tuple{"light_reference_2021_07.csv", astro::julianDay(1.0, 7, 2021),
                   astro::julianDay(1.0, 8, 2021)},
        std::tuple{"light_reference_2026_12.csv", astro::julianDay(2.75, 12, 2026),
                   astro::julianDay(3.25, 12, 2026)}}) {
    const auto ours = findMutualEvents(from, to);
    for (const auto& r : readReference(name)) {
      const double least = std::stod(r[0]);
      const int k = std::stoi(r[1]), by = std::stoi(r[2]);
      const auto kind = r[3] == "occultation" ? EventKind::mutualOccultation : EventKind::mutualEclipse;
      SCOPED_TRACE(::testing::Message()
                   << name << ": " << by << (kind == EventKind::mutualOccultation ? " O " : " E ") << k
                   << " at JD " << r[0]);
      if (kind == EventKind::mutualEclipse && satelliteContactsOf(system.frameAt(least))[by].eclipse < 0.0)
        continue;  // cast from inside Jupiter's shadow
      const auto found = std::find_if(ours.begin(), ours.end(), [&](const Event& e) {
        return e.edge == Edge::maximum && e.satellite == k && e.by == by && e.kind == kind &&
               std::fabs(e.leastLightJulianDay - least) < 0.01;
      });
      ASSERT_NE(found, ours.end());
      ++compared;
      // Within 0.00012 wherever the Sun is little covered; where it is mostly covered (the deep eclipses
      // of 2026-12-02/03, 3E4 penumbral at 0.67) within 0.12 % of the drop (0.0008), about what the
      // reference's grids leave there: finer ones (320 across the disc, 384 across the Sun) give drops
      // within 0.0003 of ours. Gated at twice that: a shadow a quarter of a per cent too narrow (the Sun's
      // centre taken on the far side of the axis) made the deep ones 0.5-0.9 % shallower. The Sun's limb
      // darkening at a tenth moves those by 2-4 %.
      const double drop = std::stod(r[4]);
      EXPECT_NEAR(1.0 - found->leastLightFraction, drop, 0.0002 + 0.002 * drop);
      const auto curve =
          mutualLightCurve(k, by, kind, least - 30.0 / 86400.0, least + 30.0 / 86400.0, 30.0 / 86400.0);
      const bool flat = curve.front().second - found->leastLightFraction < 0.002 &&
                        curve.back().second - found->leastLightFraction < 0.002;
      if (!flat) {
        EXPECT_NEAR(found->leastLightJulianDay, least, 10.0 / 86400.0);
      }
    }
  }
  EXPECT_GT(compared, 19);
}

// Europa occulting Io on 2014-12-12/13 (23:12 to 02:20 UT) dims the light twice, 24 % near 23:43 and
// 42 % near 01:52, with the light back above 99 % between: two maxima, each with its own least; the
// start and the end those of the whole event. Ganymede eclipsing Io on 2026-12-02 has one.
TEST(MutualEvents, EachMinimumOfTheLightIsAMaximumOfItsOwn) {
  struct Case {
    double from;
    int satellite, by;
    EventKind kind;
    std::vector<std::pair<double, double>> leasts;  // UT hours from `from`'s midnight, drop
  };
  const double dec12 = astro::julianDay(12.0, 12, 2014), dec2 = astro::julianDay(2.0, 12, 2026);
  const Case cases[] = {
      {dec12, 1, 2, EventKind::mutualOccultation, {{23.0 + 43.0 / 60, 0.24}, {25.0 + 52.0 / 60, 0.42}}},
      {dec2, 1, 3, EventKind::mutualEclipse, {{10.0 + 48.3 / 60, 0.12}}},
  };
  for (const auto& c : cases) {
    std::vector<Event> edges;
    for (const Event& e : findMutualEvents(c.from, c.from + 1.5)) {
      if (e.satellite == c.satellite && e.by == c.by && e.kind == c.kind) edges.push_back(e);
    }
    ASSERT_EQ(edges.size(), c.leasts.size() + 2) << c.by << "->" << c.satellite;
    EXPECT_EQ(edges.front().edge, Edge::start);
    EXPECT_EQ(edges.back().edge, Edge::end);
    for (std::size_t i = 0; i < c.leasts.size(); ++i) {
      const Event& top = edges[i + 1];
      EXPECT_EQ(top.edge, Edge::maximum);
      // The README's instants are to the minute, the drops to the per cent.
      EXPECT_NEAR((top.leastLightJulianDay - c.from) * 24.0, c.leasts[i].first, 1.0 / 60);
      EXPECT_NEAR(1.0 - top.leastLightFraction, c.leasts[i].second, 0.006);
      EXPECT_EQ(top.contactsFrom, edges.front().julianDay);
      EXPECT_EQ(top.contactsTo, edges.back().julianDay);
    }
  }
}

// Two neighbouring minima of the light are two only where the light between rises a per cent or more
// above the shallower (as a photometer tells them apart); a rise of less, or none, makes them one.
TEST(LightMinima, TwoMinimaAreOneUnlessTheLightBetweenRisesAPerCent) {
  struct Case {
    double before, between, after;
    bool one;
  };
  const Case cases[] = {
      {0.77, 0.995, 0.59, false},  // Europa on Io, 2014-12-12/13: back above 99 % between
      {0.80, 0.815, 0.60, false},  // a rise of 1.5 % above the shallower
      {0.80, 0.805, 0.60, true},   // of half a per cent
      {0.60, 0.805, 0.80, true},   // the same, the shallower after
      {0.80, 0.80, 0.60, true},    // none: the light between no higher than the shallower
      {0.70, 0.72, 0.70, false},   // two per cent above two as deep
  };
  for (const Case& c : cases) {
    EXPECT_EQ(areOneMinimum(c.before, c.between, c.after), c.one)
        << c.before << " " << c.between << " " << c.after;
  }
}

// Of two maxima of one event the deeper is kept, and where both are as deep the one whose least comes
// first, whichever order they are given in; of several the deepest, the earliest of those as deep.
TEST(LightMinima, TheDeeperAndTheDeepestMaximumAreKept) {
  const auto maximum = [](double at, double least) {
    Event e{at, 1, EventKind::mutualOccultation, Edge::maximum};
    e.by = 2;
    e.leastLightFraction = least;
    e.leastLightJulianDay = at;
    return e;
  };
  struct Case {
    std::vector<double> leasts;
    std::size_t deepest;  // which
  };
  const Case cases[] = {
      {{0.8}, 0}, {{0.8, 0.6}, 1}, {{0.6, 0.8}, 0}, {{0.7, 0.7}, 0}, {{0.9, 0.5, 0.7, 0.5}, 1},
  };
  for (const Case& c : cases) {
    std::vector<Event> maxima;
    for (std::size_t i = 0; i < c.leasts.size(); ++i)
      maxima.push_back(maximum(static_cast<double>(i), c.leasts[i]));
    EXPECT_EQ(&deepestOf(maxima), &maxima[c.deepest]) << c.leasts.size() << " maxima";
    if (maxima.size() == 2) {
      EXPECT_EQ(&deeperOf(maxima[0], maxima[1]), &maxima[c.deepest]);
    }
  }
  const Event early = maximum(1.0, 0.7), late = maximum(2.0, 0.7);
  EXPECT_EQ(&deeperOf(late, early), &early);
  EXPECT_EQ(&deeperOf(early, late), &early);
}

TEST(MutualEvents, TheCoveredFractionOfTwoDiscs) {
  EXPECT_DOUBLE_EQ(coveredFraction(1.0, 2.0, 0.5), 1.0);      // inside a larger disc
  EXPECT_DOUBLE_EQ(coveredFraction(2.0, 1.0, 0.0), 0.25);     // a smaller disc in front of the centre
  EXPECT_EQ(coveredFraction(1.0, 1.0, 2.0), 0.0);             // touching
  EXPECT_NEAR(coveredFraction(1.0, 1.0, 1.0), 0.391, 0.001);  // equal discs, centres a radius apart
}

// A sink that has had enough (its output closed) ends the search there, with or without the mutual
// events: over two centuries it hears three events and the search stops before its first report.
TEST(Events, ASinkThatWantsNoMoreEndsTheSearch) {
  struct Case {
    Theory theory;
    bool mutual;
  };
  for (const Case c : {Case{Theory::low, false}, Case{Theory::precise, false}, Case{Theory::precise, true}}) {
    SCOPED_TRACE(::testing::Message()
                 << "precise " << (c.theory == Theory::precise) << " mutual " << c.mutual);
    EventSearch search{2415020.5, 2488069.5, {0.0, true}, std::nullopt, c.theory};  // 1900 to 2100
    search.mutual = c.mutual;
    int heard = 0, reports = 0;
    findEvents(
        search, [&](const Event&) { return ++heard < 3; }, [&](double) { ++reports; });
    EXPECT_EQ(heard, 3);
    EXPECT_EQ(reports, 0);
  }
}

// An event as the reference of the fills writes it: who, what and which edge.
std::string keyOf(const Event& e) {
  constexpr const char* kinds[] = {"transit",         "shadow",       "occultation",       "eclipse",
                                   "redSpotMeridian", "areaMeridian", "mutualOccultation", "mutualEclipse"};
  constexpr const char* edges[] = {"start", "end", "", "max"};
  return (e.satellite == 0 ? std::string() : std::to_string(e.satellite)) + "," +
         kinds[static_cast<int>(e.kind)] + "," + edges[static_cast<int>(e.edge)] + "," +
         (e.by == 0 ? std::string() : std::to_string(e.by));
}

// A year of events, the mutual ones with them (2027, their season), against the same theory on the fills
// of its ephemerides before each instant's sight became one fit (tests/reference/make_fills_reference.sh:
// the planets at nodes a quarter of a day apart, the light time by rounds): the same events, one for one in
// order, each instant within a millisecond. A mutual event's maximum, the least of a separation that is
// flat there, is found to a hundredth of a second: within that (measured 8 ms, a slow event's).
TEST(Events, AYearIsWithinAMillisecondOfTheFillsBeforeTheSightWasOneFit) {
  const auto reference = readReference("fills_reference_2027.csv");
  const EventSearch search{2461406.5, 2461771.5, Feature{0.0, false}, std::nullopt, Theory::precise, true};
  const std::vector<Event> events = findEvents(search);
  ASSERT_EQ(events.size(), reference.size());
  long long worstContact = 0, worstMaximum = 0;
  for (std::size_t i = 0; i < events.size(); ++i) {
    const auto& row = reference[i];
    const auto field = [&](std::size_t f) { return f < row.size() ? row[f] : std::string(); };
    ASSERT_EQ(keyOf(events[i]), field(1) + "," + field(2) + "," + field(3) + "," + field(4)) << "event " << i;
    const long long apart =
        std::llabs(millisecondsOf(events[i].julianDay) - millisecondsOf(std::stod(row[0])));
    (events[i].edge == Edge::maximum ? worstMaximum : worstContact) =
        std::max(events[i].edge == Edge::maximum ? worstMaximum : worstContact, apart);
  }
  EXPECT_LE(worstContact, 1);
  EXPECT_LE(worstMaximum, 10);
}

// A society's mutual occultations of October 2014, first and last exterior contact to the second.
// Measured: all 8 found (the graze 4O3 of October 15, covering 8 % of the disc in theirs, too, which L1.2's
// satellites missed by a little); contacts a median 9 s from theirs, the worst 25 s (on L1.2 they were
// 17 s and 60 s): their theory places the satellites a little differently from JPL's.
TEST(PublishedPredictions, MutualOccultationsOfOctober2014) {
  const auto ours = findMutualEvents(astro::julianDay(1.0, 10, 2014), astro::julianDay(1.0, 11, 2014));
  std::stringstream lines(publishedFile("mutual_occultations_2014_10.csv"));
  std::string line;
  std::getline(lines, line);
  std::vector<double> differences;
  int found = 0, listed = 0;
  while (std::getline(lines, line)) {
    int year = 0, month = 0, day = 0, h1 = 0, m1 = 0, s1 = 0, h2 = 0, m2 = 0, s2 = 0;
    char code[4] = {};
    ASSERT_EQ(std::sscanf(line.c_str(), "%d-%d-%d,%3s,%d:%d:%d,%d:%d:%d", &year, &month, &day, code, &h1, &m1,
                          &s1, &h2, &m2, &s2),
              10)
        << line;
    ++listed;
    const int by = code[0] - '0', k = code[2] - '0';
    const double start = astro::julianDay(day + (h1 * 3600 + m1 * 60 + s1) / 86400.0, month, year);
    const double end = astro::julianDay(day + (h2 * 3600 + m2 * 60 + s2) / 86400.0, month, year);
    for (const Event& e : ours) {
      if (e.satellite != k || e.by != by || e.kind != EventKind::mutualOccultation || e.edge == Edge::maximum)
        continue;
      const double d = (e.julianDay - (e.edge == Edge::start ? start : end)) * 86400.0;
      if (std::fabs(d) > 300.0) continue;
      differences.push_back(std::fabs(d));
      found += e.edge == Edge::start;
    }
  }
  EXPECT_EQ(listed, 8);
  EXPECT_EQ(found, 8);
  ASSERT_EQ(differences.size(), 16u);
  std::sort(differences.begin(), differences.end());
  EXPECT_LE(differences[differences.size() / 2], 12.0);
  EXPECT_LE(differences.back(), 30.0);
}

}  // namespace
}  // namespace jovian::events
