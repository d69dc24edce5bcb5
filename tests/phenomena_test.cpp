// The phenomena: the per-step decisions, and the labels and marks that the running program shows.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iomanip>
#include <map>
#include <optional>
#include <sstream>

#include "astro/angles.hpp"
#include "astro/calendar.hpp"
#include "phenomena/decisions.hpp"
#include "phenomena/satellite_phenomena.hpp"
#include "run/step_loop.hpp"
#include "simulation/colours.hpp"
#include "simulation/frame_erasure.hpp"
#include "simulation/labels.hpp"
#include "simulation/layout.hpp"
#include "simulation/phenomenon_marks.hpp"
#include "simulation/shadow_transits.hpp"
#include "support/test_machine.hpp"

namespace jovian::phenomena {
namespace {

using jovian::io;
using testing::showsText;
using namespace jovian::simulation;

// --- The decisions as tables -----------------------------------------------------------------------

TEST(Decisions, TransitsAndOccultationsNeedTheRightHalfOfTheOrbitAndADistanceBelowOne) {
  struct Case {
    double angle, x, y;
    bool transit, occulted;
  };
  const Case cases[] = {
      {0, 0.5, 0, true, false},      {360, 0.5, 0, true, false},
      {89.9, 0.1, 0.1, true, false}, {90, 0.1, 0, false, false},
      {270, 0.1, 0, false, false},   {180, 0.5, 0.2, false, true},
      {10, 1.0, 0, false, false},    {180, 1.0, 0, false, false},
      {10, 0.6, 0.8, false, false},  // exactly 1.0
      {10, 0.6, 0.79, true, false},  {200, 0.99999, 0, false, true},
      {300, -0.2, 0.3, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.angle << " " << c.x << " " << c.y);
    EXPECT_EQ(isInTransit(c.angle, c.x, c.y), c.transit);
    EXPECT_EQ(isOcculted(c.angle, c.x, c.y), c.occulted);
  }
}

TEST(Decisions, TheConfigurationIsTheFirstStrictlyWithinTheBand) {
  using C = Configuration;
  struct Case {
    double angle, band;
    std::optional<C> expected;
  };
  const Case cases[] = {
      {3, 5, C::inferiorConjunction},
      {357, 5, C::inferiorConjunction},
      {5, 5, std::nullopt},
      {355, 5, std::nullopt},
      {86, 5, C::westernElongation},
      {180, 5, C::superiorConjunction},
      {266, 5, C::easternElongation},
      {0, 0.001, C::inferiorConjunction},
      {360, 0.001, C::inferiorConjunction},
      {0, 0, std::nullopt},
      {180, -5, std::nullopt},
      {315, 50, C::inferiorConjunction},
      {135, 50, C::westernElongation},
      {225, 50, C::superiorConjunction},
      {180, 181, C::inferiorConjunction},
  };
  for (const auto& c : cases)
    EXPECT_EQ(configurationOf(c.angle, c.band), c.expected) << c.angle << " " << c.band;
  EXPECT_EQ(configurationLabel(C::easternElongation), "E. Elong.");
}

TEST(Decisions, TheEclipseBandLiesAroundTheSignedShadowAxis) {
  const EclipseGeometry level = eclipseGeometryOf(0.0, 10.0);  // the Sun in the equator: q = 0, w = cos psi
  EXPECT_EQ(level.declinationSine, 0.0);
  EXPECT_DOUBLE_EQ(level.phaseCosine, std::cos(astro::degToRad(10.0)));
  EXPECT_DOUBLE_EQ(eclipseGeometryOf(0, -10).phaseCosine, level.phaseCosine);  // the sign does not change w

  // Before opposition (negative phase angle) the shadow is west, after it east.
  EXPECT_GT(shadowAxisOffset(5.9061, -10), 1.0);
  EXPECT_LT(shadowAxisOffset(5.9061, 10), -1.0);
  EXPECT_NEAR(shadowAxisOffset(5.9061, 10), -5.9061 * std::sin(astro::degToRad(10)), 1e-12);
  EXPECT_NEAR(shadowAxisOffset(26.3649, 0), 0.0, 1e-14);  // cos 90 degrees is zero only to rounding

  const double axis = -1.0, w = level.phaseCosine;
  struct Case {
    double angle, radius, x;
    bool eclipsed;
  };
  const Case cases[] = {
      {180, 5.9, -1.0, true},      {180, 5.9, axis - w, false},
      {180, 5.9, axis + w, false}, {180, 5.9, axis - w + 1e-9, true},
      {90, 5.9, -1.0, false},      {270, 5.9, -1.0, false},
      {10, 5.9, -1.0, false},
  };
  for (const auto& c : cases) EXPECT_EQ(isEclipsed(c.angle, c.radius, c.x, axis, level), c.eclipsed) << c.x;
}

// The Sun's declination tilts Jupiter's shadow out of the orbital plane by D_s: a satellite at distance r
// passes r |sin D_s| from its axis, whatever the Earth's declination. In a season of large D_s (3 degrees, as
// in 1995) Callisto (26.4 radii: 1.38 radii off the axis) is never eclipsed and casts no shadow on the
// disk, while Io (0.31 radii off) is eclipsed and casts its shadow, a little more briefly than at D_s = 0.
TEST(Decisions, TheSunsDeclinationAloneTiltsTheShadowAndDecidesWhetherASatelliteMeetsIt) {
  struct Case {
    double sunDeclination, radius;
    bool meetsShadow;
  };
  const Case cases[] = {{3.0, 26.3649, false}, {-3.0, 26.3649, false}, {3.0, 5.9061, true},
                        {-3.0, 5.9061, true},  {2.0, 26.3649, true},   {0.0, 26.3649, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "D_s " << c.sunDeclination << ", r " << c.radius);
    const EclipseGeometry geometry = eclipseGeometryOf(c.sunDeclination, 0.0);
    EXPECT_EQ(isEclipsed(180, c.radius, 0.0, 0.0, geometry), c.meetsShadow);
    EXPECT_EQ(shadowOnDisk(0, c.radius, 0.0, c.sunDeclination).has_value(), c.meetsShadow);
  }
}

TEST(Decisions, AShadowFallsOnTheDiskWhenTheSatelliteIsWithinJupitersDiskOfTheSunsDirection) {
  struct Case {
    double angle, radius, phase, sunDeclination;
    bool onDisk;
  };
  const Case cases[] = {
      {350, 5.9061, -5, 0, true},    // counted as -10: 5 degrees from the Sun's direction, within Io's 9.75
      {350, 26.3649, -5, 0, false},  // Callisto's disk of the Sun is only about 2.2 degrees wide
      {180, 5.9061, 0, 0, false},    // superior conjunction
      {0, 5.9061, 0, 0, true},
      {270, 5.9061, 0, 0, false},
      {9, 5.9061, 0, 0, true},
      {10.5, 5.9061, 0, 0, false},
      {9.5, 5.9061, 0, 3, false},  // at D_s = 3 Io's reach along its orbit
                                   // shrinks to 9.27 degrees
      {9.0, 5.9061, 0, -3, true},
      {361.0, 5.9061, 0, 0, true},  // a corrected angle is not reduced: one
                                    // degree past conjunction
      {-1.0, 5.9061, 0, 0, true},
      {185, 5.9061, 180, 0, true},  // the Sun's direction is what counts, not
                                    // the Earth's
  };
  for (const auto& c : cases) {
    EXPECT_EQ(shadowOnDisk(c.angle, c.radius, c.phase, c.sunDeclination).has_value(), c.onDisk)
        << c.angle << " " << c.radius << " " << c.sunDeclination;
  }
  const auto centred = shadowOnDisk(0, 5.9061, 0, 0);
  ASSERT_TRUE(centred);
  EXPECT_NEAR(centred->xDisk, 0.0, 1e-12);
  EXPECT_NEAR(centred->yDisk, std::sin(3.14159), 1e-15);  // a few millionths: the mark is at the centre
}

TEST(Decisions, PolarAngleAndScaledSine) {
  struct Case {
    double x, y, expected;
  };
  const Case cases[] = {{1, 1, 45},   {-1, 1, 135}, {-1, -1, 225}, {1, -1, 315}, {0, 0, 0},
                        {-2, 0, 180}, {2, 0, 0},    {0, 3, 90},    {0, -3, 270}};
  for (const auto& c : cases) EXPECT_NEAR(polarAngle(c.x, c.y), c.expected, 1e-12) << c.x << "," << c.y;
  EXPECT_NEAR(scaledSine(2, 30), 1.0, 1e-15);
}

TEST(Decisions, SurfaceFeaturesAreVisibleOnTheNearHemisphereAndOnTheMeridianWithinTheBand) {
  struct Case {
    double meridian, band;
    double offset;
    bool visible, onMeridian;
  };
  const Case cases[] = {
      {0, 10, 360, true, true},   {360, 0.001, 360, true, true}, {5, 10, 355, true, true},
      {355, 10, 5, true, true},   {270, 10, 90, false, false},   {269, 10, 91, false, false},
      {271, 10, 89, true, false}, {0, 0, 360, true, false},      {90, 10, 270, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.meridian);
    const double offset = featureOffset(redSpotLongitude, c.meridian);
    EXPECT_NEAR(offset, c.offset, 1e-12);
    EXPECT_EQ(isFeatureVisible(offset), c.visible);
    EXPECT_EQ(isOnMeridian(offset, c.band), c.onMeridian);
  }
  struct Latitude {
    double latitude;
    bool systemI;
  };
  for (const auto& c : {Latitude{30, false}, Latitude{-30, false}, Latitude{30.5, true}, Latitude{-45, true},
                        Latitude{0, false}}) {
    EXPECT_EQ(centralMeridianFor(c.latitude, 1.0, 2.0), c.systemI ? 1.0 : 2.0) << c.latitude;
  }
}

// --- What the running program shows ------------------------------------------------------------

struct Night : testing::TestSimulation {
  Night(int viewSign, double firstJd, double stepDays) {
    auto& s = sim.state;
    s.settings.viewSign = static_cast<std::int16_t>(viewSign);
    s.settings.satelliteBand = 10;
    s.settings.redSpotBand = 10;
    s.settings.areaLatitude = 45;
    s.settings.areaLongitude = 200;
    s.settings.redSpotLatitudeSine = std::sin(astro::degToRad(-20.0));
    s.settings.firstJd = s.currentJd = firstJd;
    s.settings.stepDays = stepDays;
    simulation::drawLayout(sim);
    layoutAndOutline = machine.screen();
    platform::drawCircle(layoutAndOutline, s.centerX, s.centerY, s.jupiterRadiusPx, 15);
  }
  platform::Framebuffer layoutAndOutline;
};

bool blankAt(const platform::Framebuffer& screen, int x, int y) {
  for (int py = y; py < y + 8; ++py)
    for (int px = x; px < x + 88 && px < platform::screenWidth; ++px)
      if (screen.pixel(px, py)) return false;
  return true;
}

const double firstOfApril2027 = astro::julianDay(1.25, 4, 2027);

TEST(PhenomenaOnScreen, EachFlagIsSetExactlyWhenItsLabelIsShownAndTheNextErasureRemovesEverything) {
  const int satelliteColours[] = {1, 2, 3, 15};
  const int transitColours[] = {1, 2, 3, 14};
  std::map<std::string, int> seen;
  for (const int viewSign : {1, -1}) {
    Night t(viewSign, firstOfApril2027, 0.004);
    auto& s = t.sim.state;
    for (int step = 0; step < 400; ++step) {
      run::runOneStep(t.sim);
      const auto& screen = t.machine.screen();
      for (const int k : satelliteNumbers) {
        const int row = simulation::rowY(s, k);
        EXPECT_TRUE(!s.inTransit[k] || showsText(screen, 550, row + 10, transitLabel, transitColours[k - 1]));
        EXPECT_TRUE(!s.inEclipse[k] ||
                    showsText(screen, 550, row + 10, eclipseLabel, satelliteColours[k - 1]));
        EXPECT_TRUE(!s.occulted[k] || showsText(screen, 550, row, occultationLabel, satelliteColours[k - 1]));
        EXPECT_TRUE(!s.inShadow[k] || (showsText(screen, 550, row, shadowLabel, shadowColor[k]) &&
                                       screen.pixel(s.shadowPixelX[k], s.shadowPixelY[k]) == shadowColor[k]));
        EXPECT_TRUE(s.inTransit[k] || s.inEclipse[k] || blankAt(screen, 550, row + 10)) << "step " << step;
        EXPECT_TRUE(s.occulted[k] || s.inShadow[k] || blankAt(screen, 550, row)) << "step " << step;
        seen["transit"] += s.inTransit[k];
        seen["shadow"] += s.inShadow[k];
        seen["occultation"] += s.occulted[k];
        seen["eclipse"] += s.inEclipse[k];
      }
      seen["red spot"] += showsText(screen, 10, 110, "Red spot visible", 4);
      seen["on meridian"] += showsText(screen, 10, 120, " On meridian", 4);
      simulation::eraseFrame(t.sim);
      ASSERT_TRUE(testing::sameScreen(testing::withOutlineRedrawn(t.machine.screen(), s), t.layoutAndOutline))
          << "after step " << step;
    }
  }
  // The night holds every kind of phenomenon, so the checks above were not idle.
  for (const auto* kind : {"transit", "shadow", "occultation", "eclipse", "red spot", "on meridian"}) {
    EXPECT_GT(seen[kind], 0) << kind;
  }
}

TEST(PhenomenaOnScreen, TheFeaturesMarksSitOnTheDiskWhereTheyFaceTheEarth) {
  for (const int viewSign : {1, -1}) {
    Night t(viewSign, firstOfApril2027, 0.01);
    auto& s = t.sim.state;
    run::runOneStep(t.sim);
    // The Red Spot lies south: above the centre in the telescope view (north down), below it otherwise.
    EXPECT_EQ(s.redSpotPixelY,
              239 + viewSign * astro::truncToInt32(s.settings.redSpotLatitudeSine * s.pixelsPerRadius + 0.5));
    EXPECT_EQ(s.redSpotPixelY < 239, viewSign == 1);
    EXPECT_EQ(s.areaPixelY, 239 + viewSign * astro::truncToInt32(
                                                 std::sin(astro::degToRad(45.0)) * s.pixelsPerRadius + 0.5));
  }
}

// Over Io's transit of 2027 April 2 the satellite, its shadow and the Red Spot all cross the disk from
// the sky's east to its west: on the screen they move the same way, right to left in the telescope view.
TEST(PhenomenaOnScreen, TransitShadowAndRedSpotCrossTheDiskTheSameWayInBothViews) {
  for (const int viewSign : {1, -1}) {
    SCOPED_TRACE(viewSign);
    Night t(viewSign, astro::julianDay(2 + 8 / 24.0, 4, 2027), 1.0 / 1440);
    auto& s = t.sim.state;
    std::vector<int> satellite, shadow, redSpot;
    bool redSpotPassed = false;
    for (int minute = 0; minute < 600; ++minute) {
      run::runOneStep(t.sim);
      if (s.inTransit[io]) satellite.push_back(s.satellitePixelX[io]);
      if (s.inShadow[io]) shadow.push_back(s.shadowPixelX[io]);
      // One passage of the Red Spot over the visible hemisphere.
      if (isFeatureVisible(s.redSpotOffset) && !redSpotPassed) {
        redSpot.push_back(s.redSpotPixelX);
      } else if (!redSpot.empty()) {
        redSpotPassed = true;
      }
    }
    ASSERT_GT(satellite.size(), 60u);
    ASSERT_GT(shadow.size(), 60u);
    ASSERT_GT(redSpot.size(), 10u);
    // The direction of the sky's west on the screen: left (-1) in the telescope view, right in the other.
    const int west = -viewSign;
    for (const auto* track : {&satellite, &shadow, &redSpot}) {
      EXPECT_EQ((track->back() - track->front()) * west > 0, true);
    }
    // After opposition the shadow follows the satellite: it enters on the east side of the disk.
    EXPECT_LT((shadow.front() - 319) * west, 0);
  }
}

// Jupiter's shadow lies west of the planet before opposition (2027 February 11) and east after it.
TEST(PhenomenaOnScreen, EclipsesAreFlaggedOnTheSideOfJupitersShadow) {
  struct Case {
    double firstJd;
    int shadowSide;  // +1 west (x > 0), -1 east
  };
  for (const auto& c : {Case{astro::julianDay(1.0, 1, 2027), +1}, Case{astro::julianDay(1.0, 4, 2027), -1}}) {
    Night t(1, c.firstJd, 0.005);
    auto& s = t.sim.state;
    int eclipses = 0, beyondTheLimb = 0;
    for (int step = 0; step < 2000; ++step) {
      run::runOneStep(t.sim);
      for (const int k : satelliteNumbers) {
        if (!s.inEclipse[k]) continue;
        ++eclipses;
        EXPECT_GT(s.satellites.x[k] * c.shadowSide, -0.5) << "eclipse on the wrong side at " << s.currentJd;
        beyondTheLimb += s.satellites.x[k] * c.shadowSide > 1.0;
      }
    }
    EXPECT_GT(eclipses, 20);
    EXPECT_GT(beyondTheLimb, 5);  // seen in the shadow beside the disk, on its side
  }
}

// Io's transit, shadow transit, occultation and eclipse of 2027 April 1-2, compared with the times of an
// independent ephemeris (tests/reference/make_io_events_reference.py). The transit and the occultation
// agree within 3 minutes. The shadow and the eclipse end up to 13 minutes later than the reference: the
// method's shadow is that of a round planet of one equatorial radius, seen through a band of fixed
// width, where the real planet is flattened; 15 minutes covers that, and a shadow on the wrong side
// (hours off) or a missing event still fails.
TEST(PhenomenaOnScreen, IosNightAgreesWithAnIndependentEphemeris) {
  Night t(1, astro::julianDay(1.25, 4, 2027), 1.0 / 1440);
  auto& s = t.sim.state;
  std::map<std::string, std::pair<double, double>> seen;
  const auto note = [&](const std::string& name, bool happening) {
    auto [it, isNew] = seen.try_emplace(name, s.currentJd, 0.0);
    if (!happening && isNew) seen.erase(it);
    if (happening) it->second.second = s.currentJd;
  };
  for (int minute = 0; minute <= 36 * 60; ++minute) {
    const double instant = s.currentJd;
    run::runOneStep(t.sim);
    s.currentJd = instant;  // the flags belong to the instant drawn
    note("transit", s.inTransit[io]);
    note("shadow", s.inShadow[io]);
    note("occultation", s.occulted[io]);
    note("eclipse", s.inEclipse[io]);
    s.currentJd = s.settings.firstJd + static_cast<double>(s.stepsTaken) * s.settings.stepDays;
  }
  std::ifstream file(JOVIAN_TEST_DATA_DIR "/../reference/io_events_reference.csv");
  ASSERT_TRUE(file);
  std::string line;
  std::getline(file, line);
  int compared = 0;
  while (std::getline(file, line)) {
    std::stringstream fields(line);
    std::string name, start, end;
    std::getline(fields, name, ',');
    std::getline(fields, start, ',');
    std::getline(fields, end, ',');
    SCOPED_TRACE(name);
    ASSERT_TRUE(seen.count(name));
    const double toleranceMinutes = (name == "transit" || name == "occultation") ? 3.0 : 15.0;
    EXPECT_NEAR(seen[name].first, std::stod(start), toleranceMinutes / 1440);
    EXPECT_NEAR(seen[name].second, std::stod(end), toleranceMinutes / 1440);
    ++compared;
  }
  EXPECT_EQ(compared, 4);
}

}  // namespace
}  // namespace jovian::phenomena

namespace jovian::phenomena {
namespace {

// --- Shadows and eclipses against the sky, over whole years -------------------------------------------
// tests/reference/sky_events_YYYY.csv: every start and end of the four phenomena in 1995 and 2060 (the
// Sun's planetocentric declination near its largest, 3 degrees) and 2027 (Callisto's season), from
// lines of light meeting the planet (make_contacts_reference.mjs).

struct SkyEvent {
  double julianDay;
  int satellite;
  std::string kind;
  bool start;
};

std::vector<SkyEvent> readSkyEvents(int year) {
  std::ifstream file(std::string(JOVIAN_TEST_DATA_DIR "/../reference/sky_events_") + std::to_string(year) +
                     ".csv");
  EXPECT_TRUE(file) << "sky_events_" << year << ".csv not found";
  std::vector<SkyEvent> events;
  std::string line;
  std::getline(file, line);
  while (std::getline(file, line)) {
    std::stringstream fields(line);
    std::string jd, satellite, kind, edge;
    std::getline(fields, jd, ',');
    std::getline(fields, satellite, ',');
    std::getline(fields, kind, ',');
    std::getline(fields, edge, ',');
    events.push_back({std::stod(jd), std::stoi(satellite), kind, edge == "start"});
  }
  return events;
}

bool lowMethodSays(double jd, int k, const std::string& kind) {
  const auto p = satellitePhenomena(astro::computeSatellites(jd), astro::computeJupiterEphemeris(jd), 0.0)[k];
  return kind == "shadow" ? p.inShadow : p.inEclipse;
}

// The low method's edge of the same kind and direction within `window` days of the sky's, if it has one.
std::optional<double> lowMethodEdgeNear(const SkyEvent& sky, double window) {
  double before = sky.julianDay - window, after = sky.julianDay + window;
  if (lowMethodSays(before, sky.satellite, sky.kind) == sky.start ||
      lowMethodSays(after, sky.satellite, sky.kind) != sky.start) {
    return std::nullopt;
  }
  while (after - before > 1.0 / 86400.0) {
    const double middle = 0.5 * (before + after);
    (lowMethodSays(middle, sky.satellite, sky.kind) == sky.start ? after : before) = middle;
  }
  return after;
}

// Each shadow transit and eclipse edge of the sky has the low method's own within the method's accuracy.
// Measured, worst over the three years: Io 5.8 minutes, Europa 7.7, Ganymede 16.1, Callisto 17.1. The
// largest come where a satellite crosses the shadow far from its axis (passages of two hours or less),
// where the method's round planet tells most: the real shadow's polar radius is 6.5 % smaller. A grazing
// passage shorter than 100 minutes (Callisto's at the edges of its season, which the inclination of its
// orbit widens) may be missing from the method or timed worse.
TEST(ShadowsAgainstTheSky, EveryEdgeOfTheSkyHasTheMethodsWithinItsAccuracy) {
  constexpr double toleranceMinutes[] = {7.0, 9.0, 18.0, 18.0};
  for (const int year : {1995, 2027, 2060}) {
    const auto sky = readSkyEvents(year);
    ASSERT_GT(sky.size(), 2000u) << year;
    for (std::size_t i = 0; i < sky.size(); ++i) {
      const SkyEvent& event = sky[i];
      if (event.kind != "shadow" && event.kind != "eclipse") continue;
      // Its partner edge, to know how long the passage lasts.
      double duration = 1.0;
      for (std::size_t j = i + 1; j < sky.size() && event.start; ++j) {
        if (sky[j].satellite == event.satellite && sky[j].kind == event.kind) {
          duration = sky[j].julianDay - event.julianDay;
          break;
        }
      }
      for (std::size_t j = i; j-- > 0 && !event.start;) {
        if (sky[j].satellite == event.satellite && sky[j].kind == event.kind) {
          duration = event.julianDay - sky[j].julianDay;
          break;
        }
      }
      const double tolerance = toleranceMinutes[static_cast<std::size_t>(event.satellite - 1)] / 1440.0;
      SCOPED_TRACE(::testing::Message()
                   << year << " JD " << std::setprecision(12) << event.julianDay << " " << event.satellite
                   << " " << event.kind << (event.start ? " start" : " end"));
      const auto low = lowMethodEdgeNear(event, tolerance);
      if (duration < 100.0 / 1440.0) continue;  // grazing: the method may miss it or time it worse
      ASSERT_TRUE(low) << "no edge of the method within the tolerance (passage of " << duration * 1440
                       << " min)";
    }
  }
}

// Where the sky has no Callisto shadow transit or eclipse at all (1995) the method has none either, and in
// the other years every one the method finds overlaps one of the sky's.
TEST(ShadowsAgainstTheSky, CallistoHasNoShadowOrEclipseTheSkyDoesNotHave) {
  for (const int year : {1995, 2027, 2060}) {
    const auto sky = readSkyEvents(year);
    for (const std::string kind : {"shadow", "eclipse"}) {  // NOLINT(performance-for-range-copy)
      std::vector<std::pair<double, double>> passages;
      double started = 0;
      for (const auto& e : sky) {
        if (e.satellite != 4 || e.kind != kind) continue;
        if (e.start) {
          started = e.julianDay;
        } else {
          passages.emplace_back(started, e.julianDay);
        }
      }
      const double first = sky.front().julianDay, last = sky.back().julianDay;
      int found = 0;
      for (double jd = first; jd < last; jd += 10.0 / 1440.0) {
        if (!lowMethodSays(jd, 4, kind)) continue;
        const bool inSky = std::any_of(passages.begin(), passages.end(), [&](const auto& p) {
          return jd > p.first - 20.0 / 1440.0 && jd < p.second + 20.0 / 1440.0;
        });
        EXPECT_TRUE(inSky) << year << " " << kind << " at JD " << std::setprecision(12) << jd;
        if (!inSky) break;
        ++found;
      }
      if (passages.empty()) {
        EXPECT_EQ(found, 0) << year << " " << kind;
      }
    }
  }
}

}  // namespace
}  // namespace jovian::phenomena
