// The precise theory's positions and frames against Astronomy Engine (its VSOP87, L1.2 and IAU pole) and
// ERFA's observed place against Astronomy Engine's.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "astro/calendar.hpp"
#include "core/degrees.hpp"
#include "ephemeris/constants.hpp"
#include "ephemeris/galilean_satellites.hpp"
#include "ephemeris/observer.hpp"
#include "ephemeris/physical_ephemeris.hpp"
#include "ephemeris/planet_fits.hpp"
#include "ephemeris/planets.hpp"
#include "ephemeris/rotation.hpp"
#include "ephemeris/satellite_cache.hpp"
#include "ephemeris/sight_cache.hpp"
#include "ephemeris/time_scales.hpp"
#include "ephemeris/utc.hpp"
#include "events/search/satellite_contacts.hpp"
#include "support/reference_data.hpp"

namespace jovian::ephemeris {
namespace {

using testing::numbersOf;
using testing::readReference;

double angularDistance(double a, double b) {
  const double d = std::fmod(std::fabs(a - b), 360.0);
  return std::min(d, 360.0 - d);
}

// The table's values against a reference worked the astronomers' way (right ascensions and declinations,
// the gnomonic projection turned by the pole's position angle; tests/reference/make_geometry_reference.mjs)
// from other places (astronomia's full VSOP87B, JPL's satellites from Swiss Ephemeris' moon files, Astronomy
// Engine's pole), at fourteen instants
// from 1990 to 2060. Measured: x and y within 0.00004 radii (3 km), the angles within 0.0002 degrees.
// Gated at 0.0002 radii (14 km): a satellite placed by its linear offset instead of its direction is off
// by up to 0.04 radii, a missing light time of its own by 0.002.
TEST(PreciseSky, AgreesWithAnIndependentModernEphemeris) {
  const auto rows = readReference("geometry_reference.csv");
  ASSERT_GE(rows.size(), 14u);
  JupiterSystem system;
  for (const auto& row : rows) {
    const std::vector<double> v = numbersOf(row);
    ASSERT_EQ(v.size(), 15u);
    SCOPED_TRACE(::testing::Message() << "Julian Day " << row[0]);
    const JupiterFrame frame = system.frameAt(v[0]);
    const PhysicalEphemeris sky = physicalEphemerisOf(frame);
    const auto satellites = events::satelliteContactsOf(frame);
    EXPECT_NEAR(sky.phaseAngle, v[1], 0.0005);
    EXPECT_NEAR(sky.sunDeclination, v[2], 0.0005);
    EXPECT_NEAR(sky.earthDeclination, v[3], 0.0005);
    for (const int k : satelliteNumbers) {
      const auto column = 2 + 2 * static_cast<std::size_t>(k);
      EXPECT_NEAR(satellites[k].x, v[column], 0.0002) << k;
      EXPECT_NEAR(satellites[k].y, v[column + 1], 0.0002) << k;
    }
    EXPECT_LT(angularDistance(sky.meridianSystemI, v[12]), 0.0005);
    EXPECT_LT(angularDistance(sky.meridianSystemII, v[13]), 0.0005);
    EXPECT_LT(angularDistance(sky.meridianSystemIII, v[14]), 0.0005);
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

// The satellites from the Chebyshev cache against the series themselves, by both theories, every 4.37 days
// over 1900-2100: positions within 2 m (measured over every 0.737 days: 0.65 m, Europa's on its twelve
// terms), velocities within 0.1 m/s of
// the rate of the series' positions (measured: 0.03 m/s; the series' own Keplerian velocities differ from
// that rate by metres a second), and a value the same to the bit whatever was asked before it.
TEST(PreciseSatellites, TheCacheGivesTheSeriesWithinMetres) {
  constexpr double metresPerAu = 149597870700.0;
  for (const SatelliteTheory theory : {SatelliteTheory::fittedToJpl, SatelliteTheory::l12}) {
    SCOPED_TRACE(theory == SatelliteTheory::l12 ? "L1.2" : "fitted to JPL");
    SatelliteCache cache(theory);
    double worstPosition = 0.0, worstVelocity = 0.0;
    for (double tt = 2415020.5; tt < 2488069.5; tt += 4.37) {
      const auto cached = cache.at(tt);
      const auto series = galileanSatellites(tt, theory);
      const double h = 1e-3;
      const auto later = galileanSatellites(tt + h, theory), earlier = galileanSatellites(tt - h, theory);
      for (const int k : satelliteNumbers) {
        worstPosition =
            std::max(worstPosition, length(cached[k].position - series[k].position) * metresPerAu);
        const Vector3 rate = (later[k].position - earlier[k].position) * (1.0 / (2.0 * h));
        worstVelocity = std::max(worstVelocity, length(cached[k].velocity - rate) * metresPerAu / 86400.0);
      }
    }
    EXPECT_LT(worstPosition, 2.0);
    EXPECT_LT(worstVelocity, 0.1);
    SatelliteCache fresh(theory);
    const double tt = 2461500.3;
    cache.at(tt - 40.0);
    EXPECT_EQ(fresh.at(tt), cache.at(tt));
  }
}

// The series at a segment's nodes, each term turned from the first node and the correction's amplitudes
// carried from the middle, against the series afresh at each node, by both theories, over 1900-2100:
// within 2 cm (measured: 1 cm, the roundings of the two ways). A turn taken the wrong way is off by
// hundreds of kilometres, the amplitudes held at the middle's value by a metre.
TEST(PreciseSatellites, AtTheNodesTheyAreTheSeriesWithinCentimetres) {
  constexpr double metresPerAu = 149597870700.0;
  const std::array<double, 7> offsets{0.02, 0.1, 0.3, 0.5, 0.7, 0.9, 1.98};
  for (const SatelliteTheory theory : {SatelliteTheory::fittedToJpl, SatelliteTheory::l12}) {
    SCOPED_TRACE(theory == SatelliteTheory::l12 ? "L1.2" : "fitted to JPL");
    double worstPosition = 0.0, worstVelocity = 0.0;
    for (const int k : satelliteNumbers) {
      const SatelliteAtNodes nodes(k, theory, offsets);
      for (double start = 2415020.5; start < 2488069.5; start += 97.3) {
        std::array<State, offsets.size()> states;
        nodes.statesAt(start, states);
        for (std::size_t j = 0; j < offsets.size(); ++j) {
          const State afresh = galileanSatellite(start + offsets[j], k, theory);
          worstPosition = std::max(worstPosition, length(states[j].position - afresh.position) * metresPerAu);
          worstVelocity =
              std::max(worstVelocity, length(states[j].velocity - afresh.velocity) * metresPerAu / 86400.0);
        }
      }
    }
    EXPECT_LT(worstPosition, 0.02);
    EXPECT_LT(worstVelocity, 1e-6);
    RecordProperty(theory == SatelliteTheory::l12 ? "l12Metres" : "fittedMetres",
                   std::to_string(worstPosition));
  }
}

// The fitted satellites against JPL's own places (tests/reference/make_jpl_satellites_reference.sh: Swiss
// Ephemeris' planetary-moon files, read through libswe), every 36.5 days over 1900-2100, instants that fall
// between the fit's samples. Measured: medians 0.11, 0.19, 0.17 and 0.15 km, the worst 0.33, 0.71, 0.55 and
// 0.42 km (Io, Europa, Ganymede, Callisto); L1.2 as it stands is 110 to 380 km off them on median, 750 km
// at worst. Gated near that: a term of the correction lost, or one turned the wrong way, is off by more.
TEST(PreciseSatellites, TheFittedTheoryIsJplsWithinAKilometre) {
  constexpr PerSatellite<double> worstKm{{0.5, 1.0, 0.8, 0.6}}, medianKm{{0.15, 0.25, 0.22, 0.2}};
  PerSatellite<std::vector<double>> misses;
  for (const auto& row : readReference("jpl_satellites.csv")) {
    const auto v = numbersOf(row);
    const int k = static_cast<int>(v[1]);
    const Vector3 jpl{v[2], v[3], v[4]};
    misses[k].push_back(length(galileanSatellite(v[0], k).position * kmPerAu - jpl));
  }
  for (const int k : satelliteNumbers) {
    auto& m = misses[k];
    ASSERT_EQ(m.size(), 2001u) << k;
    std::sort(m.begin(), m.end());
    EXPECT_LT(m[m.size() / 2], medianKm[k]) << k;
    EXPECT_LT(m.back(), worstKm[k]) << k;
  }
}

// The sight of an instant against the series, over 1900-2100: the Earth within 0.1 m (measured 0.05 m)
// and 0.01 mm/s (0.007), Jupiter where the light left it within 0.2 m (0.09 m) and 1 micrometre a second
// (0.1), the light time that of the series' planets within 20 nanoseconds (9), the pole its formula's then
// within 1e-14 radians (1.3e-15). Each compared at the same instant, the emission's kept apart from the
// observation's (a Julian Day in one double rounds some 20 microseconds away, 0.6 m of the Earth's
// motion). The same sight whichever instant was asked for first.
TEST(PreciseSight, ItIsTheSeriesWithinMetres) {
  constexpr double metresPerAu = 149597870700.0;
  SightCache cache;
  double earth = 0.0, earthSpeed = 0.0, jupiter = 0.0, jupiterSpeed = 0.0, lightTime = 0.0, pole = 0.0;
  for (double tt = 2415020.5; tt < 2488069.5; tt += 7.37) {
    const Sight sight = cache.at(tt);
    const State e = earthHeliocentric(tt), j = jupiterHeliocentric(tt, -sight.lightTimeDays);
    earth = std::max(earth, length(sight.earth.position - e.position) * metresPerAu);
    earthSpeed = std::max(earthSpeed, length(sight.earth.velocity - e.velocity) * metresPerAu / 86400.0);
    jupiter = std::max(jupiter, length(sight.jupiter.position - j.position) * metresPerAu);
    jupiterSpeed =
        std::max(jupiterSpeed, length(sight.jupiter.velocity - j.velocity) * metresPerAu / 86400.0);
    lightTime =
        std::max(lightTime, std::fabs(length(j.position - e.position) / lightAuPerDay - sight.lightTimeDays));
    pole = std::max(pole, length(sight.pole - jupiterPoleAt(tt - sight.lightTimeDays)));
  }
  EXPECT_LT(earth, 0.1);
  EXPECT_LT(earthSpeed, 1e-5);
  EXPECT_LT(jupiter, 0.2);
  EXPECT_LT(jupiterSpeed, 1e-6);
  EXPECT_LT(lightTime * 86400.0, 2e-8);
  EXPECT_LT(pole, 1e-14);
  SightCache fresh;
  const double tt = 2461500.3;
  cache.at(tt - 40.0);
  EXPECT_EQ(fresh.at(tt), cache.at(tt));
}

// The planets' states at their fits' nodes that the build tabulated are the series' own, to the bit,
// from the first segment of 1900 to the last of 2099; a segment outside those years has none.
TEST(PrecisePlanets, TheTabulatedNodesAreTheSeriesToTheBit) {
  std::array<std::array<State, 1>, EarthFit::nodes> earth, earthTabulated;
  std::array<std::array<State, 1>, JupiterFit::nodes> jupiter, jupiterTabulated;
  for (const double tt : {2415020.5, 2451545.0, 2461406.7, 2488069.0}) {
    SCOPED_TRACE(tt);
    const double earthStart = std::floor(tt / earthFitDays) * earthFitDays;
    ASSERT_TRUE(tabulatedEarthAtNodes(earthStart, earthTabulated));
    earthAtNodes(earthStart, earth);
    EXPECT_EQ(earth, earthTabulated);
    const double jupiterStart = std::floor(tt / jupiterFitDays) * jupiterFitDays;
    ASSERT_TRUE(tabulatedJupiterAtNodes(jupiterStart, jupiterTabulated));
    jupiterAtNodes(jupiterStart, jupiter);
    EXPECT_EQ(jupiter, jupiterTabulated);
  }
  EXPECT_FALSE(tabulatedEarthAtNodes(2400000.0, earthTabulated));
  EXPECT_FALSE(tabulatedJupiterAtNodes(2500032.0, jupiterTabulated));
}

// Jupiter's velocity from the series' own rates against their positions' central difference.
TEST(PreciseSatellites, JupitersVelocityIsTheRateOfItsPosition) {
  double worst = 0.0;
  for (double tt = 2415020.5; tt < 2488069.5; tt += 37.1) {
    const double h = 1.0 / 48.0;
    const Vector3 rate =
        (jupiterHeliocentric(tt + h).position - jupiterHeliocentric(tt - h).position) * (1.0 / (2.0 * h));
    worst = std::max(worst, length(jupiterHeliocentric(tt).velocity - rate) / length(rate));
  }
  EXPECT_LT(worst, 1e-7);
}

// The satellites' velocities are their positions' rates by both theories, the elements' own rates included
// (the two-body velocity of the osculating orbit alone is off by up to 4e-4) and the fitted correction's
// with them: against a five-point difference.
TEST(PreciseSatellites, TheirVelocitiesAreTheRatesOfTheirPositions) {
  for (const SatelliteTheory theory : {SatelliteTheory::fittedToJpl, SatelliteTheory::l12}) {
    SCOPED_TRACE(theory == SatelliteTheory::l12 ? "L1.2" : "fitted to JPL");
    double worst = 0.0;
    for (double tt = 2415020.5; tt < 2488069.5; tt += 13.7) {
      const double h = 1e-3;
      const auto at = [&](double steps) { return galileanSatellites(tt + steps * h, theory); };
      const auto far = at(2.0), near = at(1.0), back = at(-1.0), farBack = at(-2.0), now = at(0.0);
      for (const int k : satelliteNumbers) {
        const Vector3 rate =
            (near[k].position * 8.0 - back[k].position * 8.0 - far[k].position + farBack[k].position) *
            (1.0 / (12.0 * h));
        worst = std::max(worst, length(now[k].velocity - rate) / length(rate));
      }
    }
    EXPECT_LT(worst, 2e-6);
  }
}

TEST(PreciseTime, DeltaTIsTheObservedValueAndHeldAfterTheLast) {
  EXPECT_NEAR(deltaTDays(2451544.5) * 86400.0, 63.8, 0.2);   // 2000
  EXPECT_NEAR(deltaTDays(2459215.5) * 86400.0, 69.36, 0.2);  // 2021
  EXPECT_NEAR(deltaTDays(2461406.5) * 86400.0, 69.2, 0.2);   // 2027: held
  EXPECT_EQ(deltaTDays(2470000.5), deltaTDays(2480000.5));
}

// A Julian Day of UTC from 2012-06-30T23:59:59.000000Z, its days of 86400 s.
double julianDayOfUtc(const std::string& iso) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0;
  double second = 0.0;
  std::sscanf(iso.c_str(), "%d-%d-%dT%d:%d:%lfZ", &year, &month, &day, &hour, &minute, &second);
  return astro::julianDay(day + (hour + (minute + second / 60.0) / 60.0) / 24.0, month, year);
}

// UT1 - UTC and TAI - UTC against astropy's reading of its own copy of the IERS series and its own leap
// seconds (tests/reference/make_ut1_reference.py), mid-year from 1962 to 2022 and a second either side of
// six leap seconds. UT1 - UTC within 2 ms: every fifth day of the series is kept and read in a straight
// line, at worst 1.8 ms off a day's value; a leap second missed, or UT1 - UTC read across its step, is a
// second off. TAI - UTC within 10 microseconds, as the reference is written (the drifting offsets
// before 1972 as well as the steps). A Julian Day in a double resolves 40 microseconds, so the
// conversions agree with the offsets, and come back, within 0.1 ms.
TEST(PreciseTime, Ut1AndTaiAgainstUtcAgreeWithAnotherReadingOfTheIersSeries) {
  for (const auto& row : readReference("ut1_reference.csv")) {
    SCOPED_TRACE(row[0]);
    const double jd = julianDayOfUtc(row[0]);
    const EarthRotation rotation = earthRotationAt(jd);
    EXPECT_EQ(rotation.source, EarthRotation::Source::observed);
    EXPECT_NEAR(rotation.ut1MinusUtcS, std::stod(row[1]), 0.002);
    EXPECT_NEAR(taiMinusUtcSeconds(jd), std::stod(row[2]), 1e-5);
    EXPECT_NEAR((ut1FromUtc(jd) - jd) * 86400.0, rotation.ut1MinusUtcS, 1e-4);
    EXPECT_NEAR(utcFromUt1(ut1FromUtc(jd)), jd, 1e-4 / 86400.0);
  }
}

// After the series' last day UT1 - UTC is held at its last value (said as held), and before it begins
// (1962) a clock's time is taken as UT1.
TEST(PreciseTime, Ut1MinusUtcIsHeldAfterTheSeriesAndNoneBeforeIt) {
  const EarthRotation last = earthRotationAt(lastObservedEarthRotation());
  const EarthRotation later = earthRotationAt(julianDayOfUtc("2027-05-30T21:00:00Z"));
  EXPECT_EQ(later.source, EarthRotation::Source::held);
  EXPECT_DOUBLE_EQ(later.ut1MinusUtcS, last.ut1MinusUtcS);
  EXPECT_NEAR(last.ut1MinusUtcS, -0.0192, 0.0001);  // the series' 2022-11-29
  const EarthRotation before = earthRotationAt(julianDayOfUtc("1955-01-01T00:00:00Z"));
  EXPECT_EQ(before.source, EarthRotation::Source::none);
  EXPECT_EQ(before.ut1MinusUtcS, 0.0);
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
  ASSERT_GE(rows.size(), 68u);
  for (const auto& row : rows) {
    const std::vector<double> v = numbersOf(row);
    SCOPED_TRACE(::testing::Message() << "Julian Day " << row[0] << " at " << row[1] << "," << row[2]);
    SiteSky sky(Site{v[1], v[2], v[3]});
    const Altitudes geometric = sky.geometricAltitudesAt(v[0]);
    EXPECT_NEAR(geometric.jupiter, v[6], 5.0 / 3600);
    EXPECT_NEAR(geometric.sun, v[7], 2.0 / 3600);
    const Altitudes altitudes = sky.altitudesAt(v[0]);
    // Near the sea the two refractions agree within 6" (measured; refraction is 25' at 1 degree, 3.6' at
    // 15, where the reference's rows near the horizon are); on a mountain ours is the thinner air's, up to
    // 66" less than the sea level's that Astronomy Engine gives.
    const double tolerance = v[3] < 100.0 ? 10.0 / 3600 : 90.0 / 3600;
    EXPECT_NEAR(altitudes.jupiter, v[6] < -1.0 ? v[6] : v[4], tolerance);
    EXPECT_NEAR(altitudes.sun, v[7] < -1.0 ? v[7] : v[5], tolerance);
  }
}

}  // namespace
}  // namespace jovian::ephemeris

namespace jovian::ephemeris {
namespace {

// Jupiter's parallactic angle, by which an alt-azimuth mount turns the field, against Astronomy Engine's
// places worked by vectors (tests/reference/make_parallactic_reference.mjs: the pole and the zenith
// projected on the sky at Jupiter), every hour Jupiter is up on three nights at four sites, the tropical
// one where the angle swings through 180 degrees at the meridian. A place off by an angle turns the
// pole's and the zenith's directions by up to that angle over the sine of the zenith distance: within
// 5" of place, as the altitudes above (measured: 2.7", 0.0052 degrees of angle 8 degrees from the
// zenith). PyEphem's parallactic_angle, taken with its epoch of date, agrees with the reference within
// 0.011 degrees.
TEST(ObserversSite, ParallacticAngleAgreesWithAReference) {
  const auto rows = readReference("parallactic_reference.csv");
  ASSERT_GE(rows.size(), 100u);
  for (const auto& row : rows) {
    const std::vector<double> v = numbersOf(row);
    SCOPED_TRACE(::testing::Message() << "Julian Day " << row[3] << " at " << row[0] << "," << row[1]);
    SiteSky sky(Site{v[0], v[1], v[2]});
    const double apart = std::remainder(sky.parallacticAngleAt(v[3]) - v[5], 360.0);
    const double sinZenithDistance = std::cos(v[4] * radiansPerDegree);
    EXPECT_NEAR(apart * sinZenithDistance, 0.0, 5.0 / 3600);
  }
}

}  // namespace
}  // namespace jovian::ephemeris

namespace jovian::ephemeris {
namespace {

// The refraction against PyEphem's (tests/reference/make_refraction_reference.py: Bennett's formula in
// libastro, scaled to the pressure of the ICAO standard atmosphere and 10 C) at sea level, 2,635 m and
// 4,205 m. Measured: within 0.18' above 2 degrees, 0.73' nearer the horizon, where the two formulas part.
// A pressure ratio turned upside down is off by 5' at 10 degrees on Mauna Kea.
TEST(ObserversSite, RefractionIsTheStandardAtmospheresOfTheSitesHeight) {
  const auto rows = readReference("refraction_reference.csv");
  ASSERT_GT(rows.size(), 100u);
  for (const auto& row : rows) {
    const std::vector<double> v = numbersOf(row);
    SCOPED_TRACE(::testing::Message() << "height " << row[0] << " m, altitude " << row[1]);
    EXPECT_NEAR(standardRefraction(v[1], v[0]) * 60.0, v[2], v[1] > 2.0 ? 0.3 : 1.0);
  }
  EXPECT_EQ(standardRefraction(-1.5, 0.0), 0.0) << "no light from below the horizon, no refraction";
}

}  // namespace
}  // namespace jovian::ephemeris

#include "ephemeris/appearance.hpp"

namespace jovian::ephemeris {
namespace {

// The magnitudes at a mean opposition (Jupiter 5.2034 AU from the Sun, 4.2034 from the Earth, fully lit)
// against the mean opposition magnitudes JPL's table of the satellites' physical parameters gives (V0:
// 5.02, 5.29, 4.61, 5.65), and Jupiter's at unit distances against NASA's fact sheet (V(1,0) -9.40): the
// absolute magnitudes each in its place and the fall with distance, 5 log10 of the two distances.
TEST(Appearance, TheMagnitudesAtAMeanOppositionAreThePublishedOnes) {
  constexpr double sun = 5.2034, earth = 4.2034;
  constexpr PerSatellite<double> published{{5.02, 5.29, 4.61, 5.65}};
  for (const int k : satelliteNumbers)
    EXPECT_NEAR(satelliteMagnitude(k, sun, earth, 0.0), published[k], 0.01) << satelliteNames[k];
  EXPECT_NEAR(jupiterMagnitude(1.0, 1.0, 0.0), -9.40, 0.01);
  EXPECT_GT(satelliteMagnitude(callisto, sun, earth, 10.0),
            satelliteMagnitude(callisto, sun, earth, 0.0) + 0.4)
      << "Callisto dims fastest away from opposition";
  EXPECT_EQ(jupiterMagnitude(sun, earth, -8.0), jupiterMagnitude(sun, earth, 8.0))
      << "the phase's sign aside";
}

}  // namespace
}  // namespace jovian::ephemeris
