// jovian-almanac fit, run as an observer runs it: curves from a light model worked another way give back
// the offset they were moved by; curves from our own model, with noise, over several seeds and both
// column forms, too; and every curve it cannot use is refused with the file, the line and the reason.

#include <cairo.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "almanac/time/iso_time.hpp"
#include "events/mutual/mutual_events.hpp"
#include "events/mutual/mutual_light.hpp"
#include "events/search/event_search.hpp"
#include "support/process.hpp"
#include "support/reference_data.hpp"

namespace jovian::testing {
namespace {

namespace fs = std::filesystem;

const std::string almanac = JOVIAN_ALMANAC;
const std::string referenceDir = JOVIAN_REFERENCE_DIR;

// A folder of one's own for the curves a test writes.
struct Folder {
  Folder() {
    char pattern[] = "/tmp/jovian-fit-XXXXXX";
    path = mkdtemp(pattern);
  }
  ~Folder() { fs::remove_all(path); }
  std::string file(const std::string& name, const std::string& text) const {
    const fs::path at = path / name;
    std::ofstream(at) << text;
    return at.string();
  }
  fs::path path;
};

// A field of the one json object `fit` prints: a number, or a string's text.
double numberField(const std::string& json, const std::string& key) {
  const auto at = json.find("\"" + key + "\":");
  EXPECT_NE(at, std::string::npos) << key << " in " << json;
  return at == std::string::npos ? NAN : std::stod(json.substr(at + key.size() + 3));
}
std::string textField(const std::string& json, const std::string& key) {
  const auto at = json.find("\"" + key + "\":\"");
  if (at == std::string::npos) return "";
  const auto from = at + key.size() + 4;
  return json.substr(from, json.find('"', from) - from);
}

Finished fit(const std::vector<std::string>& options) {
  std::vector<std::string> argv{almanac, "fit"};
  argv.insert(argv.end(), options.begin(), options.end());
  return runProgram(argv, "", environmentWith({}), ".", std::chrono::seconds(60));
}

// Curves the reference script made from the light integrated on grids over the discs, on a sloping sky
// with 1 % noise, each moved by a known offset: the fit gives the offset back within 3 sigma or 5 s (the
// two models' own difference), with a sigma below 6 s, and the drop the camera saw within 0.05. The
// gates below are nearer what was measured (offsets 0.3 to 2.6 s off, drops within 0.004).
TEST(Fit, GivesBackTheOffsetOfCurvesFromAnIndependentLightModel) {
  for (const auto& row : readReference("fit_curves/truth.csv")) {
    SCOPED_TRACE(row[0]);
    const double offset = std::stod(row[2]), drop = std::stod(row[3]);
    std::vector<std::string> options{"--curve", referenceDir + "/fit_curves/" + row[0], "--slope", "--format",
                                     "json"};
    if (row[0].rfind("3O1", 0) == 0)
      options.insert(options.end(), {"--time-column", "time", "--flux-column", "counts"});
    const Finished run = fit(options);
    ASSERT_EQ(run.ending.exitCode, 0) << run.err;
    EXPECT_EQ(textField(run.out, "event"), row[1]);
    const double found = numberField(run.out, "timeOffsetS"),
                 sigma = numberField(run.out, "timeOffsetSigmaS");
    EXPECT_LT(sigma, 6.0);
    EXPECT_GT(sigma, 0.0);
    EXPECT_LE(std::fabs(found - offset), std::max(3.0 * sigma, 5.0)) << found << " +/- " << sigma;
    EXPECT_LE(std::fabs(found - offset), 3.5) << "as measured";
    EXPECT_NEAR(numberField(run.out, "drop"), drop, 0.01);
    EXPECT_NEAR(numberField(run.out, "chi2PerDof"), 1.0, 0.25);
    EXPECT_NEAR(numberField(run.out, "residualRms"), 0.0095, 0.002) << "1 % noise on a little sky";
  }
}

// A curve as a camera records it, from our own model of an event: the light moved `offsetS` later,
// `depth` of its drop, on a baseline of 1000 sloping by `slope` an hour, with noise of 1 % of it; the
// time as utc or jd, the light as flux or mag.
std::string curveFromOurModel(const events::Event& maximum, double offsetS, double depth, double slope,
                              unsigned seed, bool julianDays, bool magnitudes) {
  std::mt19937 random(seed);
  std::normal_distribution<double> noise(0.0, 10.0);
  const double margin = 4.0 / 1440.0, shift = offsetS / 86400.0;
  const auto light =
      events::mutualLightCurve(maximum.satellite, maximum.by, maximum.kind, maximum.contactsFrom - margin,
                               maximum.contactsTo + margin, 4.0 / 86400.0);
  std::string text = std::string(julianDays ? "jd" : "utc") + "," + (magnitudes ? "mag" : "flux") + "\n";
  for (const auto& [jd, computed] : light) {
    const double hours = (jd - maximum.leastLightJulianDay) * 24.0;
    const double flux = 1000.0 * (1.0 + slope * hours) * (1.0 - depth * (1.0 - computed)) + noise(random);
    char line[96];
    if (julianDays) {
      std::snprintf(line, sizeof line, "%.8f,", jd + shift);
    } else {
      std::snprintf(line, sizeof line, "%s,", almanac::isoUtcTenths(jd + shift).c_str());
    }
    text += line;
    std::snprintf(line, sizeof line, magnitudes ? "%.5f\n" : "%.3f\n",
                  magnitudes ? 18.0 - 2.5 * std::log10(flux) : flux);
    text += line;
  }
  return text;
}

// The maximum of Ganymede's eclipse of Europa on 2026-12-02 (21:47 UT, 72 %), the curves' event.
events::Event ganymedesEclipseOfEuropa() {
  const double dec2 = 2461376.5;  // 2026-12-02 0h UT
  events::Event eclipse{};
  for (const auto& e : events::findMutualEvents(dec2 + 0.9, dec2 + 0.95)) {
    if (e.edge == events::Edge::maximum && e.by == 3 && e.satellite == 2) eclipse = e;
  }
  return eclipse;
}

// Our own model's curves, several seeds and both column forms, with and without a slope: the offset back
// within 3 sigma, sigma below 6 s, the drop within 0.01, chi2 per degree of freedom near 1.
TEST(Fit, GivesBackTheOffsetOfOurOwnModelOverSeedsAndColumnForms) {
  const events::Event eclipse = ganymedesEclipseOfEuropa();
  ASSERT_EQ(eclipse.by, 3);
  Folder folder;
  struct Case {
    unsigned seed;
    bool julianDays, magnitudes, slope;
    double offsetS, depth;
  };
  const Case cases[] = {
      {101, false, false, true, 12.0, 0.9}, {102, true, true, true, -20.0, 1.0},
      {103, false, true, false, 4.0, 0.8},  {104, true, false, false, 30.0, 1.0},
      {105, false, false, true, -7.5, 0.7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("seed " + std::to_string(c.seed));
    const std::string text = curveFromOurModel(eclipse, c.offsetS, c.depth, c.slope ? 0.2 : 0.0, c.seed,
                                               c.julianDays, c.magnitudes);
    const std::string path = folder.file("curve" + std::to_string(c.seed) + ".csv", text);
    std::vector<std::string> options{"--curve", path, "--format", "json"};
    if (c.slope) options.push_back("--slope");
    const Finished run = fit(options);
    ASSERT_EQ(run.ending.exitCode, 0) << run.err;
    EXPECT_EQ(textField(run.out, "event"), "3E2");
    const double found = numberField(run.out, "timeOffsetS"),
                 sigma = numberField(run.out, "timeOffsetSigmaS");
    EXPECT_GT(sigma, 0.0);
    EXPECT_LT(sigma, 6.0);
    EXPECT_LE(std::fabs(found - c.offsetS), 3.0 * sigma) << found << " +/- " << sigma;
    EXPECT_NEAR(numberField(run.out, "drop"), c.depth * numberField(run.out, "modelDrop"), 0.01);
    EXPECT_NEAR(numberField(run.out, "chi2PerDof"), 1.0, 0.3);
    EXPECT_EQ(numberField(run.out, "points"),
              static_cast<double>(std::count(text.begin(), text.end(), '\n') - 1));
  }
}

// The report's header names the curve's file as messages name it, escaped: a name that holds a terminal's
// escapes cannot retitle the terminal the report is printed on.
TEST(Fit, TheReportNamesACurveFileWithItsEscapesEscaped) {
  const events::Event eclipse = ganymedesEclipseOfEuropa();
  ASSERT_EQ(eclipse.by, 3);
  Folder folder;
  const std::string path =
      folder.file("3E2\x1b]0;T\a.csv", curveFromOurModel(eclipse, 0.0, 1.0, 0.0, 101, false, false));
  const Finished run = fit({"--curve", path});
  ASSERT_EQ(run.ending.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find(", fitted to " + folder.path.string() + "/3E2\\x1b]0;T\\x07.csv: "),
            std::string::npos)
      << run.out;
  EXPECT_EQ(run.out.find_first_of("\x1b\a"), std::string::npos);
}

// Every curve that cannot be used is refused in one line that names the file and, where it is one line's
// fault, the line and the reason, with exit code 2; nothing is printed on standard output.
TEST(Fit, CurvesThatCannotBeUsedAreRefusedWithTheFileTheLineAndTheReason) {
  Folder folder;
  // 40 points a minute apart around Ganymede's eclipse of Europa on 2026-12-02 (least light 21:47:42).
  const auto points = [](int from, int count, const std::string& light = "1000") {
    std::string text;
    for (int i = from; i < from + count; ++i) {
      char line[64];
      std::snprintf(line, sizeof line, "2026-12-02T21:%02d:%02d,%s\n", 28 + i / 60, i % 60, light.c_str());
      text += line;
    }
    return text;
  };
  const std::string good = "utc,flux\n" + points(0, 40 * 30);
  struct Case {
    const char* what;
    std::string text;
    std::vector<std::string> options;
    std::string said;
  };
  const Case cases[] = {
      {"binary", std::string("\x89PNG\r\n\x1a\n\0\0", 10), {}, "line 1: is not"},
      {"no commas", "time flux\n1 2\n", {}, "line 1: is not a CSV header"},
      {"no time column",
       "when,flux\n" + points(0, 30).substr(0, 0) + "1,2\n",
       {},
       "line 1: has no time column"},
      {"no light column", "utc,brightness\n" + points(0, 30), {}, "line 1: has no light column"},
      {"a named column missing", good, {"--flux-column", "counts"}, "no \"counts\""},
      {"fewer than 20 points", "utc,flux\n" + points(0, 19), {}, "has 19 points: a fit needs at least 20"},
      {"not a number",
       "utc,mag\n" + points(0, 10, "12.5") + "2026-12-02T21:29:00,bright\n" + points(61, 20, "12.5"),
       {},
       "line 12: the magnitude \"bright\" is not a number"},
      {"a sign twice",
       "utc,mag\n" + points(0, 10, "12.5") + "2026-12-02T21:29:00,+-12.5\n" + points(61, 20, "12.5"),
       {},
       "line 12: the magnitude \"+-12.5\" is not a number"},
      {"a bad time", "utc,flux\n2026-13-02T21:00:00,5\n" + points(0, 30), {}, "line 2: the time"},
      {"a quoted field that does not end",
       "utc,flux\n\"2026-12-02T21:28:00,5\n" + points(1, 30),
       {},
       "line 2: has a quoted field that does not end: it is not a line of CSV"},
      {"a field too few",
       "utc,flux\n" + points(0, 10) + "2026-12-02T21:29:00\n" + points(61, 20),
       {},
       "line 12: has 1 fields, the header 2"},
      {"no mutual event",
       "jd,flux\n" +
           [] {
             std::string text;
             for (int i = 0; i < 30; ++i) text += std::to_string(2461300.5 + i / 1440.0) + ",5\n";
             return text;
           }(),
       {},
       "covers no mutual event"},
      {"decimal minutes then seconds",
       "utc,flux\n2026-12-02T21:11.5:00Z,5\n" + points(0, 30),
       {},
       "line 2: the time"},
      {"a fraction after the zone",
       "utc,flux\n2026-12-02T21:11:43Z.3,5\n" + points(0, 30),
       {},
       "line 2: the time"},
      {"a year the theory does not hold for",
       "utc,flux\n2309-12-02T21:11:00Z,5\n" + points(0, 30),
       {},
       "line 2: the time \"2309-12-02T21:11:00Z\" is not from 1900 to 2100"},
      {"a second of 60", "utc,flux\n2026-12-02T21:11:60,5\n" + points(0, 30), {}, "line 2: the time"},
      {"NaN",
       "utc,flux\n" + points(0, 10) + points(10, 1, "nan") + points(11, 20),
       {},
       "line 12: the flux \"nan\""},
      {"infinite",
       "utc,flux\n" + points(0, 10) + points(10, 1, "inf") + points(11, 20),
       {},
       "line 12: the flux \"inf\""},
      {"huge",
       "utc,flux\n" + points(0, 10) + points(10, 1, "1e999") + points(11, 20),
       {},
       "line 12: the flux"},
      {"running backwards",
       "utc,flux\n" +
           [&] {
             std::string text;
             for (int i = 40; i-- > 0;) text += points(i, 1);
             return text;
           }(),
       {},
       "run backwards across most of the file"},
      {"a line without end",
       "utc,flux\n" + std::string(70000, '1') + "\n" + points(0, 30),
       {},
       "line 2: is longer than 64 KiB"},
      {"a time of day without a date",
       "time,flux\n21:28:00,5\n" + points(0, 30),
       {},
       "line 2: the time \"21:28:00\" is a time of day: give its date with --date"},
      {"not the event named", good, {"--event", "2O1"}, "covers no mutual event 2O1 (it covers 3E2)"},
      {"not a code", good, {"--event", "2X1"}, "--event \"2X1\" is not a mutual event's code"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = folder.file("curve.csv", c.text);
    std::vector<std::string> options{"--curve", path};
    options.insert(options.end(), c.options.begin(), c.options.end());
    const Finished run = fit(options);
    EXPECT_EQ(run.ending.exitCode, 2) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
    if (c.options.empty() || c.options[0] != "--event") {
      EXPECT_NE(run.err.find(path), std::string::npos) << run.err;
    }
    EXPECT_EQ(run.out, "");
  }
  const Finished missing = fit({"--curve", (folder.path / "none.csv").string()});
  EXPECT_EQ(missing.ending.exitCode, 2);
  EXPECT_NE(missing.err.find("cannot be read"), std::string::npos) << missing.err;
}

// A curve with a gap over the whole event (clouds), or flat where the event is computed, fixes no
// offset: the fit says it did not converge, exit code 1, and never prints a sigma of 0 or NaN.
TEST(Fit, ACurveThatFixesNoOffsetIsToldSoWithExitCode1) {
  Folder folder;
  std::mt19937 random(7);
  std::normal_distribution<double> noise(0.0, 10.0);
  const auto write = [&](bool gap) {
    std::string text = "utc,flux\n";
    for (int s = 0; s < 20 * 60; s += 5) {
      const int minute = 38 + s / 60;
      if (gap && minute >= 43 && minute < 53) continue;  // the event is 21:43:54 to 21:51:17
      char line[64];
      std::snprintf(line, sizeof line, "2026-12-02T21:%02d:%02d,%.2f\n", minute, s % 60,
                    1000.0 + noise(random));
      text += line;
    }
    return text;
  };
  for (const bool gap : {true, false}) {
    SCOPED_TRACE(gap ? "a gap over the event" : "flat through the event");
    const Finished run = fit({"--curve", folder.file("curve.csv", write(gap)), "--format", "json"});
    EXPECT_EQ(run.ending.exitCode, 1) << run.out << run.err;
    EXPECT_TRUE(run.err.find("did not converge") != std::string::npos ||
                run.err.find("found no drop") != std::string::npos ||
                run.err.find("shows none of the events it covers") != std::string::npos)
        << run.err;
    EXPECT_EQ(run.out, "");
  }
}

// The picture of a fit: a whole png of its size, the data, the model and the residuals drawn.
TEST(Fit, DrawsThePictureOfTheFit) {
  Folder folder;
  const std::string output = (folder.path / "fit.png").string();
  const Finished run =
      fit({"--curve", referenceDir + "/fit_curves/3E2_2026-12-02.csv", "--slope", "--output", output});
  ASSERT_EQ(run.ending.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("timeOffsetS"), std::string::npos);
  cairo_surface_t* image = cairo_image_surface_create_from_png(output.c_str());
  ASSERT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
  EXPECT_EQ(cairo_image_surface_get_width(image), 1000);
  // Red (the fitted model) and many grey points in the upper panel.
  cairo_surface_flush(image);
  const unsigned char* data = cairo_image_surface_get_data(image);
  const int stride = cairo_image_surface_get_stride(image);
  int red = 0, grey = 0;
  for (int y = 80; y < 470; ++y) {
    for (int x = 90; x < 910; ++x) {
      const unsigned char* p = data + y * stride + 4 * x;  // B, G, R, A
      red += p[2] > 180 && p[1] < 80 && p[0] < 80;
      grey += p[0] < 140 && p[0] > 40 && std::abs(p[0] - p[2]) < 10 && std::abs(p[1] - p[2]) < 10;
    }
  }
  cairo_surface_destroy(image);
  EXPECT_GT(red, 500);
  EXPECT_GT(grey, 1000);
}

}  // namespace
}  // namespace jovian::testing
