// The precise theory's positions and frames against Astronomy Engine (its VSOP87, L1.2 and IAU pole) and
// ERFA's observed place against Astronomy Engine's.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "ephemeris/observer.hpp"
#include "ephemeris/physical_ephemeris.hpp"
#include "ephemeris/time_scales.hpp"
#include "events/satellite_contacts.hpp"
#include "support/reference_data.hpp"

namespace jovian::ephemeris {
namespace {

using testing::numbersOf;
using testing::readReference;

double angularDistance(double a, double b) {
  const double d = std::fmod(std::fabs(a - b), 360.0);
  return std::min(d, 360.0 - d);
}

// Positions to a few hundred kilometres (0.003 radii is 214 km), meridians within 0.02 degrees, the phase
// angle and the declinations within 0.01 degrees, at ten instants from 1990 to 2060.
TEST(PreciseSky, AgreesWithAnIndependentModernEphemeris) {
  const auto rows = readReference("geometry_reference.csv");
  ASSERT_GE(rows.size(), 10u);
  JupiterSystem system;
  for (const auto& row : rows) {
    const std::vector<double> v = numbersOf(row);
    ASSERT_EQ(v.size(), 15u);
    SCOPED_TRACE(::testing::Message() << "Julian Day " << row[0]);
    const JupiterFrame frame = system.frameAt(v[0]);
    const PhysicalEphemeris sky = physicalEphemerisOf(frame);
    const auto satellites = events::satelliteContactsOf(frame);
    EXPECT_NEAR(sky.phaseAngle, v[1], 0.01);
    EXPECT_NEAR(sky.sunDeclination, v[2], 0.01);
    EXPECT_NEAR(sky.earthDeclination, v[3], 0.01);
    for (const int k : satelliteNumbers) {
      const auto column = 2 + 2 * static_cast<std::size_t>(k);
      EXPECT_NEAR(satellites[k].x, v[column], 0.003) << k;
      EXPECT_NEAR(satellites[k].y, v[column + 1], 0.003) << k;
    }
    EXPECT_LT(angularDistance(sky.meridianSystemI, v[12]), 0.02);
    EXPECT_LT(angularDistance(sky.meridianSystemII, v[13]), 0.02);
    EXPECT_LT(angularDistance(sky.meridianSystemIII, v[14]), 0.02);
  }
}

TEST(PreciseSky, OrbitalAngleCountsFromInferiorConjunctionInTheDirectionOfMotion) {
  JupiterSystem system;
  const auto now = events::satelliteContactsOf(system.frameAt(2461496.5));
  const auto later = events::satelliteContactsOf(system.frameAt(2461496.5 + 0.02));
  for (const int k : satelliteNumbers) {
    const auto& s = now[k];
    // 0 to 180 is west of the planet (x > 0), the far half behind it (z < 0).
    EXPECT_EQ(s.x > 0.0, s.orbitalAngle < 180.0) << k;
    EXPECT_EQ(s.z<0.0, s.orbitalAngle> 90.0 && s.orbitalAngle < 270.0) << k;
    const double moved = std::fmod(later[k].orbitalAngle - s.orbitalAngle + 360.0, 360.0);
    EXPECT_GT(moved, 0.0) << k;
    EXPECT_LT(moved, 10.0) << k;
  }
}

TEST(PreciseTime, DeltaTIsTheObservedValueAndHeldAfterTheLast) {
  EXPECT_NEAR(deltaTDays(2451544.5) * 86400.0, 63.8, 0.2);   // 2000
  EXPECT_NEAR(deltaTDays(2459215.5) * 86400.0, 69.36, 0.2);  // 2021
  EXPECT_NEAR(deltaTDays(2461406.5) * 86400.0, 69.2, 0.2);   // 2027: held
  EXPECT_EQ(deltaTDays(2470000.5), deltaTDays(2480000.5));
}

}  // namespace
}  // namespace jovian::ephemeris

namespace jovian::ephemeris {
namespace {

// Altitudes at sites in both hemispheres and on high mountains against Astronomy Engine's
// (tests/reference/make_altitude_reference.mjs). The geometry (no refraction) within 5" for Jupiter and 2"
// for the Sun (measured: 3.2" and 1.0"; the reference is written to 0.36", and its Jupiter is the full
// VSOP87): the diurnal parallax, up to 9" for the Sun, shows. With refraction, within 0.1 degree
// (measured: 66" at most, the two refraction formulas differing near the horizon); more than a degree
// below the horizon neither refracts.
TEST(ObserversSite, AltitudesOfJupiterAndTheSunAgreeWithAReference) {
  const auto rows = readReference("altitude_reference.csv");
  ASSERT_GE(rows.size(), 40u);
  JupiterSystem system;
  for (const auto& row : rows) {
    const std::vector<double> v = numbersOf(row);
    SCOPED_TRACE(::testing::Message() << "Julian Day " << row[0] << " at " << row[1] << "," << row[2]);
    const Site site{v[1], v[2], v[3]};
    const Altitudes geometric = geometricAltitudesAt(v[0], site, system);
    EXPECT_NEAR(geometric.jupiter, v[6], 5.0 / 3600);
    EXPECT_NEAR(geometric.sun, v[7], 2.0 / 3600);
    const Altitudes altitudes = altitudesAt(v[0], site, system);
    EXPECT_NEAR(altitudes.jupiter, v[6] < -1.0 ? v[6] : v[4], 0.1);
    EXPECT_NEAR(altitudes.sun, v[7] < -1.0 ? v[7] : v[5], 0.1);
  }
}

}  // namespace
}  // namespace jovian::ephemeris
