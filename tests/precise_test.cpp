// The precise theory against Astronomy Engine (its VSOP87, L1.2 and IAU pole), with the contact geometry
// written independently in tests/reference/make_events_reference.mjs.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "almanac/events.hpp"
#include "astro/precise/jupiter_sky.hpp"
#include "astro/precise/mutual_events.hpp"
#include "astro/precise/observer.hpp"
#include "astro/precise/time_scales.hpp"

namespace jovian::astro::precise {
namespace {

std::vector<std::vector<std::string>> readCsv(const std::string& name) {
  std::ifstream file(std::string(JOVIAN_TEST_DATA_DIR "/../reference/") + name);
  EXPECT_TRUE(file) << name << " not found";
  std::vector<std::vector<std::string>> rows;
  std::string line;
  std::getline(file, line);
  while (std::getline(file, line)) {
    std::vector<std::string> fields;
    std::stringstream stream(line);
    for (std::string field; std::getline(stream, field, ',');) fields.push_back(field);
    rows.push_back(fields);
  }
  return rows;
}

double angularDistance(double a, double b) {
  const double d = std::fmod(std::fabs(a - b), 360.0);
  return std::min(d, 360.0 - d);
}

// Positions to a few hundred kilometres (0.003 radii is 214 km), meridians within 0.02 degrees, the phase
// angle and the declinations within 0.01 degrees, at ten instants from 1990 to 2060.
TEST(PreciseSky, AgreesWithAnIndependentModernEphemeris) {
  const auto rows = readCsv("geometry_reference.csv");
  ASSERT_GE(rows.size(), 10u);
  JupiterSkyModel model;
  for (const auto& row : rows) {
    std::vector<double> v;
    for (const auto& field : row) v.push_back(std::stod(field));
    ASSERT_EQ(v.size(), 15u);
    SCOPED_TRACE(::testing::Message() << "Julian Day " << row[0]);
    const JupiterSky sky = model.skyAt(v[0]);
    EXPECT_NEAR(sky.phaseAngle, v[1], 0.01);
    EXPECT_NEAR(sky.sunDeclination, v[2], 0.01);
    EXPECT_NEAR(sky.earthDeclination, v[3], 0.01);
    for (const int k : satelliteNumbers) {
      const auto column = 2 + 2 * static_cast<std::size_t>(k);
      EXPECT_NEAR(sky.satellites[k].x, v[column], 0.003) << k;
      EXPECT_NEAR(sky.satellites[k].y, v[column + 1], 0.003) << k;
    }
    EXPECT_LT(angularDistance(sky.meridianSystemI, v[12]), 0.02);
    EXPECT_LT(angularDistance(sky.meridianSystemII, v[13]), 0.02);
    EXPECT_LT(angularDistance(sky.meridianSystemIII, v[14]), 0.02);
  }
}

TEST(PreciseSky, OrbitalAngleCountsFromInferiorConjunctionInTheDirectionOfMotion) {
  JupiterSkyModel model;
  const JupiterSky now = model.skyAt(2461496.5), later = model.skyAt(2461496.5 + 0.02);
  for (const int k : satelliteNumbers) {
    const auto& s = now.satellites[k];
    // 0 to 180 is west of the planet (x > 0), the far half behind it (z < 0).
    EXPECT_EQ(s.x > 0.0, s.orbitalAngle < 180.0) << k;
    EXPECT_EQ(s.z<0.0, s.orbitalAngle> 90.0 && s.orbitalAngle < 270.0) << k;
    const double moved = std::fmod(later.satellites[k].orbitalAngle - s.orbitalAngle + 360.0, 360.0);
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

// --- Events ------------------------------------------------------------------------------------------

struct Edge {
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
  const auto reference = readCsv("sky_events_2027.csv");
  constexpr const char* kinds[] = {"transit", "shadow", "occultation", "eclipse"};
  std::vector<double> errors;
  for (const auto& [from, to] : spans) {
    std::vector<Edge> ours;
    almanac::findEvents(
        {from, to, {0.0, true}, std::nullopt, almanac::Theory::precise}, [&](const almanac::Event& e) {
          if (e.satellite == 0) return;
          ours.push_back(
              {e.julianDay, e.satellite, kinds[static_cast<int>(e.kind)], e.edge == almanac::Edge::start});
        });
    std::vector<Edge> theirs;
    for (const auto& r : reference) {
      const double jd = std::stod(r[0]);
      if (jd > from + 0.01 && jd < to - 0.01) theirs.push_back({jd, std::stoi(r[1]), r[2], r[3] == "start"});
    }
    ASSERT_GT(theirs.size(), 60u);
    const auto partnerGap = [](const std::vector<Edge>& list, const Edge& e) {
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

}  // namespace
}  // namespace jovian::astro::precise

namespace jovian::astro::precise {
namespace {

// Apparent altitudes at sites in both hemispheres and on high mountains, within 0.1 degree of Astronomy
// Engine's (tests/reference/make_altitude_reference.mjs; measured: 0.016 at most). More than a degree below
// the horizon neither refraction means anything (the programs treat it differently), so there the
// geometric altitudes are compared.
TEST(ObserversSite, AltitudesOfJupiterAndTheSunAgreeWithAReference) {
  const auto rows = readCsv("altitude_reference.csv");
  ASSERT_GE(rows.size(), 40u);
  JupiterSkyModel model;
  for (const auto& row : rows) {
    std::vector<double> v;
    for (const auto& field : row) v.push_back(std::stod(field));
    SCOPED_TRACE(::testing::Message() << "Julian Day " << row[0] << " at " << row[1] << "," << row[2]);
    const Altitudes altitudes = altitudesAt(v[0], {v[1], v[2], v[3]}, model);
    EXPECT_NEAR(altitudes.jupiter, v[6] < -1.0 ? v[6] : v[4], 0.1);
    EXPECT_NEAR(altitudes.sun, v[7] < -1.0 ? v[7] : v[5], 0.1);
  }
}

}  // namespace
}  // namespace jovian::astro::precise

namespace jovian::astro::precise {
namespace {

// The mutual events of a fortnight of this season (2026 December 1 to 15) against a reference built on
// Astronomy Engine's L1.2 with its own contact geometry (tests/reference/make_mutual_reference.mjs): every
// event found, first and last contacts within 60 s (median 10 s), maxima within 2 minutes. Measured: the
// 24 events all found, contacts 3 s (median) and 10 s at worst apart, maxima 8 s.
TEST(MutualEvents, EveryEventOfTheReferenceAtItsContactsAndItsMaximum) {
  const auto reference = readCsv("mutual_reference.csv");
  ASSERT_GT(reference.size(), 60u);
  const auto ours = almanac::findMutualEvents(2461376.5, 2461390.5);
  std::vector<double> contacts, maxima;
  for (const auto& r : reference) {
    const double jd = std::stod(r[0]);
    const int k = std::stoi(r[1]), by = std::stoi(r[2]);
    const auto kind =
        r[3] == "occultation" ? almanac::EventKind::mutualOccultation : almanac::EventKind::mutualEclipse;
    const auto edge = r[4] == "start" ? almanac::Edge::start
                      : r[4] == "max" ? almanac::Edge::maximum
                                      : almanac::Edge::end;
    double best = 1.0;
    for (const auto& e : ours) {
      if (e.satellite == k && e.by == by && e.kind == kind && e.edge == edge)
        best = std::min(best, std::fabs(e.julianDay - jd));
    }
    SCOPED_TRACE(::testing::Message() << by << (kind == almanac::EventKind::mutualOccultation ? " O " : " E ")
                                      << k << " " << r[4] << " at JD " << r[0]);
    ASSERT_LT(best * 86400.0, 600.0) << "not found";
    (edge == almanac::Edge::maximum ? maxima : contacts).push_back(best * 86400.0);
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
}  // namespace jovian::astro::precise
