// The phenomena: the per-step decisions, and the labels and marks that the running program shows.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include "astro/angles.hpp"
#include "astro/calendar.hpp"
#include "phenomena/decisions.hpp"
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

using astro::io;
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
  const EclipseGeometry level = eclipseGeometryOf(1.0, 1.0, 10.0);  // equal declinations: q = 0, w = cos psi
  EXPECT_EQ(level.declinationTangent, 0.0);
  EXPECT_DOUBLE_EQ(level.phaseCosine, std::cos(astro::degToRad(10.0)));
  EXPECT_DOUBLE_EQ(eclipseGeometryOf(1, 1, -10).phaseCosine,
                   level.phaseCosine);  // the sign does not change w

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
  // A path that passes the axis one radius or more away misses the shadow, even on the axis itself.
  const EclipseGeometry tilted{1.0 / 5.9, 1.0};
  EXPECT_FALSE(isEclipsed(180, 5.9, axis, axis, tilted));
  EXPECT_FALSE(isEclipsed(180, 6.0, axis, axis, tilted));
  EXPECT_TRUE(isEclipsed(180, 5.8, axis, axis, tilted));
}

TEST(Decisions, AShadowFallsOnTheDiskWithinJupitersAngularRadiusSeenFromTheSatellite) {
  struct Case {
    double angle, radius, phase;
    bool onDisk;
  };
  const Case cases[] = {
      {350, 5.9061, -5, true},    // counted as -10: 5 degrees from the Sun's direction, within Io's 9.8
      {350, 26.3649, -5, false},  // Callisto's w is only about 2.2 degrees
      {180, 5.9061, 0, false},    // superior conjunction
      {0, 5.9061, 0, true},      {270, 5.9061, 0, false}, {9, 5.9061, 0, true}, {10.5, 5.9061, 0, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(shadowOnDisk(c.angle, c.radius, c.phase, 0.5, 0.5).has_value(), c.onDisk)
        << c.angle << " " << c.radius;
  }
  const auto centred = shadowOnDisk(0, 5.9061, 0, 0.3, 0.3);
  ASSERT_TRUE(centred);
  EXPECT_NEAR(centred->xDisk, 0.0, 1e-12);
  EXPECT_NEAR(centred->yDisk, std::sin(3.14159), 1e-15);  // a few millionths: the mark is at the centre
  // The declination difference itself, not its size, is compared with w.
  EXPECT_TRUE(shadowOnDisk(0, 5.9061, 0, -20, 0).has_value());
  EXPECT_FALSE(shadowOnDisk(0, 5.9061, 0, 20, 0).has_value());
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
      for (const int k : astro::satelliteNumbers) {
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
      for (const int k : astro::satelliteNumbers) {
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
