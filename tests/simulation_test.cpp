// The display: the layout, the system view, the numeric panel and the erasure of a frame.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <random>

#include "astro/calendar.hpp"
#include "phenomena/decisions.hpp"
#include "run/step_loop.hpp"
#include "simulation/colours.hpp"
#include "simulation/frame_erasure.hpp"
#include "simulation/layout.hpp"
#include "simulation/numeric_panel.hpp"
#include "simulation/screen_mapping.hpp"
#include "simulation/sky.hpp"
#include "simulation/system_view.hpp"
#include "support/test_machine.hpp"

namespace jovian::simulation {
namespace {

using testing::showsText;
using testing::TestSimulation;

// A simulation after the layout, in the given view.
struct LaidOut : TestSimulation {
  explicit LaidOut(int viewSign) {
    sim.state.settings.viewSign = static_cast<std::int16_t>(viewSign);
    drawLayout(sim);
    layout = machine.screen();
  }
  platform::Framebuffer layout;
};

TEST(Layout, GeometryOfA640By480Screen) {
  LaidOut t(1);
  const auto& s = t.sim.state;
  EXPECT_EQ(s.maxX, 639);
  EXPECT_EQ(s.maxY, 479);
  EXPECT_EQ(s.centerX, 319);
  EXPECT_EQ(s.centerY, 239);
  EXPECT_EQ(s.rowSpacing, 47);
  EXPECT_DOUBLE_EQ(s.pixelsPerRadius, 609 / 55.0);
  EXPECT_EQ(s.jupiterRadiusPx, 11);
  EXPECT_EQ(simulation::rowY(s, 1), 289);
  EXPECT_EQ(simulation::rowY(s, 4), 430);
}

TEST(Layout, TheFixedTextsStandAtTheirPlacesInTheirColours) {
  LaidOut t(1);
  struct Case {
    const char* text;
    int x, y, colour;
  };
  const Case cases[] = {
      {"JUPITER AND THE GAILLEAN SATELLITES", 179, 10, 15},
      {"      hour  min  day   month   year", 100, 30, 15},
      {"DATE", 100, 40, 15},
      {"CENTRAL LONGITUDE OF JUPITER", 70, 70, 15},
      {"Phase Ang. (Deg.)", 380, 70, 15},
      {"D_s. (Deg.)", 380, 90, 15},
      {"E_s (Deg).", 380, 110, 15},
      {"SYSTEM I  (Deg.) ", 10, 90, 15},
      {"SYSTEM II (Deg.)", 10, 100, 15},
      {"IO", 1, 289, 1},
      {"EUROPA", 1, 336, 2},
      {"GANYMEDE", 1, 383, 3},
      {"CALLISTO", 1, 430, 15},
      {"Radius", 180, 269, 15},
      {"(jupiter equ. radius)", 120, 279, 15},
      {"X-value", 80, 269, 15},
      {"Y-value", 270, 269, 15},
      {"Inf. Conj.", 350, 269, 15},
      {"  (degrees)", 330, 279, 15},
      {"Sat. Info.", 459, 269, 15},
      {"Other info.", 559, 269, 15},  // its full stop lies beyond the right edge
      {"N", 607, 118, 15},
      {"W", 560, 68, 15},
  };
  for (const auto& c : cases) EXPECT_TRUE(showsText(t.layout, c.x, c.y, c.text, c.colour)) << c.text;
  // The compass arms.
  for (int y = 70; y <= 110; ++y) EXPECT_EQ(t.layout.pixel(609, y), 15);
  for (int x = 569; x <= 609; ++x) EXPECT_EQ(t.layout.pixel(x, 70), 15);
  EXPECT_EQ(t.layout.pixel(571, 68), 15);
  EXPECT_EQ(t.layout.pixel(607, 108), 15);
}

TEST(Layout, TheCompassNamesTheDirectionsOfEachView) {
  struct Case {
    int viewSign;
    const char* lower;
    const char* left;
  };
  for (const auto& c : {Case{1, "N", "W"}, Case{-1, "S", "E"}}) {
    LaidOut t(c.viewSign);
    EXPECT_TRUE(showsText(t.layout, 607, 118, c.lower, 15)) << c.viewSign;
    EXPECT_TRUE(showsText(t.layout, 560, 68, c.left, 15)) << c.viewSign;
  }
}

TEST(ScreenMapping, HalfAPixelIsAddedBeforeTruncatingTowardZeroAndTheSignAppliedAfter) {
  const double ppr = 609 / 55.0;
  struct Case {
    double offset;
    int sign, expected;
  };
  const Case cases[] = {{1.0, 1, 330},       {-1.0, 1, 309},      {1.0, -1, 308},       {-1.0, -1, 329},
                        {3.2 / ppr, 1, 322}, {3.7 / ppr, 1, 323}, {-3.2 / ppr, 1, 317}, {-3.7 / ppr, 1, 316}};
  for (const auto& c : cases) {
    EXPECT_EQ(mapToScreen(319, c.sign, c.offset, ppr), c.expected) << c.offset << " " << c.sign;
  }
  EXPECT_EQ(mapToScreen(30000, 1, 400.0, ppr),
            static_cast<std::int16_t>(30000 + 4429 - 65536));  // low 16 bits
}

// 2027-04-09 0h UT: Io 5.756 radii west, Europa 0.434 west, Ganymede 12.626 east, Callisto 19.219 east.
// At 609/55 pixels a radius, half a pixel added and truncated toward zero: Io 64 pixels, Ganymede 139
// (not 140: truncation toward zero puts an eastern satellite a pixel nearer the centre), Callisto 212.
TEST(SystemView, WesternElongationIsOnTheSideTheCompassCallsWestInBothViews) {
  struct Case {
    int viewSign;
    std::array<int, 4> pixelX;
  };
  // West is left in the telescope view (compass "W" on the left), right in the naked-eye view.
  const Case cases[] = {{1, {255, 314, 458, 531}}, {-1, {383, 324, 180, 107}}};
  for (const auto& c : cases) {
    LaidOut t(c.viewSign);
    auto& s = t.sim.state;
    s.currentJd = 2461496.5;
    computeSky(s);
    drawSystemView(t.sim);
    for (const int k : satelliteNumbers) {
      EXPECT_EQ(s.satellitePixelX[k], c.pixelX[static_cast<std::size_t>(k - 1)])
          << k << " view " << c.viewSign;
      EXPECT_EQ(s.satellitePixelY[k], 239) << k;  // all within a pixel of the equator's line
    }
  }
}

TEST(SystemView, ASatelliteIsHiddenOnlyBehindTheDisk) {
  struct Case {
    double distance, angle;
    bool hidden;
  };
  const Case cases[] = {{0.5, 180, true},  {0.5, 90, false}, {0.5, 270, false},
                        {1.0, 180, false}, {0.5, 10, false}, {0.99, 269.9, true}};
  for (const auto& c : cases)
    EXPECT_EQ(phenomena::isOcculted(c.angle, c.distance, 0.0), c.hidden) << c.distance << " " << c.angle;
}

TEST(SystemView, DrawsTheOutlineAndEachVisibleSatelliteAsATwoPixelDot) {
  LaidOut t(1);
  auto& s = t.sim.state;
  s.currentJd = 2461496.5;
  computeSky(s);
  drawSystemView(t.sim);
  const auto& screen = t.machine.screen();
  EXPECT_EQ(screen.pixel(319 + 11, 239), 15);
  const int colours[] = {1, 2, 3, 15};
  for (const int k : satelliteNumbers) {
    const bool hidden =
        phenomena::isOcculted(s.satellites.orbitalAngle[k], s.satellites.x[k], s.satellites.y[k]);
    EXPECT_EQ(screen.pixel(s.satellitePixelX[k], s.satellitePixelY[k]) == colours[k - 1], !hidden) << k;
    EXPECT_EQ(screen.pixel(s.satellitePixelX[k], s.satellitePixelY[k] + 1) == colours[k - 1], !hidden) << k;
  }
}

TEST(SystemView, TheTimeIsRoundedToTheMinuteWithTheCarry) {
  struct Case {
    int hour, minute, second, day;
    int shownHour, shownMinute, shownDay, shownMonth;
  };
  const Case cases[] = {
      {10, 59, 45, 1, 11, 0, 1, 4},  {23, 59, 45, 30, 0, 0, 1, 5},  // into the next day, and the next month
      {10, 59, 20, 1, 10, 59, 1, 4}, {12, 0, 0, 1, 12, 0, 1, 4},   {0, 0, 0, 1, 0, 0, 1, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.hour << ":" << c.minute << ":" << c.second);
    LaidOut t(1);
    t.sim.state.currentJd =
        astro::julianDay(c.day + c.hour / 24.0 + c.minute / 1440.0 + c.second / 86400.0, 4, 2027);
    computeSky(t.sim.state);
    drawSystemView(t.sim);
    EXPECT_EQ(t.sim.state.currentHour, c.shownHour);
    EXPECT_EQ(t.sim.state.currentMinute, c.shownMinute);
    EXPECT_EQ(t.sim.state.currentDay, c.shownDay);
    EXPECT_EQ(t.sim.state.currentMonth, c.shownMonth);
  }
}

TEST(NumericPanel, NumbersAreFormattedWithoutBlanksAndCutToTheirFields) {
  struct Case {
    double value;
    int decimals;
    std::size_t capacity;
    const char* shown;
  };
  const Case cases[] = {
      {-1.23, 2, 4, "-1.2"},       {1.23, 2, 4, "1.23"},    {26.3649, 3, 6, "26.365"},
      {360 - 0.04, 1, 5, "360.0"}, {-11.5, 2, 5, "-11.5"},  {11.5, 2, 5, "11.50"},
      {-26.3, 2, 255, "-26.30"},   {0.004, 2, 255, "0.00"}, {-0.004, 2, 255, "-0.00"},
      {5.9061, 3, 6, "5.906"},
  };
  for (const auto& c : cases) EXPECT_EQ(formatReal(c.value, c.decimals, c.capacity), c.shown) << c.value;
  EXPECT_EQ(formatInteger(-1000, 4), "-100");
  EXPECT_EQ(formatInteger(2027, 4), "2027");
  EXPECT_EQ(formatInteger(60, 2), "60");
  EXPECT_EQ(formatInteger(-5, 2), "-5");
}

TEST(NumericPanel, PrintsAndKeepsTheTextsOfTheStep) {
  LaidOut t(1);
  auto& s = t.sim.state;
  s.currentJd = astro::julianDay(1 + 6 / 24.0 + 30 / 1440.0, 4, 2027);
  computeSky(s);
  drawSystemView(t.sim);
  drawNumericPanel(t.sim);
  EXPECT_EQ(s.panel.hourText, "6");
  EXPECT_EQ(s.panel.minuteText, "30");
  EXPECT_EQ(s.panel.dayText, "1");
  EXPECT_EQ(s.panel.monthText, "4");
  EXPECT_EQ(s.panel.yearText, "2027");
  EXPECT_EQ(s.panel.radiusText[4], formatReal(s.satellites.radius[4], 3, 6));
  EXPECT_EQ(s.jupiter.meridianSystemI, astro::computeJupiterEphemeris(s.currentJd).meridianSystemI);
  const auto& screen = t.machine.screen();
  EXPECT_TRUE(showsText(screen, 350, 40, "2027", 15));
  EXPECT_TRUE(showsText(screen, 100, 289, s.panel.xText[1], 1));
  EXPECT_TRUE(showsText(screen, 350, 430, s.panel.orbitalAngleText[4], 15));
  EXPECT_TRUE(showsText(screen, 160, 90, s.panel.meridianSystemIText, 15));
  EXPECT_TRUE(showsText(screen, 400, 120, s.panel.earthDeclinationText, 15));
}

// --- Erasure -------------------------------------------------------------------------------------

TEST(FrameErasure, TheFirstErasureChangesNothing) {
  LaidOut t(1);
  eraseFrame(t.sim);
  EXPECT_TRUE(testing::sameScreen(t.machine.screen(), t.layout));
}

// The screen without the disk and its surroundings, where black marks of later steps may cross a trail.
platform::Framebuffer outsideTheDisk(platform::Framebuffer screen) {
  for (int y = 239 - 13; y <= 239 + 13; ++y)
    for (int x = 319 - 13; x <= 319 + 13; ++x) screen.putPixel(x, y, 0);
  return screen;
}

TEST(FrameErasure, AfterAStepTheNextErasureLeavesTheLayoutAndTheOutlineOrTheTrails) {
  for (const char trails : {'n', 'Y', 'y'}) {
    SCOPED_TRACE(trails);
    LaidOut t(1);
    auto& s = t.sim.state;
    s.settings.trailsAnswer = trails;
    s.settings.satelliteBand = 10;
    s.settings.redSpotBand = 10;
    s.settings.firstJd = s.currentJd = 2461496.5;
    s.settings.stepDays = 0.3;
    platform::Framebuffer expected = t.layout;
    platform::drawCircle(expected, 319, 239, 11, 15);
    for (int step = 0; step < 30; ++step) {
      run::runOneStep(t.sim);
      for (const int k : satelliteNumbers) {
        if (trails != 'y' ||
            phenomena::isOcculted(s.satellites.orbitalAngle[k], s.satellites.x[k], s.satellites.y[k]))
          continue;
        const auto colour = static_cast<std::uint8_t>(satelliteColor[k]);
        expected.putPixel(s.satellitePixelX[k], s.satellitePixelY[k], colour);
        expected.putPixel(s.satellitePixelX[k], s.satellitePixelY[k] + 1, colour);
      }
      eraseFrame(t.sim);
      if (trails == 'y') {
        ASSERT_TRUE(testing::sameScreen(outsideTheDisk(t.machine.screen()), outsideTheDisk(expected)))
            << "after step " << step;
      } else {
        ASSERT_TRUE(testing::sameScreen(testing::withOutlineRedrawn(t.machine.screen(), s), expected))
            << "after step " << step;
      }
    }
  }
}

}  // namespace
}  // namespace jovian::simulation

namespace jovian::simulation {
namespace {

std::string printfFixed(double value, int decimals) {
  char text[400];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

// The panel's numbers are formatted without printf; they must read exactly as "%.*f" would print them, ties
// included (an exact half is rounded to even in both: 0.125 to two decimals is 0.12, 0.375 is 0.38).
TEST(NumericPanel, NumbersReadExactlyAsPrintfWouldPrintThem) {
  std::mt19937_64 random(20270402);
  std::uniform_real_distribution<double> exponent(-4.0, 6.0);
  long checked = 0;
  for (int i = 0; i < 300'000; ++i) {
    const double value = (i % 2 ? -1 : 1) * std::pow(10.0, exponent(random));
    const int decimals = 1 + i % 3;
    ASSERT_EQ(formatReal(value, decimals, 255), printfFixed(value, decimals)) << std::hexfloat << value;
    ++checked;
  }
  // Every exact tie at one, two and three decimals between -1000 and 1000, and the values beside them.
  for (const auto& [decimals, denominator] : {std::pair{1, 2.0}, {2, 8.0}, {3, 16.0}}) {
    for (int n = -16000 * static_cast<int>(denominator) / 16; n <= 16000 * static_cast<int>(denominator) / 16;
         ++n) {
      const double tie = n / denominator;
      for (const double value : {tie, std::nextafter(tie, -1e9), std::nextafter(tie, 1e9)}) {
        ASSERT_EQ(formatReal(value, decimals, 255), printfFixed(value, decimals)) << std::hexfloat << value;
        ++checked;
      }
    }
  }
  for (const double odd : {0.0, -0.0, 1e300, -1e300, 5e-324}) {
    for (int decimals = 0; decimals <= 3; ++decimals)
      EXPECT_EQ(formatReal(odd, decimals, 255), printfFixed(odd, decimals).substr(0, 255));
  }
  EXPECT_GT(checked, 400'000);
}

}  // namespace
}  // namespace jovian::simulation
