// The events' search layer: the one search over each theory's signals, the contacts found to the second
// against references that compute the geometry on their own, the decisions the running program makes,
// the sky's view, the occurrences, the event filter, and predictions others published.

#include "events/search/search.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "astro/calendar.hpp"
#include "astro/jupiter_ephemeris.hpp"
#include "core/constants.hpp"
#include "core/degrees.hpp"
#include "ephemeris/constants.hpp"
#include "ephemeris/jupiter_system.hpp"
#include "ephemeris/physical_ephemeris.hpp"
#include "events/planning/red_spot.hpp"
#include "events/search/event_filter.hpp"
#include "events/search/event_search.hpp"
#include "events/search/satellite_contacts.hpp"
#include "events/search/sky.hpp"
#include "events/search/sky_view.hpp"
#include "run/step_loop.hpp"
#include "simulation/layout.hpp"
#include "support/reference_data.hpp"
#include "support/test_machine.hpp"

namespace jovian::events {
namespace {

using testing::numbersOf;
using testing::publishedFile;
using testing::readReference;

// The satellites' events and the passages of a search, handed to `sink` (the progress to `progress`) as
// the search layer finds them, on caches of their own (the event list above merges the mutual events in).
void searchEvents(const EventSearch& search, const std::function<bool(const Event&)>& sink,
                  const std::function<void(double)>& progress = {}) {
  ephemeris::JupiterSystem system;
  findSatelliteEvents(search, system, sink, progress);
}

// The same, gathered.
std::vector<Event> eventsOf(const EventSearch& search) {
  std::vector<Event> events;
  searchEvents(search, [&](const Event& e) {
    events.push_back(e);
    return true;
  });
  return events;
}

// --- Events ------------------------------------------------------------------------------------------

struct EdgeTime {
  double julianDay;
  int satellite;
  std::string kind;
  bool start;
};

// Spans of the three years of the reference: 1995 and 2060 with the Sun's planetocentric declination near
// its largest (shadows far from the satellites' paths, Callisto grazing in 2060), 2027 around opposition
// (February 11) and in Callisto's season.
struct Span {
  int year;
  double from, to;
};
constexpr Span spans[] = {
    {1995, 2449718.5, 2449733.5},  // 1995-01-01 .. 01-16
    {1995, 2449900.5, 2449910.5},  // 1995-07-02 .. 07-12
    {2027, 2461425.5, 2461437.5},  // 2027-01-20 .. 02-01
    {2027, 2461490.5, 2461505.5},  // 2027-03-26 .. 04-10
    {2027, 2461679.5, 2461689.5},  // 2027-10-01 .. 10-11
    {2060, 2473459.5, 2473469.5},  // 2060-01-01 .. 01-11
    {2060, 2473752.5, 2473762.5},  // 2060-10-20 .. 10-30, Callisto grazing
};

// The reference's edges of a span and ours, each of the same satellite, kind and direction paired.
struct Paired {
  std::vector<double> errors;  // seconds
  int unmatched = 0;           // on either side
};

Paired pairEdges(const std::vector<EdgeTime>& theirs, const std::vector<EdgeTime>& ours) {
  Paired paired;
  for (const auto& edges : {std::pair{&theirs, &ours}, std::pair{&ours, &theirs}}) {
    for (const auto& e : *edges.first) {
      double best = 1.0;
      for (const auto& other : *edges.second) {
        if (other.satellite == e.satellite && other.kind == e.kind && other.start == e.start)
          best = std::min(best, std::fabs(other.julianDay - e.julianDay));
      }
      if (best * 86400.0 > 600.0) {
        ADD_FAILURE() << "unmatched " << e.satellite << " " << e.kind << " at JD "
                      << std::to_string(e.julianDay);
        ++paired.unmatched;
      } else if (edges.first == &theirs) {
        paired.errors.push_back(best * 86400.0);
      }
    }
  }
  return paired;
}

// Every edge of the reference (tests/reference/make_contacts_reference.mjs: lines of light from the Earth
// and the Sun's centre meeting the ellipsoid, each body at its own light time, other series for the
// planets) is found and none besides, each to a fraction of a second. Measured over the whole three years
// (tests/tools/accuracy_report): 8,841 edges, one to one; median 0.01 s, 95 % within 0.03 s, the worst
// 0.25 s (a grazing passage of Callisto in 2060, whose contact is slow; 1.6 s on Jupiter's series cut at
// 2e-7). Gated at a median of 0.05 s, 95 % within 0.1 s, none beyond 0.5 s: a satellite projected
// parallel to the line of sight, a shadow cast by parallel sunlight, or a planet 0.4 % too flat shows.
TEST(PreciseEvents, EveryEdgeOfTheReferenceToAFractionOfASecond) {
  constexpr const char* kinds[] = {"transit", "shadow", "occultation", "eclipse"};
  std::vector<double> errors;
  for (const Span& span : spans) {
    SCOPED_TRACE(::testing::Message() << span.year << ", JD " << span.from << " .. " << span.to);
    std::vector<EdgeTime> ours, theirs;
    searchEvents({span.from, span.to, {0.0, true}, std::nullopt, Theory::precise}, [&](const Event& e) {
      if (e.satellite != 0 && e.julianDay > span.from + 0.01 && e.julianDay < span.to - 0.01)
        ours.push_back({e.julianDay, e.satellite, kinds[static_cast<int>(e.kind)], e.edge == Edge::start});
      return true;
    });
    for (const auto& r : readReference("sky_events_" + std::to_string(span.year) + ".csv")) {
      const double jd = std::stod(r[0]);
      if (jd > span.from + 0.01 && jd < span.to - 0.01)
        theirs.push_back({jd, std::stoi(r[1]), r[2], r[3] == "start"});
    }
    ASSERT_GT(theirs.size(), 60u);
    const Paired paired = pairEdges(theirs, ours);
    errors.insert(errors.end(), paired.errors.begin(), paired.errors.end());
  }
  ASSERT_GT(errors.size(), 600u);
  std::sort(errors.begin(), errors.end());
  EXPECT_LE(errors[errors.size() / 2], 0.05);
  EXPECT_LE(errors[errors.size() * 95 / 100], 0.1);
  EXPECT_LE(errors.back(), 0.5);
  RecordProperty("medianSeconds", std::to_string(errors[errors.size() / 2]));
  RecordProperty("worstSeconds", std::to_string(errors.back()));
}

// What hides an edge, against the reference's own intervals: an eclipse's edge is hidden exactly when the
// reference has the satellite behind the disk then, an occultation's exactly when it has it in Jupiter's
// shadow.
TEST(PreciseEvents, AnEdgeIsHiddenWhereTheReferenceHasTheSatelliteHidden) {
  const auto reference = readReference("sky_events_2027.csv");
  const auto intervalsOf = [&](int k, const std::string& kind) {
    std::vector<std::pair<double, double>> intervals;
    for (std::size_t i = 0; i < reference.size(); ++i) {
      if (std::stoi(reference[i][1]) != k || reference[i][2] != kind || reference[i][3] != "start") continue;
      for (std::size_t j = i + 1; j < reference.size(); ++j) {
        if (std::stoi(reference[j][1]) == k && reference[j][2] == kind) {
          intervals.emplace_back(std::stod(reference[i][0]), std::stod(reference[j][0]));
          break;
        }
      }
    }
    return intervals;
  };
  int hidden = 0, checked = 0;
  for (const int k : satelliteNumbers) {
    const auto occulted = intervalsOf(k, "occultation"), eclipsed = intervalsOf(k, "eclipse");
    const auto inside = [](const auto& intervals, double jd) {
      return std::any_of(intervals.begin(), intervals.end(),
                         [&](const auto& i) { return jd > i.first && jd < i.second; });
    };
    for (const Event& e : eventsOf({2461490.5, 2461520.5, {0.0, true}, std::nullopt, Theory::precise})) {
      if (e.satellite != k || (e.kind != EventKind::eclipse && e.kind != EventKind::occultation)) continue;
      const bool eclipse = e.kind == EventKind::eclipse;
      const bool shouldHide = inside(eclipse ? occulted : eclipsed, e.julianDay);
      EXPECT_EQ(e.hiddenBy,
                shouldHide ? (eclipse ? HiddenBy::occultation : HiddenBy::eclipse) : HiddenBy::nothing)
          << k << (eclipse ? " eclipse" : " occultation") << " at JD " << std::to_string(e.julianDay);
      hidden += shouldHide;
      ++checked;
    }
  }
  EXPECT_GT(checked, 60);
  EXPECT_GT(hidden, 20);
}

// Where a Julian Day comes from a search, the events of different grids and different starts are the
// same to the bit: each is its millisecond, not the middle of wherever the bisection stopped.
TEST(PreciseEvents, TheInstantsDoNotDependOnWhereTheSearchBegan) {
  const double from = 2461496.5;
  std::vector<double> first;
  for (const double offsetSeconds : {0.0, 0.4995, 17.0, 150.25}) {
    std::vector<double> instants;
    for (const Event& e :
         eventsOf({from + offsetSeconds / 86400.0, from + 3.0, {0.0, true}, std::nullopt, Theory::precise})) {
      if (e.julianDay > from + 0.01) instants.push_back(e.julianDay);
    }
    if (first.empty()) {
      first = instants;
      ASSERT_GT(first.size(), 25u);
    } else {
      EXPECT_EQ(instants, first) << "search from " << offsetSeconds << " s";
    }
  }
}

// What --only and --satellites keep: a mutual event when either of its satellites is asked for, a
// meridian passage only while no satellite is left out.
TEST(EventFilter, KeepsTheKindsAndTheSatellitesAskedFor) {
  const Event ioTransit{0.0, 1, EventKind::transit, Edge::start};
  Event europaOccultsIo{0.0, 1, EventKind::mutualOccultation, Edge::maximum};
  europaOccultsIo.by = 2;
  const Event redSpot{0.0, 0, EventKind::redSpotMeridian, Edge::passage};
  const Event area{0.0, 0, EventKind::areaMeridian, Edge::passage};
  EventFilter onlyEuropa;
  onlyEuropa.satellites = {{false, true, false, false}};
  EventFilter onlyGanymede;
  onlyGanymede.satellites = {{false, false, true, false}};
  EventFilter mutualAndArea;
  mutualAndArea.kinds = {};
  mutualAndArea.kinds[static_cast<std::size_t>(ListedKind::mutual)] = true;
  mutualAndArea.kinds[static_cast<std::size_t>(ListedKind::area)] = true;
  struct Case {
    const char* what;
    const EventFilter& filter;
    const Event& event;
    bool kept;
  };
  const EventFilter everything;
  const Case cases[] = {
      {"everything keeps a transit", everything, ioTransit, true},
      {"everything keeps the Red Spot", everything, redSpot, true},
      {"Europa alone leaves Io's transit out", onlyEuropa, ioTransit, false},
      {"Europa alone keeps Europa occulting Io", onlyEuropa, europaOccultsIo, true},
      {"Ganymede alone leaves 2O1 out", onlyGanymede, europaOccultsIo, false},
      {"one satellite leaves the Red Spot out", onlyEuropa, redSpot, false},
      {"mutual and area keep 2O1", mutualAndArea, europaOccultsIo, true},
      {"mutual and area keep the area", mutualAndArea, area, true},
      {"mutual and area leave the Red Spot out", mutualAndArea, redSpot, false},
      {"mutual and area leave the transit out", mutualAndArea, ioTransit, false},
  };
  for (const auto& c : cases) EXPECT_EQ(c.filter.keeps(c.event), c.kept) << c.what;
}

// --- The low theory's events are the running program's decisions ---------------------------------

TEST(SameDecisions, ThePhenomenaAreTheOnesTheRunningProgramLabels) {
  testing::TestSimulation t;
  auto& s = t.sim.state;
  s.settings.viewSign = 1;
  s.settings.satelliteBand = 7;
  s.settings.firstJd = s.currentJd = astro::julianDay(1.0, 4, 2027);
  s.settings.stepDays = 0.004;
  simulation::drawLayout(t.sim);
  int phenomena = 0;
  for (int step = 0; step < 600; ++step) {
    const double instant = s.currentJd;
    run::runOneStep(t.sim);
    const Sky sky = lowPrecisionSkyAt(instant, 7);
    for (const int k : satelliteNumbers) {
      const auto& p = sky.satellites[k].phenomena;
      ASSERT_EQ(p.inTransit, s.inTransit[k]) << instant;
      ASSERT_EQ(p.inShadow, s.inShadow[k]) << instant;
      ASSERT_EQ(p.occulted, s.occulted[k]) << instant;
      ASSERT_EQ(p.inEclipse, s.inEclipse[k]) << instant;
      ASSERT_EQ(p.configuration, phenomena::configurationOf(s.satellites.orbitalAngle[k], 7));
      phenomena += p.inTransit + p.inShadow + p.occulted + p.inEclipse;
    }
    for (const int k : satelliteNumbers) {
      ASSERT_EQ(sky.satellites[k].x, s.satellites.x[k]);
      ASSERT_EQ(sky.satellites[k].y, s.satellites.y[k]);
      ASSERT_EQ(sky.satellites[k].radius, s.satellites.radius[k]);
      ASSERT_EQ(sky.satellites[k].orbitalAngle, s.satellites.orbitalAngle[k]);
    }
    ASSERT_EQ(sky.meridianSystemI, s.jupiter.meridianSystemI);
  }
  EXPECT_GT(phenomena, 50);
}

TEST(Events, EachIsTheSecondAtWhichItsDecisionChanges) {
  const double from = astro::julianDay(1.0, 4, 2027);
  const auto events = eventsOf({from, from + 3.0, {0.0, true}, areaFeature(45.0, 200.0)});
  ASSERT_GT(events.size(), 30u);
  const double second = 1.0 / 86400;
  int satelliteEvents = 0;
  std::map<EventKind, std::vector<double>> passages;
  for (std::size_t i = 0; i < events.size(); ++i) {
    const Event& e = events[i];
    EXPECT_TRUE(i == 0 || e.julianDay >= events[i - 1].julianDay);
    if (e.satellite == 0) {
      passages[e.kind].push_back(e.julianDay);
      const double meridian = astro::computeJupiterEphemeris(e.julianDay).meridianSystemI;
      const double longitude = e.kind == EventKind::redSpotMeridian ? 0.0 : 200.0;
      const double offset = phenomena::featureOffset(longitude, meridian);
      EXPECT_LT(std::fmin(offset, 360 - offset), 0.01)
          << "the feature is on the meridian";  // 0.01 deg: 1.4 s
      continue;
    }
    ++satelliteEvents;
    const auto stateAt = [&](double jd) {
      return isHappening(lowPrecisionSkyAt(jd, 0).satellites[e.satellite].phenomena, e.kind);
    };
    const bool starts = e.edge == Edge::start;
    EXPECT_EQ(stateAt(e.julianDay + second), starts) << i;
    EXPECT_EQ(stateAt(e.julianDay - second), !starts) << i;
  }
  EXPECT_GT(satelliteEvents, 20);
  // Both features follow System I (the area lies at latitude 45): one passage each rotation.
  const double rotationDays = 360.0 / 877.8169088;
  for (const auto kind : {EventKind::redSpotMeridian, EventKind::areaMeridian}) {
    const auto& times = passages[kind];
    ASSERT_GE(times.size(), 7u);
    for (std::size_t i = 1; i < times.size(); ++i)
      EXPECT_NEAR(times[i] - times[i - 1], rotationDays, 20.0 / 86400);
  }
}

TEST(Events, AreaFollowsTheSystemOfItsLatitude) {
  EXPECT_FALSE(areaFeature(30, 100).systemI);
  EXPECT_TRUE(areaFeature(-30.5, 100).systemI);
  EXPECT_EQ(areaFeature(10, 123).longitude, 123);
}

// The same instant is printed whatever second the search began at: each is the middle of a bisection to
// a millisecond, rounded once, not the late end of an interval rounded again.
TEST(Events, TheSecondsPrintedDoNotDependOnWhereTheSearchBegan) {
  const double from = astro::julianDay(1.0, 1, 2027);
  std::vector<long long> first;
  for (const double offsetSeconds : {0.0, 10.0, 23.0, 37.5, 51.0}) {
    std::vector<long long> printedTimes;
    for (const Event& e : eventsOf({from + offsetSeconds / 86400.0, from + 2.0, {0.0, true}, std::nullopt})) {
      if (e.julianDay > from + 0.01)
        printedTimes.push_back(std::llround((e.julianDay - 2451545.0) * 86400.0));
    }
    if (first.empty()) {
      first = printedTimes;
      ASSERT_GT(first.size(), 12u);
    } else {
      EXPECT_EQ(printedTimes, first) << "search from " << offsetSeconds << " s";
    }
  }
}

// A long search hands each event on as soon as every earlier one is known: the first comes before the
// first report of progress (every 65,536 scan steps, some 45 days).
TEST(Events, AreHandedOnWhileTheSearchGoesOn) {
  const double from = astro::julianDay(1.0, 1, 2027);
  int progressReports = 0, reportsAtFirstEvent = -1, events = 0;
  double lastSeen = 0;
  searchEvents(
      {from, from + 60.0, {0.0, true}, std::nullopt},
      [&](const Event& e) {
        if (reportsAtFirstEvent < 0) reportsAtFirstEvent = progressReports;
        EXPECT_GE(e.julianDay, lastSeen) << "in time order";
        lastSeen = e.julianDay;
        ++events;
        return true;
      },
      [&](double) { ++progressReports; });
  EXPECT_EQ(reportsAtFirstEvent, 0);
  EXPECT_EQ(progressReports, 1);
  EXPECT_GT(events, 500);
}

// A Red Spot that drifts is followed where it is: at the epoch it passes as its longitude says, and a
// month later its passages come as much later as the drift moves it round (System II turns 870.27 degrees a
// day, so 3 degrees take about 5 minutes).
TEST(Events, TheRedSpotIsFollowedAsItDrifts) {
  const double epoch = astro::julianDay(1.0, 4, 2027);
  const auto passages = [&](double driftPerMonth, double from) {
    Feature spot{48.0, false, driftPerMonth / 30.44, epoch};
    std::vector<double> times;
    for (const Event& e : eventsOf({from, from + 1.0, spot, std::nullopt, Theory::precise})) {
      if (e.kind == EventKind::redSpotMeridian) times.push_back(e.julianDay);
    }
    return times;
  };
  const auto still = passages(0.0, epoch + 30.44);
  const auto drifting = passages(3.0, epoch + 30.44);
  ASSERT_EQ(still.size(), drifting.size());
  ASSERT_FALSE(still.empty());
  const double rate = 870.27 - 360.0 / 365.25;  // degrees of System II past the meridian a day, about
  EXPECT_NEAR((drifting[0] - still[0]) * 1440.0, 3.0 / rate * 1440.0, 0.5);
  // Near the epoch the two longitudes are the same: within its first day the drift moves it 0.1 degree at
  // most, some ten seconds of passage.
  const auto atEpoch = passages(3.0, epoch), stillAtEpoch = passages(0.0, epoch);
  ASSERT_EQ(atEpoch.size(), stillAtEpoch.size());
  for (std::size_t i = 0; i < atEpoch.size(); ++i)
    EXPECT_NEAR((atEpoch[i] - stillAtEpoch[i]) * 86400.0, 0.0, 12.0);
}

// Each of a satellite's kinds of event is the edge of its own phenomenon, read from that phenomenon's flag
// alone; a passage or a mutual event is none (once silently a transit).
TEST(Events, EachSatelliteKindIsItsOwnPhenomenonAndNoOtherKindIsOne) {
  using phenomena::Phenomenon;
  struct Case {
    EventKind kind;
    std::optional<Phenomenon> phenomenon;
  };
  const Case cases[] = {
      {EventKind::transit, Phenomenon::transit},         {EventKind::shadow, Phenomenon::shadow},
      {EventKind::occultation, Phenomenon::occultation}, {EventKind::eclipse, Phenomenon::eclipse},
      {EventKind::redSpotMeridian, std::nullopt},        {EventKind::areaMeridian, std::nullopt},
      {EventKind::mutualOccultation, std::nullopt},      {EventKind::mutualEclipse, std::nullopt}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    EXPECT_EQ(phenomenonOf(c.kind), c.phenomenon);
    for (const Phenomenon flagged : phenomena::allPhenomena) {
      phenomena::SatellitePhenomena p;
      p.flagOf(flagged) = true;
      EXPECT_EQ(isHappening(p, c.kind), c.phenomenon == flagged);
    }
  }
}

// The Red Spot is drawn at its planetographic latitude, 22.3 degrees south: where the spheroid's surface
// faces that far south of its equator. At a passage the spot is on the central meridian; its place on
// the disk, with the Earth's declination, gives the point of the meridian's ellipse it is at (found here by
// halving), and the normal there its latitude (once 20.99 degrees, 0.02 radii nearer the equator).
TEST(SkyView, TheRedSpotIsAtItsPlanetographicLatitude) {
  const Feature spot = measuredRedSpot();
  const double from = astro::julianDay(2.0, 4, 2027);
  double passage = 0.0;
  for (const Event& e : eventsOf({from, from + 1.0, spot, std::nullopt, Theory::precise})) {
    if (e.kind == EventKind::redSpotMeridian) passage = e.julianDay;
  }
  ASSERT_GT(passage, 0.0);
  const SkyView view = skyViewAt(passage, Theory::precise, spot);
  ASSERT_TRUE(view.redSpot);
  EXPECT_NEAR(view.redSpot->x, 0.0, 1e-4);
  // The meridian's ellipse: (cos b, ratio sin b) for b from -90 to 90 degrees, tilted toward the Earth.
  const double ratio = ephemeris::jupiterPolarRadiusKm / ephemeris::jupiterEquatorialRadiusKm;
  const double tilt = view.sky.earthDeclination * radiansPerDegree;
  const auto seenY = [&](double b) {
    return ratio * std::sin(b) * std::cos(tilt) - std::cos(b) * std::sin(tilt);
  };
  double low = -pi / 2, high = pi / 2;
  for (int i = 0; i < 60; ++i)
    (seenY(0.5 * (low + high)) < view.redSpot->y ? low : high) = 0.5 * (low + high);
  const double b = 0.5 * (low + high);
  const double normalLatitude = std::atan2(std::sin(b) / ratio, std::cos(b)) * degreesPerRadian;
  EXPECT_NEAR(normalLatitude, -22.3, 0.01);
}

// --- Occurrences ------------------------------------------------------------------------------------

// Each meridian passage of a feature is the next turn of its number, on both theories: none shared with
// the passage before, none skipped (on 2058-09-13 two passages of the measured spot, at 13:51 and 23:46
// UT, once shared one where the count rounded a phase near a half).
TEST(Occurrences, EachPassageIsTheNextTurn) {
  struct Case {
    Theory theory;
    double from;
    Feature feature;
  };
  const Case cases[] = {
      {Theory::precise, astro::julianDay(12.0, 9, 2058), measuredRedSpot()},
      {Theory::low, astro::julianDay(12.0, 9, 2058), measuredRedSpot()},
      {Theory::precise, astro::julianDay(1.0, 1, 1901), areaFeature(45.0, 200.0)},
      {Theory::low, astro::julianDay(1.0, 6, 2990), measuredRedSpot()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "from JD " << c.from << (c.theory == Theory::low ? " low" : " precise"));
    EventSearch search{c.from, c.from + 3.0, c.feature, std::nullopt, c.theory};
    search.passages = true;
    std::vector<long long> turns;
    for (const Event& e : eventsOf(search)) {
      if (e.kind == EventKind::redSpotMeridian) turns.push_back(e.occurrence);
    }
    ASSERT_GE(turns.size(), 7u);
    for (std::size_t i = 1; i < turns.size(); ++i) EXPECT_EQ(turns[i], turns[i - 1] + 1) << i;
  }
}

// The unreduced central meridian that counts the passages rises at the rotation's rate, day after day
// over two centuries, without the jump of a turn where the Earth's direction seen from Jupiter crosses
// the far side of the node, back and forth as the Earth's year swings it; reduced, it is the meridian.
TEST(Occurrences, TheUnreducedMeridianRisesWithoutAJumpOverTwoCenturies) {
  ephemeris::JupiterSystem system;
  const double from = astro::julianDay(1.0, 1, 1900), to = astro::julianDay(1.0, 1, 2100);
  double before =
      ephemeris::unreducedCentralMeridianOf(system.planetFrameAt(from), ephemeris::LongitudeSystem::II);
  double leastRise = 1e9, mostRise = 0.0, farthest = 0.0;
  for (double jd = from + 1.0; jd <= to; jd += 1.0) {
    const ephemeris::JupiterFrame frame = system.planetFrameAt(jd);
    const double now = ephemeris::unreducedCentralMeridianOf(frame, ephemeris::LongitudeSystem::II);
    leastRise = std::min(leastRise, now - before);
    mostRise = std::max(mostRise, now - before);
    const double reduced = ephemeris::centralMeridianOf(frame, ephemeris::LongitudeSystem::II);
    farthest = std::max(farthest, std::fabs(std::remainder(now - reduced, 360.0)));
    before = now;
  }
  // System II turns 870.27 degrees a day, less Jupiter's motion about the Sun (0.083) and the Earth's
  // swing seen from Jupiter (within 0.25 a day); a jump would add or take 360.
  EXPECT_GT(leastRise, 869.8);
  EXPECT_LT(mostRise, 870.5);
  EXPECT_LT(farthest, 1e-6);
}

// --- The search itself, on signals whose crossings are known -----------------------------------------

// Dips below zero at known instants: a wide one, and a graze much shorter than any grid below.
class KnownDips final : public Signals {
 public:
  std::size_t count() const override { return 2; }
  void sample(double jd, std::span<double> values) override {
    for (std::size_t i = 0; i < 2; ++i) values[i] = sampleOne(i, jd);
  }
  double sampleOne(std::size_t signal, double jd) override {
    const double t = jd - 2461500.0;
    // Falling and rising at one unit a day at most; negative from 0.3 to 0.5, and from 1.2 for 30 s.
    return signal == 0 ? std::fabs(t - 0.4) - 0.1 : std::fabs(t - 1.2) - 15.0 / 86400.0;
  }
  double maxRatePerDay(std::size_t) const override { return 1.0; }
};

// Counts the looks at every signal.
class CountedDips final : public Signals {
 public:
  std::size_t count() const override { return dips_.count(); }
  void sample(double jd, std::span<double> values) override {
    ++looks;
    dips_.sample(jd, values);
  }
  double sampleOne(std::size_t signal, double jd) override { return dips_.sampleOne(signal, jd); }
  double maxRatePerDay(std::size_t signal) const override { return dips_.maxRatePerDay(signal); }
  int looks = 0;

 private:
  KnownDips dips_;
};

std::vector<Crossing> crossingsOn(double stepDays, int* looks = nullptr) {
  CountedDips dips;
  std::vector<Crossing> found;
  scanForCrossings(dips, {2461500.0, 2461502.0, stepDays}, {}, [&](std::span<const Crossing> batch) {
    found.insert(found.end(), batch.begin(), batch.end());
    return true;
  });
  if (looks != nullptr) *looks = dips.looks;
  return found;
}

TEST(Search, FindsEveryCrossingToTheMillisecondOnAnyGridAndAGrazeBetweenTwoLooks) {
  const auto atMilliseconds = [](double days) {
    return julianDayOfMilliseconds(millisecondsOf(2461500.0 + days));
  };
  const std::vector<double> expected{atMilliseconds(0.3), atMilliseconds(0.5),
                                     atMilliseconds(1.2 - 15.0 / 86400.0),
                                     atMilliseconds(1.2 + 15.0 / 86400.0)};
  for (const double step : {1.0 / 1440.0, 5.0 / 1440.0, 50.0 / 1440.0, 0.07}) {
    SCOPED_TRACE(::testing::Message() << "step " << step * 1440.0 << " minutes");
    int looks = 0;
    const auto found = crossingsOn(step, &looks);
    // Where neither signal can reach zero before a later point of the grid, the looks between are skipped.
    EXPECT_LT(looks, 2.0 / step / 4.0 + 20) << "looks skipped";
    ASSERT_EQ(found.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
      EXPECT_EQ(found[i].julianDay, expected[i]) << i;
      EXPECT_EQ(found[i].entering, i % 2 == 0) << i;
    }
  }
}

// Two satellites' worth of signals, each in its own group: a fast one that dips below zero every 0.4
// day, and a slow one far from zero but for one long dip and one graze between two looks. Every
// crossing is found to the millisecond, and the slow group is looked at far less often than the fast one.
class TwoPaces final : public Signals {
 public:
  std::size_t count() const override { return 2; }
  std::size_t groupCount() const override { return 2; }
  std::size_t groupOf(std::size_t signal) const override { return signal; }
  void sample(double jd, std::span<double> values) override {
    for (std::size_t i = 0; i < 2; ++i) values[i] = sampleOne(i, jd);
  }
  void sampleGroups(std::span<const std::size_t> groups, double jd, std::span<double> values) override {
    for (const std::size_t g : groups) {
      ++looks[g];
      values[g] = sampleOne(g, jd);
    }
  }
  double sampleOne(std::size_t signal, double jd) override {
    const double t = jd - 2461500.0;
    if (signal == 0) return std::sin(2.0 * pi * t / 0.4) + 0.5;  // changing by 2 pi / 0.4 a day at most
    // Slow: 4 units from zero but for a dip from 1.2 to 1.6 days, and a 20-second graze at 3.3.
    const double dip = std::fabs(t - 1.4) - 0.2, graze = std::fabs(t - 3.3) * 2.0 - 10.0 / 86400.0 * 2.0;
    return std::min({4.0, dip * 2.0, graze});
  }
  double maxRatePerDay(std::size_t signal) const override { return signal == 0 ? 16.0 : 2.0; }
  std::array<int, 2> looks{};
};

TEST(Search, EachGroupIsLookedAtAtItsOwnPaceAndNoCrossingIsMissed) {
  const auto atMilliseconds = [](double days) {
    return julianDayOfMilliseconds(millisecondsOf(2461500.0 + days));
  };
  const auto halvedRoot = [&](TwoPaces& signals, std::size_t i, double from, double to) {
    const bool entering = signals.sampleOne(i, to) < 0.0;
    return refinedInstant(from, to, [&](double t) { return (signals.sampleOne(i, t) < 0.0) == entering; });
  };
  for (const double step : {5.0 / 1440.0, 20.0 / 1440.0}) {
    SCOPED_TRACE(::testing::Message() << "step " << step * 1440.0 << " minutes");
    TwoPaces signals;
    std::vector<Crossing> found;
    scanForCrossings(signals, {2461500.0, 2461504.0, step}, {}, [&](std::span<const Crossing> batch) {
      found.insert(found.end(), batch.begin(), batch.end());
      return true;
    });
    std::vector<Crossing> slow, fast;
    for (const Crossing& c : found) (c.signal == 1 ? slow : fast).push_back(c);
    ASSERT_TRUE(std::is_sorted(found.begin(), found.end(), [](const Crossing& a, const Crossing& b) {
      return a.julianDay < b.julianDay;
    }));
    // sin x = -0.5 twice a period: 20 crossings in 4 days, each the millisecond halving finds.
    ASSERT_EQ(fast.size(), 20u);
    for (const Crossing& c : fast) {
      EXPECT_EQ(c.julianDay, halvedRoot(signals, 0, c.julianDay - 0.001, c.julianDay + 0.001));
    }
    ASSERT_EQ(slow.size(), 4u);
    EXPECT_EQ(slow[0].julianDay, atMilliseconds(1.2));
    EXPECT_EQ(slow[1].julianDay, atMilliseconds(1.6));
    EXPECT_EQ(slow[2].julianDay, atMilliseconds(3.3 - 10.0 / 86400.0));
    EXPECT_EQ(slow[3].julianDay, atMilliseconds(3.3 + 10.0 / 86400.0));
    EXPECT_LT(signals.looks[1] * 3, signals.looks[0]) << signals.looks[1] << " looks at the slow group";
  }
}

// Smooth signals' crossings take a few looks each: the estimate settles in two or three, and a look
// either side of it closes the bracket in its millisecond.
TEST(Search, ASmoothRootTakesAFewLooks) {
  struct Case {
    const char* what;
    double (*signal)(double);
    double mostLooks;  // on average
  };
  const Case cases[] = {
      {"a sine", [](double t) { return std::sin(40.0 * t) + 0.3; }, 4.2},
      {"a limb's chord", [](double t) { return std::hypot(t - 0.5, 0.003) * 30.0 - 0.2; }, 4.5},
      {"a straight offset", [](double t) { return (0.5 - t) * 870.0; }, 3.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int roots = 0, looks = 0;
    for (double start = 2461500.0; start < 2461501.0; start += 0.00037) {
      const double end = start + 5.0 / 1440.0;
      const auto f = [&](double jd) {
        ++looks;
        return c.signal(jd - 2461500.0);
      };
      const double fStart = c.signal(start - 2461500.0), fEnd = c.signal(end - 2461500.0);
      if ((fStart < 0.0) == (fEnd < 0.0)) continue;
      ++roots;
      refinedRoot(f, start, fStart, end, fEnd);
    }
    ASSERT_GT(roots, 5);
    EXPECT_LE(static_cast<double>(looks) / roots, c.mostLooks) << looks << " looks for " << roots << " roots";
  }
}

// The least of a signal from a guess near it (as the least separation is near the least light): within
// the width asked for, in a handful of looks where the guess is good, and at the guess itself where the
// bottom is flat; walking downhill from a poor guess, and stopping at an end where the least lies there.
TEST(Search, TheLeastFromAGuessTakesAFewLooks) {
  constexpr double width = 0.1 / 86400.0, second = 1.0 / 86400.0;
  const double t0 = 2461500.5;
  struct Case {
    const char* what;
    double (*signal)(double);  // of seconds from t0
    double guessSeconds, leastSeconds;
    int mostLooks;
  };
  const Case cases[] = {
      {"a parabola, guessed 2 s off", [](double s) { return 1e-6 * (s - 2.0) * (s - 2.0); }, 0.0, 2.0, 9},
      {"a cusp, steeper before", [](double s) { return s < 1.5 ? 3e-5 * (1.5 - s) : 2e-6 * (s - 1.5); }, 0.0,
       1.5, 14},
      {"a flat bottom", [](double s) { return std::max(0.0, std::fabs(s) - 40.0); }, 7.0, 7.0, 3},
      {"a poor guess, ten minutes off", [](double s) { return 1e-6 * (s - 600.0) * (s - 600.0); }, 0.0, 600.0,
       34},
      {"falling to the end", [](double s) { return -s; }, 100.0, 900.0, 34},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int looks = 0;
    const auto f = [&](double jd) {
      ++looks;
      return c.signal((jd - t0) / second);
    };
    const Least least =
        leastByParabolas(f, t0 - 900.0 * second, t0 + 900.0 * second, width, t0 + c.guessSeconds * second);
    EXPECT_NEAR((least.at - t0) / second, c.leastSeconds, 0.1);
    EXPECT_EQ(least.value, c.signal((least.at - t0) / second));
    EXPECT_LE(looks, c.mostLooks);
  }
}

// A root to a width only: within it, in fewer looks than the millisecond takes.
TEST(Search, ARootToATenthOfASecond) {
  const double start = 2461500.25, end = start + 20.0 / 1440.0, root = start + 431.234 / 86400.0;
  int looks = 0;
  const auto f = [&](double jd) {
    ++looks;
    return std::tanh((jd - root) * 3000.0) + 0.001 * std::sin(jd * 1e4);
  };
  const double fStart = f(start), fEnd = f(end);
  looks = 0;
  const double found = rootWithin(f, start, fStart, end, fEnd, 0.1 / 86400.0);
  EXPECT_NEAR((found - root) * 86400.0, 0.0, 0.1);
  EXPECT_LE(looks, 8);
}

// A smooth signal's crossing closed in from its values is the millisecond that halving finds, from
// brackets of every width and placing.
TEST(Search, AnInstantFromTheValuesIsTheOneHalvingFinds) {
  const auto f = [](double jd) { return std::sin(40.0 * (jd - 2461500.0)) + 0.3; };
  int compared = 0;
  for (double start = 2461500.0; start < 2461501.0; start += 0.0011) {
    for (const double width : {1.0 / 1440.0, 5.0 / 1440.0, 0.01}) {
      const double end = start + width;
      if ((f(start) < 0.0) == (f(end) < 0.0)) continue;
      const bool entering = f(end) < 0.0;
      const double halved = refinedInstant(start, end, [&](double t) { return (f(t) < 0.0) == entering; });
      EXPECT_EQ(refinedRoot(f, start, f(start), end, f(end)), halved) << start << " + " << width;
      ++compared;
    }
  }
  EXPECT_GT(compared, 50);
}

// A straight signal (a feature's offset, falling at the rotation): false position's first guess lands on
// its root, to the Julian Day's last bit, and the bracket is closed from the other side at once, not by
// halving the five minutes down to a millisecond (some twenty looks).
TEST(Search, ARootTheFirstGuessLandsOnTakesAFewLooks) {
  const double start = 2461500.25, end = start + 5.0 / 1440.0;
  for (const double secondsIn : {0.0004, 7.0, 150.0, 299.9996}) {
    SCOPED_TRACE(secondsIn);
    const double root = start + secondsIn / 86400.0;
    int looks = 0;
    const auto f = [&](double jd) {
      ++looks;
      return (root - jd) * 870.0;
    };
    const double fStart = f(start), fEnd = f(end);
    looks = 0;
    const double found = refinedRoot(f, start, fStart, end, fEnd);
    EXPECT_LE(looks, 5);
    EXPECT_EQ(found, refinedInstant(start, end, [&](double t) { return f(t) < 0.0; }));
  }
}

// --- Against predictions others published (tests/reference/published/) ---------------------------

struct PublishedEdge {
  double julianDay;  // UT, to the minute as printed
  int satellite;
  EventKind kind;
  bool start;
};

// IMCCE's table as a magazine printed it: "Jan. 1 14:12 III.Ec.D 15:39 I.Ec.D ...".
std::vector<PublishedEdge> imcceJanuary2016() {
  std::string words;
  std::stringstream lines(publishedFile("imcce_2016_01_table.txt"));
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line[0] != '#' && line.rfind("YEAR", 0) != 0) words += line + ' ';
  }
  std::stringstream tokens(words);
  std::vector<PublishedEdge> edges;
  int day = 0;
  for (std::string time, what; tokens >> time;) {
    if (time == "Jan.") {
      tokens >> day;
      continue;
    }
    tokens >> what;
    const auto dot = what.find('.');
    const std::string numeral = what.substr(0, dot), kind = what.substr(dot + 1, 2);
    int satellite = 0;
    for (const int k : satelliteNumbers) satellite = numeral == satelliteNumerals[k] ? k : satellite;
    const EventKind kinds[] = {EventKind::transit, EventKind::shadow, EventKind::occultation,
                               EventKind::eclipse};
    const char* names[] = {"Tr", "Sh", "Oc", "Ec"};
    const auto named = std::find(std::begin(names), std::end(names), kind) - std::begin(names);
    const int hour = std::stoi(time.substr(0, time.find(':'))),
              minute = std::stoi(time.substr(time.find(':') + 1));
    edges.push_back({astro::julianDay(day + (hour * 60 + minute) / 1440.0, 1, 2016), satellite, kinds[named],
                     what.back() == 'I' || what.back() == 'D'});
  }
  return edges;
}

// The differences (ours less theirs, seconds) of each published edge from ours of the same kind.
std::vector<double> differencesFrom(const std::vector<PublishedEdge>& published,
                                    const std::vector<Event>& ours) {
  std::vector<double> differences;
  for (const auto& p : published) {
    double best = 1e9;
    for (const Event& e : ours) {
      const double d = (e.julianDay - p.julianDay) * 86400.0;
      if (e.satellite == p.satellite && e.kind == p.kind && (e.edge == Edge::start) == p.start &&
          std::fabs(d) < std::fabs(best))
        best = d;
    }
    differences.push_back(best);
  }
  return differences;
}

// IMCCE's predictions of 1-10 January 2016, printed to the minute (so +-30 s from the printing alone).
// Measured: all 61 edges found; the median difference 16 s, 95 % within 42 s, the worst 46 s (Callisto's
// within 17 s, which on L1.2's satellites were 64 s off: its slow contacts turn small differences of place
// into time); the transits' egresses, before the opposition of 2016 March 8, later than theirs by 29 to
// 83 s, as their convention says (timed at the sunlit edge, the terminator, where the disk's night side
// shows).
TEST(PublishedPredictions, ImcceTablesOfJanuary2016) {
  const auto published = imcceJanuary2016();
  ASSERT_EQ(published.size(), 61u);
  const double from = astro::julianDay(1.0, 1, 2016);
  const auto differences = differencesFrom(
      published, eventsOf({from - 0.5, from + 11.0, {0.0, true}, std::nullopt, Theory::precise}));
  std::vector<double> atTheLimb;
  for (std::size_t i = 0; i < published.size(); ++i) {
    SCOPED_TRACE(::testing::Message() << satelliteNumerals[published[i].satellite] << " at JD "
                                      << std::to_string(published[i].julianDay));
    if (published[i].kind == EventKind::transit && !published[i].start) {
      EXPECT_GT(differences[i], 25.0) << "a transit's egress at the limb, after the terminator";
      EXPECT_LT(differences[i], 100.0);
      continue;
    }
    ASSERT_LT(std::fabs(differences[i]), 600.0) << "not found";
    atTheLimb.push_back(std::fabs(differences[i]));
  }
  std::sort(atTheLimb.begin(), atTheLimb.end());
  EXPECT_LE(atTheLimb[atTheLimb.size() / 2], 25.0);
  EXPECT_LE(atTheLimb[atTheLimb.size() * 95 / 100], 45.0);
  EXPECT_LE(atTheLimb.back(), 55.0);
}

}  // namespace
}  // namespace jovian::events
