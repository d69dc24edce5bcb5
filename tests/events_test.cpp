// The events layer: the one search over each theory's signals, the contacts found to the second against
// references that compute the geometry on their own, and the decisions the running program makes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "astro/calendar.hpp"
#include "astro/jupiter_ephemeris.hpp"
#include "events/event_search.hpp"
#include "events/mutual_geometry.hpp"
#include "events/sky.hpp"
#include "run/step_loop.hpp"
#include "simulation/layout.hpp"
#include "support/reference_data.hpp"
#include "support/test_machine.hpp"

namespace jovian::events {
namespace {

using testing::numbersOf;
using testing::readReference;

// --- Events ------------------------------------------------------------------------------------------

struct EdgeTime {
  double julianDay;
  int satellite;
  std::string kind;
  bool start;
};

// Spans before and after the opposition of 2027 February 11, and in Callisto's season.
constexpr std::pair<double, double> spans[] = {
    {2461425.5, 2461437.5},  // 2027-01-20 .. 2027-02-01
    {2461490.5, 2461505.5},  // 2027-03-26 .. 2027-04-10
    {2461679.5, 2461689.5},  // 2027-10-01 .. 2027-10-11
};

// Every event edge of the reference is found, each to the second: median 5 s or better, 95 % within 20 s,
// none beyond 60 s; only a grazing passage shorter than 15 minutes may be missing on either side.
TEST(PreciseEvents, EveryEdgeOfTheReferenceToTheSecond) {
  const auto reference = readReference("sky_events_2027.csv");
  constexpr const char* kinds[] = {"transit", "shadow", "occultation", "eclipse"};
  std::vector<double> errors;
  for (const auto& [from, to] : spans) {
    std::vector<EdgeTime> ours;
    findEvents({from, to, {0.0, true}, std::nullopt, Theory::precise}, [&](const Event& e) {
      if (e.satellite == 0) return;
      ours.push_back({e.julianDay, e.satellite, kinds[static_cast<int>(e.kind)], e.edge == Edge::start});
    });
    std::vector<EdgeTime> theirs;
    for (const auto& r : reference) {
      const double jd = std::stod(r[0]);
      if (jd > from + 0.01 && jd < to - 0.01) theirs.push_back({jd, std::stoi(r[1]), r[2], r[3] == "start"});
    }
    ASSERT_GT(theirs.size(), 60u);
    const auto partnerGap = [](const std::vector<EdgeTime>& list, const EdgeTime& e) {
      double gap = 1.0;
      for (const auto& other : list) {
        if (other.satellite == e.satellite && other.kind == e.kind && other.start != e.start)
          gap = std::min(gap, std::fabs(other.julianDay - e.julianDay));
      }
      return gap;
    };
    for (const auto& edges : {std::pair{&theirs, &ours}, std::pair{&ours, &theirs}}) {
      for (const auto& e : *edges.first) {
        double best = 1.0;
        for (const auto& other : *edges.second) {
          if (other.satellite == e.satellite && other.kind == e.kind && other.start == e.start)
            best = std::min(best, std::fabs(other.julianDay - e.julianDay));
        }
        if (best * 86400.0 > 600.0) {
          EXPECT_LT(partnerGap(*edges.first, e) * 1440.0, 15.0)
              << "unmatched " << e.satellite << " " << e.kind << " at JD " << std::to_string(e.julianDay);
          continue;
        }
        if (edges.first == &theirs) errors.push_back(best * 86400.0);
      }
    }
  }
  ASSERT_GT(errors.size(), 200u);
  std::sort(errors.begin(), errors.end());
  EXPECT_LE(errors[errors.size() / 2], 5.0);
  EXPECT_LE(errors[errors.size() * 95 / 100], 20.0);
  EXPECT_LE(errors.back(), 60.0);
  RecordProperty("medianSeconds", std::to_string(errors[errors.size() / 2]));
  RecordProperty("worstSeconds", std::to_string(errors.back()));
}

// The mutual events of a fortnight of this season (2026 December 1 to 15) against a reference built on
// Astronomy Engine's L1.2 with its own contact geometry (tests/reference/make_mutual_reference.mjs): every
// event found, first and last contacts within 60 s (median 10 s), maxima within 2 minutes. Measured: the
// 24 events all found, contacts 3 s (median) and 10 s at worst apart, maxima 8 s.
TEST(MutualEvents, EveryEventOfTheReferenceAtItsContactsAndItsMaximum) {
  const auto reference = readReference("mutual_reference.csv");
  ASSERT_GT(reference.size(), 60u);
  const auto ours = findMutualEvents(2461376.5, 2461390.5);
  std::vector<double> contacts, maxima;
  for (const auto& r : reference) {
    const double jd = std::stod(r[0]);
    const int k = std::stoi(r[1]), by = std::stoi(r[2]);
    const auto kind = r[3] == "occultation" ? EventKind::mutualOccultation : EventKind::mutualEclipse;
    const auto edge = r[4] == "start" ? Edge::start : r[4] == "max" ? Edge::maximum : Edge::end;
    double best = 1.0;
    for (const auto& e : ours) {
      if (e.satellite == k && e.by == by && e.kind == kind && e.edge == edge)
        best = std::min(best, std::fabs(e.julianDay - jd));
    }
    SCOPED_TRACE(::testing::Message() << by << (kind == EventKind::mutualOccultation ? " O " : " E ") << k
                                      << " " << r[4] << " at JD " << r[0]);
    ASSERT_LT(best * 86400.0, 600.0) << "not found";
    (edge == Edge::maximum ? maxima : contacts).push_back(best * 86400.0);
  }
  EXPECT_EQ(ours.size(), reference.size()) << "no event the reference has not";
  std::sort(contacts.begin(), contacts.end());
  EXPECT_LE(contacts[contacts.size() / 2], 10.0);
  EXPECT_LE(contacts.back(), 60.0);
  EXPECT_LE(*std::max_element(maxima.begin(), maxima.end()), 120.0);
}

TEST(MutualEvents, TheCoveredFractionOfTwoDiscs) {
  EXPECT_DOUBLE_EQ(coveredFraction(1.0, 2.0, 0.5), 1.0);      // inside a larger disc
  EXPECT_DOUBLE_EQ(coveredFraction(2.0, 1.0, 0.0), 0.25);     // a smaller disc in front of the centre
  EXPECT_EQ(coveredFraction(1.0, 1.0, 2.0), 0.0);             // touching
  EXPECT_NEAR(coveredFraction(1.0, 1.0, 1.0), 0.391, 0.001);  // equal discs, centres a radius apart
}

}  // namespace
}  // namespace jovian::events

namespace jovian::events {
namespace {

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
  const auto events = findEvents({from, from + 3.0, {0.0, true}, areaFeature(45.0, 200.0)});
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
    for (const Event& e :
         findEvents({from + offsetSeconds / 86400.0, from + 2.0, {0.0, true}, std::nullopt})) {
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
  findEvents(
      {from, from + 60.0, {0.0, true}, std::nullopt},
      [&](const Event& e) {
        if (reportsAtFirstEvent < 0) reportsAtFirstEvent = progressReports;
        EXPECT_GE(e.julianDay, lastSeen) << "in time order";
        lastSeen = e.julianDay;
        ++events;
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
    for (const Event& e : findEvents({from, from + 1.0, spot, std::nullopt, Theory::precise})) {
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

}  // namespace
}  // namespace jovian::events
