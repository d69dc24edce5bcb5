// Jupiter's decametric windows: the angles radio observers plan by against a reference worked another way,
// the arcs of the boxes, and the windows against a brute look at the track.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "core/degrees.hpp"
#include "ephemeris/jupiter_system.hpp"
#include "ephemeris/physical_ephemeris.hpp"
#include "events/planning/radio_regions.hpp"
#include "events/planning/radio_windows.hpp"
#include "events/search/satellite_contacts.hpp"
#include "support/reference_data.hpp"

namespace jovian::events {
namespace {

constexpr double second = 1.0 / 86400.0, minute = 1.0 / 1440.0;

double angularDistance(double a, double b) {
  const double d = std::fmod(std::fabs(a - b), 360.0);
  return std::min(d, 360.0 - d);
}

// --- The angles against Astronomy Engine ------------------------------------------------------------

// CML III and the phases against tests/reference/make_radio_reference.mjs: Astronomy Engine's own
// planets, satellites (L1.2) and rotation model, the sub-Earth longitude from the body-fixed frame its
// pole and spin build, each phase measured in the satellite's own orbital plane from the direction away
// from the Earth, each light time solved on its own; 200 instants over 1950-2100. On the same satellites
// (L1.2's), what it checks is the definitions and the geometry: measured, CML III within 0.004 degrees,
// Io's phase within 0.004, Ganymede's within 0.014 (its orbit is tilted 0.2 degrees to the equator in
// which the program counts it). Gated at 0.01, 0.02 and 0.03: a meridian without the light time is off by
// some 25 degrees, a phase counted from inferior conjunction by 180, Io's place a light time late by 5.
// (It is run on L1.2's satellites, the reference's; JPL's are the test after it.)
TEST(RadioAngles, AgreeWithAnIndependentEphemerisOver1950To2100) {
  const auto rows = testing::readReference("radio_reference.csv");
  ASSERT_EQ(rows.size(), 200u);
  RadioSky sky(ephemeris::SatelliteTheory::l12);
  double worstCml = 0.0, worstIo = 0.0, worstGanymede = 0.0;
  for (const auto& row : rows) {
    const std::vector<double> v = testing::numbersOf(row);
    ASSERT_EQ(v.size(), 4u);
    const RadioAngles angles = sky.at(v[0]);
    worstCml = std::max(worstCml, angularDistance(angles.cml, v[1]));
    worstIo = std::max(worstIo, angularDistance(angles.ioPhase, v[2]));
    worstGanymede = std::max(worstGanymede, angularDistance(angles.ganymedePhase, v[3]));
  }
  EXPECT_LT(worstCml, 0.01);
  EXPECT_LT(worstIo, 0.02);
  EXPECT_LT(worstGanymede, 0.03);
}

// Io's and Ganymede's phases against the same reference with JPL's satellites in place of L1.2's
// (tests/reference/make_radio_reference.mjs --jpl; JPL's places from Swiss Ephemeris' moon files): where
// the test above checks the definitions, this checks the satellites' places. Measured on the satellites
// fitted to JPL's: Io within 0.0037 degrees, Ganymede within 0.014 (the definitions' own, as above); on
// L1.2's they were 0.063 and 0.022, its Io drifting from JPL's by some 0.0006 degrees a year. Gated at 0.01
// and 0.02: L1.2's drift, or the fitted correction's loss, fails it.
TEST(RadioAngles, TheSatellitesPhasesAgreeWithJplsOver1950To2100) {
  const auto rows = testing::readReference("radio_jpl_reference.csv");
  ASSERT_EQ(rows.size(), 200u);
  RadioSky sky;
  double worstIo = 0.0, worstGanymede = 0.0;
  for (const auto& row : rows) {
    const std::vector<double> v = testing::numbersOf(row);
    ASSERT_EQ(v.size(), 3u);
    const RadioAngles angles = sky.at(v[0]);
    worstIo = std::max(worstIo, angularDistance(angles.ioPhase, v[1]));
    worstGanymede = std::max(worstGanymede, angularDistance(angles.ganymedePhase, v[2]));
  }
  EXPECT_LT(worstIo, 0.01);
  EXPECT_LT(worstGanymede, 0.02);
}

// The radio angles are the table's, to the bit: the meridian of the physical ephemeris and each phase
// the contacts' orbital angle from the other conjunction.
TEST(RadioAngles, AreThoseOfThePhysicalEphemerisAndTheContacts) {
  ephemeris::JupiterSystem system;
  RadioSky sky;
  for (const double jd : {2433418.97, 2461496.5, 2488000.25}) {
    const ephemeris::JupiterFrame frame = system.frameAt(jd);
    const RadioAngles angles = sky.at(jd);
    EXPECT_EQ(angles.cml, ephemeris::physicalEphemerisOf(frame).meridianSystemIII);
    EXPECT_EQ(angles.ioPhase, phaseFromSuperiorConjunction(satelliteContactOf(frame, io).orbitalAngle));
    EXPECT_EQ(angles.ganymedePhase,
              phaseFromSuperiorConjunction(satelliteContactOf(frame, ganymede).orbitalAngle));
  }
}

// --- The arcs ----------------------------------------------------------------------------------------

TEST(AngleArc, TellsHowFarAnAngleIsFromTheNearerEdge) {
  struct Case {
    AngleArc arc;
    double angle, outside;
  };
  const Case cases[] = {
      {{200, 270}, 230, -30}, {{200, 270}, 200, 0},  {{200, 270}, 270, 0},   {{200, 270}, 190, 10},
      {{200, 270}, 300, 30},  {{200, 270}, 50, 140}, {{200, 270}, 590, -30},  // 230 a turn on
      {{300, 20}, 350, -30},  {{300, 20}, 10, -10},  {{300, 20}, 0, -20},    {{300, 20}, 30, 10},
      {{300, 20}, 290, 10},   {{300, 20}, 160, 140}, {{300, 20}, -10, -30},  // across 0 both ways
      {{0, 360}, 123, -180},  {{0, 200}, 359, 1},    {{0, 200}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.arc.from << ".." << c.arc.to << " at " << c.angle);
    EXPECT_NEAR(c.arc.outside(c.angle), c.outside, 1e-9);
    EXPECT_EQ(c.arc.contains(c.angle), c.outside <= 0.0);
  }
  EXPECT_EQ((AngleArc{300, 20}).width(), 80.0);
  EXPECT_EQ((AngleArc{0, 360}).width(), 360.0);
}

TEST(RadioRegionSets, TheDefaultIsTheClassicBoxesAndEachBoxHasItsSource) {
  const auto sets = radioRegionSets();
  ASSERT_GE(sets.size(), 2u);
  EXPECT_EQ(sets[0].name, "carr1983");
  // The Nançay set has the emissions Ganymede induces, against Ganymede's phase.
  EXPECT_TRUE(std::any_of(sets[1].regions.begin(), sets[1].regions.end(),
                          [](const RadioRegion& r) { return r.phaseOf == PhaseOf::ganymede; }));
  for (const RadioRegionSet& set : sets) {
    EXPECT_FALSE(set.regions.empty()) << set.name;
    for (const RadioRegion& r : set.regions) {
      EXPECT_FALSE(r.source.empty()) << r.name;
      EXPECT_GT(r.cml.width(), 0.0) << r.name;
      EXPECT_GT(r.phase.width(), 0.0) << r.name;
    }
  }
}

// --- The windows -------------------------------------------------------------------------------------

// A track that turns at the mean rates from given angles at a given instant.
RadioTrack steadyTrack(double at, RadioAngles angles) {
  return [=](double jd) {
    const double days = jd - at;
    return RadioAngles{reducedDegrees(angles.cml + 870.27 * days),
                       reducedDegrees(angles.ioPhase + 203.4 * days),
                       reducedDegrees(angles.ganymedePhase + 50.3 * days)};
  };
}

// The windows a look every `step` finds: each edge where the look first finds the angles inside, or
// outside again.
std::vector<RadioWindow> windowsLookedFor(const RadioTrack& track, const std::vector<RadioRegion>& regions,
                                          double from, double to, double step) {
  std::vector<RadioWindow> found;
  std::vector<std::optional<double>> opened(regions.size());
  for (double t = from; t <= to; t += step) {
    const RadioAngles a = track(t);
    for (std::size_t i = 0; i < regions.size(); ++i) {
      const bool in =
          regions[i].cml.contains(a.cml) && regions[i].phase.contains(a.phase(regions[i].phaseOf));
      if (in && !opened[i]) opened[i] = t;
      if (!in && opened[i]) {
        if (*opened[i] > from) found.push_back({i, *opened[i], t, {}, {}});
        opened[i].reset();
      }
    }
  }
  std::sort(found.begin(), found.end(),
            [](const RadioWindow& a, const RadioWindow& b) { return a.start < b.start; });
  return found;
}

// Every window a look every second finds, and no other, each edge within a second of the search's.
void expectTheSameWindows(const std::vector<RadioWindow>& searched, const std::vector<RadioWindow>& looked,
                          double from, double to) {
  std::vector<RadioWindow> inside;
  std::copy_if(searched.begin(), searched.end(), std::back_inserter(inside),
               [&](const RadioWindow& w) { return w.start > from && w.end < to; });
  ASSERT_EQ(inside.size(), looked.size());
  for (std::size_t n = 0; n < looked.size(); ++n) {
    SCOPED_TRACE(::testing::Message() << "window " << n << " of region " << looked[n].region);
    EXPECT_EQ(inside[n].region, looked[n].region);
    EXPECT_NEAR(inside[n].start, looked[n].start, 1.01 * second);
    EXPECT_NEAR(inside[n].end, looked[n].end, 1.01 * second);
  }
}

// Boxes that show the hard cases: one across the 0 of CML, one the track only grazes at a corner for a
// few minutes (between two of the search's hourly looks), Ganymede's, and one without a phase.
const std::vector<RadioRegion> testBoxes{
    {"across 0", {300, 20}, {225, 260}, PhaseOf::io, {}, "test"},
    {"corner", {100, 130}, {80, 81}, PhaseOf::io, {}, "test"},
    {"Ganymede's", {100, 200}, {40, 90}, PhaseOf::ganymede, {}, "test"},
    {"any phase", {230, 280}, {0, 360}, PhaseOf::io, {}, "test"},
};

TEST(RadioWindows, AreEveryWindowALookEverySecondFinds) {
  const double from = 2461500.0, to = from + 4.0;
  // At CML 129 and Io's phase 80.5, 1.3 days in: the corner box for some five minutes about then.
  const RadioTrack track = steadyTrack(from + 1.3, {129.0, 80.5, 20.0});
  const auto searched = radioWindows(track, testBoxes, from, to);
  const auto looked = windowsLookedFor(track, testBoxes, from, to, second);
  expectTheSameWindows(searched, looked, from, to);
  // The corner is crossed for minutes only, and found.
  const auto corner = std::find_if(searched.begin(), searched.end(), [](const RadioWindow& w) {
    return w.region == 1 && w.end - w.start < 10.0 * minute;
  });
  EXPECT_NE(corner, searched.end());
}

TEST(RadioWindows, AWindowOpenAtTheStartOfTheRangeIsGivenWhole) {
  // CML 10 and Io's phase 250 at the range's start: inside "across 0" since CML 300, some two hours.
  const double from = 2461500.0;
  const RadioTrack track = steadyTrack(from, {10.0, 250.0, 0.0});
  const auto windows = radioWindows(track, std::vector<RadioRegion>{testBoxes[0]}, from, from + 0.1);
  ASSERT_FALSE(windows.empty());
  EXPECT_NEAR(windows.front().start, from - 70.0 / 870.27, second);
  EXPECT_NEAR(windows.front().end, from + 10.0 / 870.27, second);
  EXPECT_NEAR(windows.front().atStart.cml, 300.0, 0.01);
  EXPECT_NEAR(windows.front().atEnd.cml, 20.0, 0.01);
}

// The precise theory's windows over three weeks of 2027 against looks every ten seconds, in both sets:
// each start and end where the track crosses a box's edge (a window shorter than the looks' step, the
// track grazing a corner, the looks may miss).
TEST(RadioWindows, OnThePreciseTheoryEachEdgeIsWhereTheTrackCrossesABox) {
  RadioSky sky;
  const RadioTrack track = [&](double jd) { return sky.at(jd); };
  const double from = 2461500.0, to = from + 21.0;
  for (const RadioRegionSet& set : radioRegionSets()) {
    SCOPED_TRACE(set.name);
    const auto searched = radioWindows(track, set.regions, from, to);
    auto looked = windowsLookedFor(track, set.regions, from, to, 10.0 * second);
    std::erase_if(looked, [](const RadioWindow& w) { return w.end - w.start <= 20.0 * second; });
    std::vector<RadioWindow> inside;
    std::copy_if(searched.begin(), searched.end(), std::back_inserter(inside), [&](const RadioWindow& w) {
      return w.start > from && w.end < to && w.end - w.start > 20.0 * second;
    });
    ASSERT_EQ(inside.size(), looked.size());
    for (std::size_t n = 0; n < looked.size(); ++n) {
      EXPECT_EQ(inside[n].region, looked[n].region);
      EXPECT_NEAR(inside[n].start, looked[n].start, 10.0 * second);
      EXPECT_NEAR(inside[n].end, looked[n].end, 10.0 * second);
      const RadioRegion& r = set.regions[inside[n].region];
      for (const RadioAngles& at : {inside[n].atStart, inside[n].atEnd}) {
        const double edge =
            std::min(std::fabs(r.cml.outside(at.cml)), std::fabs(r.phase.outside(at.phase(r.phaseOf))));
        EXPECT_LT(edge, 0.001);  // a millisecond of CML is 0.00001 degree
      }
    }
  }
}

}  // namespace
}  // namespace jovian::events
