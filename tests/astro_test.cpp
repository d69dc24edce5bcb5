// The astronomy: angle helpers, the calendar, Jupiter's physical ephemeris and the Galilean satellites.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "astro/angles.hpp"
#include "astro/calendar.hpp"
#include "astro/jupiter_ephemeris.hpp"
#include "astro/satellites.hpp"

namespace jovian::astro {
namespace {

// The difference of two angles in degrees across the 0/360 wrap, in [0, 180].
double angularDistance(double a, double b) {
  const double d = std::fmod(std::fabs(a - b), 360.0);
  return std::fmin(d, 360.0 - d);
}

// --- Angle helpers ------------------------------------------------------------------------------

TEST(AngleReduction, ZeroAndNonPositiveMultiplesGiveThePeriodAndPositiveMultiplesGiveZero) {
  struct Case {
    double x, expected;
  };
  const Case cases[] = {{0, 360},    {-360, 360}, {-720, 360}, {360, 0},   {720, 0},     {-10, 350},
                        {-370, 350}, {725, 5},    {-1, 359},   {359, 359}, {1e-9, 1e-9}, {-1e-9, 360 - 1e-9}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    // 725 / 360 is inexact, so 5 comes out a few 1e-14 off.
    EXPECT_NEAR(normalizeAngle(c.x, 360), c.expected, 1e-12);
    EXPECT_GE(normalizeAngle(c.x, 360), 0.0);
  }
}

TEST(AngleReduction, TheHelpersTruncateTowardZero) {
  struct Case {
    double x;
    std::int32_t expected;
  };
  for (const auto& c : {Case{2.7, 3}, Case{-2.7, -1}, Case{-0.5, 1}, Case{0, 1}, Case{5, 6}}) {
    EXPECT_EQ(truncPlusOne(c.x), c.expected) << c.x;
  }
  EXPECT_NEAR(fracMod(370, 360), 10, 1e-12);  // 9.99999999999996: exact only to rounding
  EXPECT_NEAR(fracMod(-370, 360), -10, 1e-12);
  EXPECT_EQ(truncToInt32(-3.7), -3);
  EXPECT_EQ(truncToInt32(std::nan("")), 0);
  EXPECT_EQ(truncToInt32(1e300), 2147483647);
  EXPECT_EQ(lowSixteenBits(32768), -32768);
  EXPECT_EQ(lowSixteenBits(-1), -1);
  EXPECT_EQ(lowSixteenBits(65536 + 319), 319);
}

TEST(AngleFunctions, KnownValues) {
  EXPECT_EQ(arcSin(1.0), 1.570795);
  EXPECT_EQ(arcSin(-1.0), -1.570795);
  EXPECT_NEAR(arcSin(0.5), pi / 6, 1e-15);  // one unit in the last place off
  EXPECT_EQ(arcSin(0.0), 0.0);
  EXPECT_NEAR(radToDeg(arcSin(1.0)), 90.0 - 0.0001, 0.0001);  // a little short of 90
  EXPECT_DOUBLE_EQ(degToRad(180), pi);
  EXPECT_DOUBLE_EQ(radToDeg(pi), 180);
  EXPECT_NEAR(tangent(pi / 4), 1.0, 1e-15);
  EXPECT_EQ(hypotenuse(3, 4), 5);
  EXPECT_EQ(hypotenuse(0, 0), 0);
}

// --- Calendar ------------------------------------------------------------------------------------

TEST(Calendar, FixedPoints) {
  struct Case {
    double jd, day;
    int month, year;
  };
  const Case cases[] = {
      {0.0, 1.5, 1, -4712},             // the epoch of the count: noon of the first day
      {2415020.0, 31.5, 12, 1899},      // the method's epoch
      {2299161 - 0.5, 15.0, 10, 1582},  // first Gregorian day
      {2299161 - 1.0, 4.5, 10, 1582},   // last Julian day
      {2451545.0, 1.5, 1, 2000},
      {2461496.5, 1.0, 4, 2027},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.jd);
    const CalendarDate date = calendarDate(c.jd);
    EXPECT_DOUBLE_EQ(date.day, c.day);
    EXPECT_EQ(date.month, c.month);
    EXPECT_EQ(date.year, c.year);
    EXPECT_DOUBLE_EQ(julianDay(c.day, c.month, c.year), c.jd);
  }
}

TEST(Calendar, RoundTripsOverLeapDaysCenturiesTheReformAndNegativeYears) {
  for (int year = -1000; year <= 3000; year += 7) {
    for (int month = 1; month <= 12; ++month) {
      for (const double day : {1.0, 15.25, 28.75}) {
        const double jd = julianDay(day, month, year);
        const CalendarDate back = calendarDate(jd);
        ASSERT_EQ(back.month, month) << year << "-" << month << "-" << day;
        ASSERT_EQ(back.year, year);
        ASSERT_NEAR(back.day, day, 1e-6);
      }
    }
  }
  for (const int year : {1500, 1600, 2000, 2024, 2400, 4, 0, -4}) {
    const double leap = julianDay(1.0, 3, year) - julianDay(29.0, 2, year);
    EXPECT_DOUBLE_EQ(calendarDate(julianDay(29.0, 2, year)).day, 29.0) << year;
    EXPECT_EQ(leap, 1.0) << year;
  }
}

TEST(Calendar, TheCalendarsAndTheYearsJoinWithoutAGap) {
  EXPECT_EQ(julianDay(15.0, 10, 1582) - julianDay(4.0, 10, 1582), 1.0);
  EXPECT_EQ(julianDay(1.0, 1, 1) - julianDay(1.0, 1, 0), 366.0);  // year 0 is a Julian leap year
  EXPECT_EQ(julianDay(1.0, 1, 0) - julianDay(1.0, 1, -1), 365.0);
  for (const int year : {1700, 1800, 1900, 2100})
    EXPECT_EQ(julianDay(1.0, 3, year) - julianDay(28.0, 2, year), 1.0);
  for (const int year : {1600, 2000, 2400})
    EXPECT_EQ(julianDay(1.0, 3, year) - julianDay(28.0, 2, year), 2.0);
  for (const int year : {-100, 0, 1, 1582, 1583, 1700, 2000, 2027}) {
    EXPECT_EQ(julianDay(1.0, 1, year) - julianDay(31.0, 12, year - 1), 1.0) << year;
  }
  // Out-of-range fields are carried through.
  EXPECT_EQ(julianDay(0.0, 3, 2024), julianDay(29.0, 2, 2024));
  EXPECT_EQ(julianDay(1.0, 13, 2026), julianDay(1.0, 1, 2027));
  EXPECT_EQ(julianDay(10.0, 10, 1582), julianDay(5.0, 10, 1582) + 5.0);  // skipped dates stay Julian
  // Noon is a Julian Day ending in .0, midnight one ending in .5.
  EXPECT_EQ(std::fmod(julianDay(5.0 + 12 / 24.0, 4, 2027), 1.0), 0.0);
  EXPECT_EQ(std::fmod(julianDay(5.0, 4, 2027), 1.0), 0.5);
}

// --- Jupiter's physical ephemeris ---------------------------------------------------------------

TEST(JupiterEphemeris, AtTheEpoch) {
  const JupiterEphemeris e = computeJupiterEphemeris(epochJulianDay);
  EXPECT_EQ(e.daysSinceEpoch, 0.0);
  EXPECT_EQ(e.longPeriodArgument, 134.63);
  EXPECT_EQ(e.earthMeanAnomaly, 358.476);
  EXPECT_EQ(deltaT(epochJulianDay), 0.41 / 1440);
}

TEST(JupiterEphemeris, ReducedFieldsAreNeverNegativeAndThePhaseAngleFollowsK) {
  for (double jd = 2415020.0 - 40000; jd < 2415020.0 + 80000; jd += 37.3) {
    const JupiterEphemeris e = computeJupiterEphemeris(jd);
    for (const double reduced :
         {e.meridianSystemI, e.meridianSystemII, e.earthMeanAnomaly, e.jupiterMeanAnomaly,
          e.meanLongitudeDifference, e.trueLongitudeDifference, e.heliocentricLongitude}) {
      ASSERT_GE(reduced, 0.0);
      ASSERT_LE(reduced, 360.0);
    }
    const double k = e.trueLongitudeDifference;
    if (k > 0 && k < 180) {
      ASSERT_GT(e.phaseAngle, 0.0) << jd;
    }
    if (k > 180 && k < 360) {
      ASSERT_LT(e.phaseAngle, 0.0) << jd;
    }
    ASSERT_LE(std::fabs(e.phaseAngle), 12.5);
    ASSERT_LE(std::fabs(e.sunDeclination), 3.07);
  }
}

TEST(JupiterEphemeris, TheLongPeriodArgumentIsNeverReduced) {
  // V grows by 0.00111587 a day: about 200 000 days on it has passed 360 and stays beyond.
  const double jd = epochJulianDay + 250000.0;
  EXPECT_DOUBLE_EQ(computeJupiterEphemeris(jd).longPeriodArgument, 134.63 + 0.00111587 * 250000.0);
  EXPECT_GT(computeJupiterEphemeris(jd).longPeriodArgument, 360.0);
}

// --- The satellites ------------------------------------------------------------------------------

TEST(Satellites, DistancesAndCoordinatesStayWithinTheirBounds) {
  const double radiusMean[] = {5.9061, 9.3972, 14.9894, 26.3649};
  const double radiusSwing[] = {0.0244, 0.0889, 0.0227, 0.1944};
  for (double jd = 2440000.0; jd < 2480000.0; jd += 3.77) {
    const SatelliteEphemeris s = computeSatellites(jd);
    const double sinEarthDeclination =
        std::fabs(std::sin(degToRad(computeJupiterEphemeris(jd).earthDeclination)));
    for (const int k : satelliteNumbers) {
      ASSERT_LE(std::fabs(s.radius[k] - radiusMean[k - 1]), radiusSwing[k - 1] + 1e-12);
      ASSERT_LE(std::fabs(s.x[k]), s.radius[k] + 1e-12);
      ASSERT_LE(std::fabs(s.y[k]), s.radius[k] * sinEarthDeclination + 1e-12);
      ASSERT_GE(s.orbitalAngle[k], 0.0);
      ASSERT_LE(s.orbitalAngle[k], 360.0);
    }
  }
}

TEST(Satellites, XIsBuiltFromTheCorrectedAngleWhileTheStoredAngleIsUncorrected) {
  // Io's correction 0.472 sin 2(u1 - u2) reaches its full size where 2(u1 - u2) is near 90 degrees.
  int checked = 0;
  for (double jd = 2461400.0; jd < 2461410.0; jd += 0.013) {
    const SatelliteEphemeris s = computeSatellites(jd);
    const double correction =
        0.472 * std::sin(2.0 * (degToRad(s.orbitalAngle[io]) - degToRad(s.orbitalAngle[europa])));
    if (std::fabs(correction) < 0.4) continue;
    EXPECT_NEAR(s.x[io], s.radius[io] * std::sin(degToRad(s.orbitalAngle[io] + correction)), 1e-9);
    EXPECT_GT(std::fabs(s.x[io] - s.radius[io] * std::sin(degToRad(s.orbitalAngle[io]))), 1e-4);
    ++checked;
  }
  EXPECT_GT(checked, 10);
}

TEST(Satellites, YVanishesWhenTheEarthIsInJupitersEquatorialPlane) {
  // The Earth's declination changes sign twice in Jupiter's year: bisect a sign change.
  const auto declination = [](double jd) { return computeJupiterEphemeris(jd).earthDeclination; };
  double low = 2440000.0, high = low;
  while (declination(high) * declination(low) > 0) high += 10.0;
  low = high - 10.0;
  for (int i = 0; i < 60; ++i) {
    const double middle = 0.5 * (low + high);
    (declination(middle) * declination(low) > 0 ? low : high) = middle;
  }
  ASSERT_LT(std::fabs(declination(low)), 1e-9);
  const SatelliteEphemeris s = computeSatellites(low);
  for (const int k : satelliteNumbers) EXPECT_LT(std::fabs(s.y[k]), 1e-9);
}

// An independent ephemeris of the real sky (PyEphem; see tests/reference/make_sky_reference.py).
// The method is low-precision: its central meridians lie within about a degree of the modern values
// (here 0.7 to 0.9 degrees) and its satellite x within about a tenth of a radius. The tolerances, 2 degrees
// and 0.25 radii, sit above that and far below what a wrong sign, constant or term would give (a sign
// error moves a satellite to the other side, a daily motion wrong in one digit drifts many degrees).
TEST(SkyCheck, TheMethodAgreesWithAnIndependentEphemeris) {
  std::ifstream file(JOVIAN_TEST_DATA_DIR "/../reference/sky_reference.csv");
  ASSERT_TRUE(file) << "sky_reference.csv not found";
  std::string line;
  std::getline(file, line);
  int rows = 0;
  while (std::getline(file, line)) {
    std::vector<double> v;
    std::stringstream fields(line);
    for (std::string field; std::getline(fields, field, ',');) v.push_back(std::stod(field));
    ASSERT_EQ(v.size(), 7u);
    SCOPED_TRACE(::testing::Message() << "Julian Day " << v[0]);
    const JupiterEphemeris jupiter = computeJupiterEphemeris(v[0]);
    EXPECT_LT(angularDistance(jupiter.meridianSystemI, v[1]), 2.0);
    EXPECT_LT(angularDistance(jupiter.meridianSystemII, v[2]), 2.0);
    const SatelliteEphemeris s = computeSatellites(v[0]);
    for (const int k : satelliteNumbers) EXPECT_NEAR(s.x[k], v[2 + static_cast<std::size_t>(k)], 0.25) << k;
    ++rows;
  }
  EXPECT_GE(rows, 8);
}

}  // namespace
}  // namespace jovian::astro
