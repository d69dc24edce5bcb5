// The real `jovian-almanac`, run as a user runs it: what it prints, how it refuses, what it does with
// files in shared folders, signals, failing outputs and huge ranges.

#include <cairo.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "events/search/sky.hpp"
#include "support/folders.hpp"
#include "support/pictures.hpp"
#include "support/process.hpp"
#include "support/text_files.hpp"

namespace jovian::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const std::string almanac = JOVIAN_ALMANAC;

// No test here reads or writes the developer's own Red Spot measurements.
const ::testing::Environment* const observerDataAway =
    ::testing::AddGlobalTestEnvironment(new ObserverDataAway);

TEST(Almanac, PrintsTheEventsOfANightInTheObserversNotation) {
  struct Case {
    const char* theory;
    const char* printed;
  };
  const Case cases[] = {
      // The default: the satellites where JPL has them, Io's contacts some 5 s before L1.2's.
      {"precise",
       "# precise theory: satellites of L1.2 fitted to JPL's, VSOP87 Jupiter, the oblate planet; times UT\n"
       "# Red Spot: System II 103.1 at the start, ±5° (±8 minutes of its passages)\n"
       "#   measured 2025-08-25 (ALPO-Japan), 19 months ago, carried on at +1.5°/month\n"
       "#   a newer measurement: jovian-almanac red-spot add --at DATE --longitude LON (--red-spot LON for "
       "one run)\n"
       "2027-04-02\n"
       "07:42:05  RS   CM\n"
       "08:15:00  I    Tr  I\n"
       "09:17:11  I    Sh  I\n"
       "10:32:46  I    Tr  E\n"
       "11:34:12  I    Sh  E\n"},
      // L1.2's satellites as they stand: the list made before they were fitted to JPL's, to the second.
      {"l1.2",
       "# precise theory: L1.2 satellites, VSOP87 Jupiter, the oblate planet; times UT\n"
       "# Red Spot: System II 103.1 at the start, ±5° (±8 minutes of its passages)\n"
       "#   measured 2025-08-25 (ALPO-Japan), 19 months ago, carried on at +1.5°/month\n"
       "#   a newer measurement: jovian-almanac red-spot add --at DATE --longitude LON (--red-spot LON for "
       "one "
       "run)\n"
       "2027-04-02\n"
       "07:42:05  RS   CM\n"
       "08:15:04  I    Tr  I\n"
       "09:17:16  I    Sh  I\n"
       "10:32:51  I    Tr  E\n"
       "11:34:17  I    Sh  E\n"},
      {"low",
       "# low-precision theory: the window program's method; times UT\n"
       "# Red Spot: System I 0, the window program's mark, not the real spot; --red-spot LON for that\n"
       "2027-04-02\n"
       "08:17:46  I    Tr  I\n"
       "09:19:59  I    Sh  I\n"
       "10:35:28  I    Tr  E\n"
       "11:37:44  I    Sh  E\n"},
  };
  for (const auto& c : cases) {
    const Finished run = runProgram(
        {almanac, "events", "--from", "2027-04-02T06:00", "--to", "2027-04-02T12:00", "--theory", c.theory},
        "", environmentWith({}));
    ASSERT_EQ(run.ending.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, c.printed);
  }
}

TEST(Almanac, BadInputGetsOneLineNamingItAndCode2) {
  struct Case {
    std::vector<std::string> args;
    const char* named;
  };
  const Case cases[] = {
      {{"table", "--from", "2027-13-01", "--to", "2027-12-02"}, "2027-13-01"},
      {{"table", "--from", "2027-04-02", "--to", "2027-04-01"}, "2027-04-01"},
      {{"table", "--from", "2027-04-01", "--to", "2027-04-02", "--step", "0m"}, "0m"},
      {{"table", "--from", "2027-04-01", "--to", "2027-04-02", "--step", "-1h"}, "-1h"},
      {{"table", "--from", "2027-04-01", "--to", "2027-04-02", "--step", "10"}, "10"},
      {{"table", "--from", "2027-04-01", "--to", "2027-04-02", "--format", "xml"}, "xml"},
      {{"table", "--from", "2027-04-01", "--to", "2027-04-02", "--colour"}, "--colour"},
      {{"table", "--from", "1000-01-01", "--to", "9000-01-01", "--step", "1m", "--theory", "low"},
       "--allow-large"},
      {{"table", "--from", "1800-01-01", "--to", "1800-01-02", "--step", "1h"}, "1900 to 2100"},
      {{"events", "--from", "2027-01-01", "--for", "1d", "--theory", "exact"}, "exact"},
      {{"events", "--from", "2027-04-01", "--to", "2027-04-02", "--area", "45"}, "45"},
      {{"events", "--from", "2027-04-01", "--to", "2027-04-02", "--red-spot", "40,III"}, "40,III"},
      {{"events", "--from", "2000-01-01", "--to", "2100-01-01"}, "--allow-large"},
      {{"events", "--to", "2027-04-02"}, "--from"},
      {{"tables"}, "tables"},
      {{}, "table, events, chart, view, plan, fit, highlights, radio or red-spot"},
      // Values that mean nothing are named, never taken as no value or as no passage at all.
      {{"events", "--from", "2027-04-01", "--to", "2027-04-02", "--red-spot", ""}, "--red-spot \"\""},
      {{"events", "--from", "2027-04-01", "--to", "2027-04-02", "--area", ""}, "--area \"\""},
      {{"events", "--from", "2027-04-01", "--to", "2027-04-02", "--red-spot", "1e300"}, "1e300"},
      {{"events", "--from", "2027-04-01", "--to", "2027-04-02", "--red-spot", "-8e11"}, "-8e11"},
      {{"events", "--from", "2027-04-01", "--to", "2027-04-02", "--area", "45,1e300"}, "45,1e300"},
      {{"events", "--from", "2027-04-01", "--to", "2027-04-02", "--area", "1000,200"}, "1000,200"},
      {{"events", "--from", "2027-04-01", "--to", "2027-04-02", "--area", "95,200"}, "95,200"},
      // A step so small that its row count is beyond any integer is refused before it is counted.
      {{"table", "--from", "2027-04-02", "--to", "2027-04-02T01:00", "--step", "1e-300s"}, "millisecond"},
      {{"table", "--from", "2027-04-02", "--to", "2027-04-02", "--step", "1e-300s"}, "millisecond"},
      // Ten million rows and one: 10,000,000 seconds after the first, by the second.
      {{"table", "--from", "2027-01-01", "--to", "2027-04-26T17:46:40", "--step", "1s"}, "--allow-large"},
      // Arguments nobody asked for, in the order they were typed.
      {{"events", "--from", "2027-04-01", "--to", "2027-04-02", "--fro", "2027-04-02"},
       "\"--fro\" is not an option of events; did you mean --from or --for?"},
      {{"events", "--form", "2027-04-01", "--for", "1d"}, "did you mean --from or --for?"},
      {{"evnets", "--from", "2027-04-01", "--for", "1d"}, "did you mean events?"},
      {{"events", "--from", "2027-04-01", "--for", "1d", "--time-zone", "Sydney"},
       "did you mean Australia/Sydney?"},
      {{"table", "--from", "2027-04-01", "--to", "2027-04-02", "stray"}, "\"stray\""},
      {{"table", "--from", "2027-04-01", "--to", "2027-04-02", "--for", "1d"}, "--for"},
      {{"table", "--from", "2027-04-01", "--step", "1h"}, "--to or --for"},
      {{"table", "--from", "2027-04-01", "--for", "1d", "--satellites", "I,V"}, "\"V\""},
      {{"events", "--from", "2027-01-01", "--for", "1d", "--mutual", "--theory", "low"}, "precise theory"},
      // Ranges that end where no date can be written, and calendars of dates no calendar file holds.
      {{"events", "--theory", "low", "--from", "2000-01-01", "--for", "1e17d", "--allow-large"}, "year 9999"},
      {{"table", "--theory", "low", "--from", "9999-01-01", "--for", "9000000d", "--step", "1000000d"},
       "year 9999"},
      {{"table", "--theory", "low", "--from", "9999-01-01", "--for", "1e300d", "--step", "1e300d"},
       "year 9999"},
      {{"events", "--theory", "low", "--from", "3001-03-01", "--for", "1d", "--format", "ics"}, "3000-12-31"},
      {{"events", "--theory", "low", "--from", "1500-03-01", "--for", "1d", "--format", "ics"}, "1582-10-16"},
      // One rule for a list's fields: none empty, at the end either.
      {{"events", "--from", "2027-04-01", "--for", "1d", "--site", "48.85,2.35,"}, "\"48.85,2.35,\""},
      {{"events", "--from", "2027-04-01", "--for", "1d", "--site", "48.85,,35"}, "\"48.85,,35\""},
      // The mutual events' light.
      {{"events", "--from", "2027-01-01", "--for", "1d", "--min-drop", "5"}, "--mutual"},
      {{"events", "--from", "2027-01-01", "--for", "1d", "--mutual", "--min-drop", "150"}, "per cent"},
      {{"events", "--from", "2027-01-01", "--for", "1d", "--mutual", "--min-drop", ""}, "--min-drop \"\""},
      {{"events", "--from", "2027-01-01", "--for", "1d", "--mutual", "--min-drop", "0x10"},
       "--min-drop \"0x10\""},
      {{"table", "--from", "2027-04-01", "--for", "1d", "--band", "0x10"}, "--band \"0x10\""},
      {{"events", "--from", "2027-04-01", "--for", "1d", "--site", "1,2", "--min-altitude", ""},
       "--min-altitude \"\""},
      {{"events", "--from", "2027-01-01", "--for", "1d", "--mutual", "--light-curves", "/etc/passwd/curves"},
       "\"/etc/passwd/curves\": does not exist, and cannot be made: /etc/passwd is not a folder"},
      // What the list keeps: the kinds and the satellites, misspellings told their nearest names.
      {{"events", "--from", "2027-01-01", "--for", "1d", "--only", "mutul"}, "did you mean mutual?"},
      {{"events", "--from", "2027-01-01", "--for", "1d", "--only", "redspot"}, "did you mean redSpot?"},
      {{"events", "--from", "2027-01-01", "--for", "1d", "--satellites", "Europe"}, "did you mean Europa?"},
      {{"events", "--from", "2027-01-01", "--for", "1d", "--only", "mutual", "--theory", "low"}, "precise"},
      {{"events", "--from", "2027-01-01", "--for", "1d", "--mutual", "--only", "transit"}, "leaves them out"},
      {{"events", "--from", "2027-01-01", "--for", "1d", "--only", "area"}, "give the area with --area"},
      {{"events", "--from", "2027-01-01", "--for", "1d", "--only", "transit,area"}, "--area LAT,LON"},
      // The view of an instant.
      {{"view"}, "--at"},
      {{"view", "--at", "21:3"}, "--at \"21:3\""},
      {{"view", "--at", "2027-04-02", "--for", "1x"}, "--for \"1x\""},
      {{"view", "--at", "2027-04-02T20:00", "--step", "10m"}, "--for"},
      {{"view", "--at", "2027-04-02T20:00", "--size", "900x1100"}, "--output"},
      {{"view", "--at", "2027-04-02", "--for", "30d", "--step", "1m"}, "thousand"},
      {{"view", "--at", "2027-04-02", "--output", "v.gif"}, "v.gif"},
      {{"view", "--at", "1800-04-02"}, "1900 to 2100"},
      {{"view", "--at", "2027-04-02T20:00", "--mount", "altaz"}, "--site"},
      {{"view", "--at", "2027-04-02T20:00", "--mount", "dobson"}, "dobson"},
      // The moons chart.
      {{"chart", "--from", "2027-04-01", "--for", "30d", "--output", "april.gif"}, "april.gif"},
      {{"chart", "--from", "2027-04-01", "--for", "30d", "--output", "/no/such/folder/april.svg"},
       "/no/such"},
      {{"chart", "--from", "2027-01-01", "--to", "2028-06-01", "--output", "long.svg"}, "more than a year"},
      {{"chart", "--from", "2027-04-01", "--for", "30d", "--output", "a.svg", "--view", "sideways"},
       "sideways"},
      {{"chart", "--from", "2027-04-01", "--for", "30d", "--output", "a.svg", "--size", "10x10"}, "10x10"},
      // The observer's night.
      {{"events", "--from", "2027-04-01", "--for", "1d", "--visible"}, "--site"},
      {{"events", "--from", "2027-04-01", "--for", "1d", "--site", "95,2"}, "95,2"},
      {{"events", "--from", "2027-04-01", "--for", "1d", "--site", "45"}, "\"45\""},
      {{"events", "--from", "2027-04-01", "--for", "1d", "--time-zone", "Mars/Olympus"}, "Mars/Olympus"},
      {{"events", "--from", "2027-04-01", "--for", "1d", "--red-spot-drift", "1.5"}, "--red-spot"},
      {{"chart", "--from", "2027-04-01", "--for", "30d", "--output", "a.png", "--paper", "a4"}, "--paper"},
      // Highlights: the events' checks of the range and the observer, and two numbers of their own.
      {{"highlights", "--from", "1800-01-01", "--for", "1d"}, "1900 to 2100"},
      {{"highlights", "--from", "2000-01-01", "--to", "2100-01-01"}, "--allow-large"},
      {{"highlights", "--from", "2027-01-01", "--for", "1d", "--visible"}, "--site"},
      {{"highlights", "--theory", "low", "--from", "3001-03-01", "--for", "1d", "--format", "ics"},
       "3000-12-31"},
      {{"highlights", "--from", "2027-01-01", "--for", "1d", "--close", "0"}, "--close"},
      {{"highlights", "--from", "2027-01-01", "--for", "1d", "--close", "-3"}, "--close"},
      {{"highlights", "--from", "2027-01-01", "--for", "1d", "--close", "nan"}, "--close"},
      {{"highlights", "--from", "2027-01-01", "--for", "1d", "--close", "ten"}, "--close"},
      {{"highlights", "--from", "2027-01-01", "--for", "1d", "--close", "61"}, "--close"},
      {{"highlights", "--from", "2027-01-01", "--for", "1d", "--min-drop", "0"}, "--min-drop"},
      {{"highlights", "--from", "2027-01-01", "--for", "1d", "--min-drop", "-5"}, "--min-drop"},
      {{"highlights", "--from", "2027-01-01", "--for", "1d", "--min-drop", "101"}, "--min-drop"},
      {{"highlights", "--from", "2027-01-01", "--for", "1d", "--min-drop", "inf"}, "--min-drop"},
      {{"highlights", "--from", "2027-01-01", "--for", "1d", "--theory", "low", "--close", "5"},
       "precise theory"},
      {{"highlights", "--from", "2027-01-01", "--for", "1d", "--mutual"}, "--mutual"},
      {{"highlights", "--from", "2027-01-01", "--for", "1d", "--only", "shadow"}, "did you mean shadows?"},
      {{"highlights", "--from", "2027-01-01", "--for", "1d", "--satellites", "V"}, "\"V\""},
      {{"highlights", "--from", "2027-01-01", "--for", "1d", "--sort", "often"}, "often"},
      {{"highlights", "--from", "2027-01-01", "--for", "1d", "--rarer-than", "6m"}, "less than a day"},
      {{"highlights", "--from", "2027-01-01", "--for", "1d", "--rarer-than", "30"}, "--rarer-than \"30\""},
      {{"highlights", "--theory", "low", "--from", "2027-01-01", "--for", "1d", "--only", "closePair"},
       "precise theory"},
      // The radio windows' regions: a set the almanac does not carry, an observer's file that cannot be used.
      {{"radio", "--from", "2027-01-01", "--for", "1d", "--regions", "nancy"}, "did you mean nancay?"},
      {{"radio", "--from", "2027-01-01", "--for", "1d", "--region-file", "/nonexistent/regions.csv"},
       "/nonexistent/regions.csv"},
      {{"radio", "--from", "2027-01-01", "--for", "1d", "--region-file", "/"}, "is a folder"},
      {{"radio", "regionz"}, "did you mean regions?"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> argv{almanac};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    const Finished run = runProgram(argv, "", environmentWith({}), ".", std::chrono::seconds(20));
    SCOPED_TRACE(run.err);
    EXPECT_EQ(run.ending.exitCode, 2) << c.named;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << c.named;
    EXPECT_NE(run.err.find(c.named), std::string::npos) << c.named;
    EXPECT_EQ(run.out, "");
  }
}

// jovian answers --help and --version and ends, with no dialog and no window; any other argument it
// refuses without echoing it.
TEST(Almanac, HelpAndVersionThatCannotBeWrittenFailLikeAnyOutput) {
  for (const char* argument : {"--help", "--version"}) {
    const Finished run = runProgram({"/bin/sh", "-c", "exec \"$0\" \"$1\" > /dev/full", almanac, argument},
                                    "", environmentWith({}));
    EXPECT_EQ(run.ending.exitCode, 1) << argument;
    EXPECT_NE(run.err.find("could not be written"), std::string::npos) << argument;
  }
}

TEST(Almanac, ALongRunOnATerminalShowsItsProgressOnStandardError) {
  // Shown at once, whatever the machine's speed.
  TerminalSession session({almanac, "events", "--from", "2027-01-01", "--to", "2027-12-01"},
                          environmentWith({{"JOVIAN_PROGRESS_AFTER_MS", "0"}}));
  const auto ending = session.waitForEnd(60s);
  ASSERT_TRUE(ending);
  EXPECT_EQ(ending->exitCode, 0);
  EXPECT_NE(session.screen().find(" %"), std::string::npos) << "a long run shows how far it is";
  EXPECT_NE(session.screen().find("\r\x1b[K"), std::string::npos) << "and clears the line at the end";
}

TEST(Almanac, HelpExplainsTheAbbreviationsAndVersionAnswers) {
  const Finished help = runProgram({almanac, "events", "--help"}, "", environmentWith({}));
  EXPECT_EQ(help.ending.exitCode, 0);
  for (const char* abbreviation :
       {"Tr transit", "Sh shadow", "Oc occultation", "Ec eclipse", "RS", "UA", "CM"}) {
    EXPECT_NE(help.out.find(abbreviation), std::string::npos) << abbreviation;
  }
  const Finished version = runProgram({almanac, "--version"}, "", environmentWith({}));
  EXPECT_EQ(version.ending.exitCode, 0);
  EXPECT_EQ(version.out.rfind("jovian-almanac ", 0), 0u);
}

std::vector<std::string> jsonLines(const std::string& text) {
  std::vector<std::string> lines;
  std::stringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

double jsonField(const std::string& line, const std::string& key) {
  const auto at = line.find("\"" + key + "\":");
  return at == std::string::npos ? std::nan("") : std::stod(line.substr(at + key.size() + 3));
}

// --visible is the full list filtered by its own fields: observable, Jupiter at least 5 degrees up, the
// Sun at least 6 degrees down (here from Sydney, whose nights are long in this season); a Red Spot passage
// when it can be seen at all while it is near the meridian (visibleFrom).
TEST(Almanac, VisibleIsTheFullListFilteredByItsOwnFields) {
  const std::vector<std::string> range{almanac, "events", "--from",           "2027-04-01", "--for",
                                       "4d",    "--site", "-33.87,151.21,50", "--format",   "json"};
  const Finished all = runProgram(range, "", environmentWith({}));
  auto visibleRange = range;
  visibleRange.push_back("--visible");
  const Finished visible = runProgram(visibleRange, "", environmentWith({}));
  ASSERT_EQ(all.ending.exitCode, 0) << all.err;
  ASSERT_EQ(visible.ending.exitCode, 0) << visible.err;
  std::vector<std::string> filtered;
  int hidden = 0, seenBeforeOrAfter = 0;
  for (const auto& line : jsonLines(all.out)) {
    const bool observable = line.find("\"observable\":true") != std::string::npos;
    hidden += !observable;
    const bool atTheInstant =
        jsonField(line, "jupiterAltitude") >= 5.0 && jsonField(line, "sunAltitude") <= -6.0;
    if (line.find("\"redSpotMeridian\"") != std::string::npos) {
      const bool seen = line.find("\"visibleFrom\":null") == std::string::npos;
      seenBeforeOrAfter += seen && !atTheInstant;
      if (seen) filtered.push_back(line);
    } else if (observable && atTheInstant) {
      filtered.push_back(line);
    }
  }
  EXPECT_GT(hidden, 0) << "some contacts in four days are hidden";
  EXPECT_GT(seenBeforeOrAfter, 0) << "a passage in the dawn, seen before the Sun is up";
  EXPECT_GT(filtered.size(), 3u);
  EXPECT_LT(filtered.size(), jsonLines(all.out).size());
  EXPECT_EQ(jsonLines(visible.out), filtered);
}

// --only and --satellites keep of the whole list (with its mutual events) what their fields say, and
// asking for the mutual events alone searches for them.
TEST(Almanac, OnlyAndSatellitesAreTheFullListFilteredByItsOwnFields) {
  const std::vector<std::string> range{almanac, "events", "--from",   "2026-12-02",
                                       "--for", "2d",     "--format", "json"};
  auto everything = range;
  everything.push_back("--mutual");
  const Finished all = runProgram(everything, "", environmentWith({}));
  ASSERT_EQ(all.ending.exitCode, 0) << all.err;
  const auto has = [](const std::string& line, const std::string& text) {
    return line.find(text) != std::string::npos;
  };
  const auto ofSatellite = [&](const std::string& line, int k) {
    return has(line, "\"satellite\":" + std::to_string(k)) || has(line, "\"by\":" + std::to_string(k));
  };
  struct Case {
    std::vector<std::string> options;
    std::function<bool(const std::string&)> keeps;
  };
  const Case cases[] = {
      {{"--only", "mutual"}, [&](const std::string& l) { return has(l, "\"event\":\"mutual"); }},
      {{"--only", "transit,redSpot"},
       [&](const std::string& l) {
         return has(l, "\"event\":\"transit\"") || has(l, "\"redSpotMeridian\"");
       }},
      // The Red Spot also as the red-spot command spells it (it was refused).
      {{"--only", "red-spot"}, [&](const std::string& l) { return has(l, "\"redSpotMeridian\""); }},
      {{"--satellites", "III", "--mutual"}, [&](const std::string& l) { return ofSatellite(l, 3); }},
      {{"--satellites", "1,Europa", "--only", "eclipse,mutual"},
       [&](const std::string& l) {
         return (ofSatellite(l, 1) || ofSatellite(l, 2)) &&
                (has(l, "\"event\":\"eclipse\"") || has(l, "\"event\":\"mutual"));
       }},
  };
  for (const auto& c : cases) {
    auto command = range;
    command.insert(command.end(), c.options.begin(), c.options.end());
    SCOPED_TRACE(c.options[0] + " " + c.options[1]);
    const Finished run = runProgram(command, "", environmentWith({}));
    ASSERT_EQ(run.ending.exitCode, 0) << run.err;
    std::vector<std::string> filtered;
    for (const auto& line : jsonLines(all.out)) {
      if (c.keeps(line)) filtered.push_back(line);
    }
    EXPECT_GT(filtered.size(), 3u);
    EXPECT_LT(filtered.size(), jsonLines(all.out).size());
    EXPECT_EQ(jsonLines(run.out), filtered);
  }
}

// --- Files in shared folders, written beside others' ------------------------------------------------

// A chart as one run wrote it whole: a png that decodes (its checksums right), an svg or a pdf with one
// beginning and one end.
bool isWholeChart(const fs::path& path) {
  const std::string text = readWhole(path.string());
  if (path.extension() == ".svg")
    return text.rfind("<?xml", 0) == 0 && occurrences(text, "<?xml") == 1 && occurrences(text, "</svg>") == 1;
  if (path.extension() == ".pdf")
    return text.rfind("%PDF-", 0) == 0 && occurrences(text, "%PDF-") == 1 && occurrences(text, "%%EOF") == 1;
  cairo_surface_t* image = cairo_image_surface_create_from_png(path.c_str());
  const bool decoded = cairo_surface_status(image) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(image);
  return decoded;
}

std::vector<std::string> chartCommand(const fs::path& output, const char* days = "3d") {
  return {almanac, "chart", "--from", "2027-04-01", "--for", days, "--output", output.string()};
}

constexpr const char* chartExtensions[] = {".png", ".svg", ".pdf"};

// A run loads only the libraries its output needs: an event list neither cairo (pictures) nor libical
// (calendars, with ICU) nor the time zones (date-tz, through the almanac's own libjovian_zones), which are
// opened when a picture, a calendar or a zone's clocks are first asked for, as the loader tells of the
// files it opens (LD_DEBUG=files).
TEST(Almanac, ARunLoadsOnlyTheLibrariesItsOutputNeeds) {
  Folder folder;
  const std::string chart = (folder.path / "april.png").string();
  const std::vector<std::string> range{"--from", "2027-04-01", "--for", "3d"};
  struct Case {
    std::vector<std::string> arguments;
    bool cairo, libical, zones;
  };
  const std::vector<Case> cases = {
      {{"events"}, false, false, false},
      {{"table", "--step", "1h"}, false, false, false},
      {{"events", "--format", "ics"}, false, true, false},
      {{"chart", "--output", chart}, true, false, false},
      {{"events", "--time-zone", "Europe/Paris"}, false, false, true},
  };
  for (const Case& c : cases) {
    std::vector<std::string> argv{almanac};
    argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
    argv.insert(argv.end(), range.begin(), range.end());
    SCOPED_TRACE(argv[1] + " " + argv.back());
    const Finished run = runProgram(argv, "", environmentWith({{"LD_DEBUG", "files"}}));
    ASSERT_EQ(run.ending.exitCode, 0) << run.err;
    EXPECT_EQ(run.err.find("file=libcairo.so") != std::string::npos, c.cairo);
    EXPECT_EQ(run.err.find("file=libical.so") != std::string::npos, c.libical);
    EXPECT_EQ(run.err.find("file=libicuuc.so") != std::string::npos, c.libical);
    EXPECT_EQ(run.err.find("/libjovian_zones.so") != std::string::npos, c.zones);
    EXPECT_EQ(run.err.find("file=libdate-tz.so") != std::string::npos, c.zones);
  }
  EXPECT_TRUE(isWholeChart(chart));
}

// Another user of a shared folder plants a link where a chart's unfinished file used to be named, to a
// file of the victim's: the link is never followed, nor removed, and the chart arrives whole.
TEST(AlmanacFiles, ALinkPlantedBesideTheChartIsNeitherFollowedNorRemoved) {
  for (const char* extension : chartExtensions) {
    SCOPED_TRACE(extension);
    Folder folder;
    const fs::path victim = folder.path / "victim", chart = folder.path / ("april" + std::string(extension));
    std::ofstream(victim) << "precious";
    fs::create_symlink(victim, chart.string() + ".partial");
    const Finished run = runProgram(chartCommand(chart), "", environmentWith({}));
    ASSERT_EQ(run.ending.exitCode, 0) << run.err;
    EXPECT_TRUE(readWhole(victim.string()) == "precious") << "the victim's file was written over";
    EXPECT_TRUE(fs::is_symlink(chart.string() + ".partial"));
    EXPECT_FALSE(fs::is_symlink(chart));
    EXPECT_TRUE(isWholeChart(chart));
    EXPECT_EQ(folder.names().size(), 3u) << "nothing else is left";
  }
}

// Runs writing the same chart at once each write their own file: the last to finish wins, whole.
TEST(AlmanacFiles, ChartsWrittenToOneNameAtOnceLeaveOneWholeFile) {
  for (const char* extension : chartExtensions) {
    SCOPED_TRACE(extension);
    Folder folder;
    const fs::path chart = folder.path / ("par" + std::string(extension));
    std::vector<std::unique_ptr<BackgroundProgram>> runs;
    for (int n = 0; n < 8; ++n)
      runs.push_back(std::make_unique<BackgroundProgram>(chartCommand(chart), environmentWith({})));
    for (auto& run : runs) {
      const auto ending = run->waitForEnd(120s);
      ASSERT_TRUE(ending);
      EXPECT_EQ(ending->exitCode, 0);
    }
    EXPECT_TRUE(isWholeChart(chart));
    EXPECT_EQ(folder.names(), std::vector<std::string>{chart.filename().string()});
  }
}

// The program as started through a shell's few words: `prelude` (a limit, a trap), then exec.
std::vector<std::string> throughShell(const std::string& prelude, std::vector<std::string> command) {
  std::vector<std::string> argv{"/bin/sh", "-c", prelude + "; exec \"$0\" \"$@\""};
  argv.insert(argv.end(), command.begin(), command.end());
  return argv;
}

// Does the program hold a file of the folder open (named or not yet)?
bool holdsAFileIn(const BackgroundProgram& run, const Folder& folder) {
  std::error_code error;
  for (const auto& entry : fs::directory_iterator("/proc/" + std::to_string(run.pid()) + "/fd", error)) {
    const fs::path opened = fs::read_symlink(entry.path(), error);
    if (!error && opened.string().rfind(folder.path.string() + "/", 0) == 0) return true;
  }
  return false;
}

// Can files of this folder be made without a name (O_TMPFILE)?
bool unnamedFilesIn(const Folder& folder) {
  const int descriptor = ::open(folder.path.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  if (descriptor >= 0) ::close(descriptor);
  return descriptor >= 0;
}

// A signal that ends a run while the chart is being drawn ends it by that signal, its unfinished file
// removed; even SIGKILL, which no program can catch, leaves nothing where the file has no name until it
// is whole.
TEST(AlmanacFiles, ASignalWhileTheChartIsDrawnLeavesNoFileBehind) {
  for (const int signal : {SIGINT, SIGTERM, SIGQUIT, SIGHUP, SIGKILL}) {
    SCOPED_TRACE(strsignal(signal));
    Folder folder;
    if (signal == SIGKILL && !unnamedFilesIn(folder)) continue;
    const fs::path chart = folder.path / "s.svg";
    BackgroundProgram run(throughShell("ulimit -c 0", chartCommand(chart, "366d")), environmentWith({}));
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    while (!holdsAFileIn(run, folder) && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(2ms);
    ASSERT_TRUE(holdsAFileIn(run, folder)) << "the run began its file";
    run.sendSignal(signal);
    const auto ending = run.waitForEnd(30s);
    ASSERT_TRUE(ending);
    EXPECT_EQ(ending->signal, signal);
    EXPECT_EQ(folder.names(), std::vector<std::string>{});
  }
}

// A run whose writing fails (here at a file-size limit, the signal it raises ignored or not) leaves
// nothing of its own and never removes a file someone else made, even one named as it might name its own.
TEST(AlmanacFiles, AFailedWriteRemovesItsOwnFileAndNoOneElses) {
  struct Case {
    const char* prelude;
    std::optional<int> exitCode, signal;
  };
  const Case cases[] = {{"trap '' XFSZ; ulimit -c 0; ulimit -f 4", 1, std::nullopt},
                        {"ulimit -c 0; ulimit -f 4", 1, std::nullopt}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prelude);
    Folder folder;
    const fs::path chart = folder.path / "p.svg", theirs = folder.path / "p.svg.partial";
    std::ofstream(theirs) << "theirs";
    fs::permissions(theirs, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const Finished run =
        runProgram(throughShell(c.prelude, chartCommand(chart, "30d")), "", environmentWith({}));
    EXPECT_EQ(run.ending.exitCode, c.exitCode) << run.err;
    EXPECT_EQ(run.ending.signal, c.signal);
    EXPECT_EQ(readWhole(theirs.string()), "theirs");
    EXPECT_EQ(folder.names(), std::vector<std::string>{"p.svg.partial"});
  }
}

// At a limit on the size of files (ulimit -f), a write that would pass it fails as any failed write does:
// the run says "File too large" and ends with code 1, the file as it was, rather than being ended by
// SIGXFSZ without a word.
TEST(AlmanacFiles, AFileSizeLimitIsToldAsFileTooLarge) {
  Folder folder;
  const fs::path chart = folder.path / "c.png", measurements = folder.path / "red-spot.csv";
  std::ofstream(chart) << "old";
  std::string measured = "date,longitude_system_ii,source\n";
  for (int year = 1900; year < 2026; ++year) {
    for (const char* month : {"-01", "-04", "-07", "-10"})
      measured += std::to_string(year) + month + "-01,100,a group of observers\n";
  }
  std::ofstream(measurements) << measured;
  ASSERT_GT(measured.size(), 30u * 512u) << "larger than the limit, in the shell's blocks of 512 bytes";
  const std::vector<std::vector<std::string>> commands{
      chartCommand(chart, "30d"),
      {almanac, "red-spot", "add", "--red-spot-file", measurements.string(), "--at", "2026-11-20",
       "--longitude", "95"}};
  for (const auto& command : commands) {
    SCOPED_TRACE(command[1]);
    const Finished run =
        runProgram(throughShell("ulimit -c 0; ulimit -f 30", command), "", environmentWith({}));
    EXPECT_EQ(run.ending.signal, std::nullopt);
    EXPECT_EQ(run.ending.exitCode, 1);
    EXPECT_NE(run.err.find("File too large"), std::string::npos) << run.err;
    EXPECT_EQ(readWhole(chart.string()), "old");
    EXPECT_EQ(readWhole(measurements.string()), measured);
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"c.png", "red-spot.csv"}));
  }
}

// --- The observer's Red Spot measurements -----------------------------------------------------------

// The almanac run with its own folder for the observer's data.
Finished almanacWithData(const Folder& data, std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), almanac);
  return runProgram(arguments, "", environmentWith({{"XDG_DATA_HOME", data.path.string()}}));
}

// A measurement recorded is listed with its source, named by the events' header, and followed: the Red
// Spot's passages two days later come with its longitude on the central meridian (within a degree).
TEST(AlmanacRedSpot, AMeasurementRecordedIsListedNamedAndFollowed) {
  const Folder data;
  const std::string file = (data.path / "jovian/red-spot.csv").string();
  const Finished add = almanacWithData(
      data, {"red-spot", "add", "--at", "2026-12-01", "--longitude", "100", "--source", "my 10-inch, Paris"});
  ASSERT_EQ(add.ending.exitCode, 0) << add.err;
  EXPECT_EQ(add.out, "recorded 2026-12-01, System II 100 (my 10-inch, Paris) in " + file + "\n");
  EXPECT_EQ(readWhole(file), "date,longitude_system_ii,source\n2026-12-01,100,\"my 10-inch, Paris\"\n");
  EXPECT_EQ(fs::status(data.path / "jovian").permissions() & fs::perms::all, fs::perms::owner_all);

  const Finished list = almanacWithData(data, {"red-spot", "--at", "2026-12-25"});
  ASSERT_EQ(list.ending.exitCode, 0) << list.err;
  EXPECT_NE(list.out.find("\n2025-08-25       75.0  table  ALPO-Japan, Tenmon Guide 2025-11"),
            std::string::npos);
  EXPECT_NE(list.out.find("\n2026-12-01      100.0  yours  my 10-inch, Paris\n"), std::string::npos)
      << list.out;
  EXPECT_NE(list.out.find(
                "\n2026-12-25T00:00:00Z  Red Spot: System II 101.1 ±1° (±2 min)\n"
                "  measured 2026-12-01 (yours: my 10-inch, Paris), 24 days ago, carried on at +1.4°/month\n"),
            std::string::npos)
      << list.out;

  const Finished text = almanacWithData(data, {"events", "--from", "2026-12-03", "--for", "1d"});
  ASSERT_EQ(text.ending.exitCode, 0) << text.err;
  EXPECT_NE(text.out.find("\n#   measured 2026-12-01 (yours: my 10-inch, Paris), 2 days ago, carried on at "),
            std::string::npos)
      << text.out;
  EXPECT_EQ(text.out.find("a newer measurement"), std::string::npos) << "it is new";
  const Finished json =
      almanacWithData(data, {"events", "--from", "2026-12-03", "--for", "1d", "--format", "json"});
  events::SkySource sky(events::Theory::precise);
  int passages = 0;
  std::istringstream lines(json.out);
  for (std::string line; std::getline(lines, line);) {
    if (line.find("\"redSpotMeridian\"") == std::string::npos) continue;
    ++passages;
    const double jd = std::stod(line.substr(line.find("\"jd\":") + 5));
    EXPECT_LT(std::fabs(sky.at(jd, 5.0).meridianSystemII - 100.1), 1.0) << line;
  }
  EXPECT_EQ(passages, 2);
  // --red-spot still overrides it for a run; --red-spot-file reads another file.
  const Finished given =
      almanacWithData(data, {"events", "--from", "2026-12-03", "--for", "1h", "--red-spot", "48"});
  EXPECT_NE(given.out.find("# Red Spot: System II 48.0 (--red-spot)"), std::string::npos) << given.out;
  const Finished other = almanacWithData(data, {"events", "--from", "2026-12-03", "--for", "1h",
                                                "--red-spot-file", (data.path / "none.csv").string()});
  EXPECT_EQ(other.ending.exitCode, 2);
  EXPECT_NE(other.err.find("none.csv\" cannot be read"), std::string::npos) << other.err;
}

// A damaged file is refused, with its path and the line, by every command that reads it, and left exactly
// as it was, by add and remove too.
TEST(AlmanacRedSpot, ADamagedFileIsRefusedWithItsLineAndLeftAsItWas) {
  const Folder data;
  fs::create_directory(data.path / "jovian");
  const std::string file = (data.path / "jovian/red-spot.csv").string();
  const std::string damaged = "date,longitude_system_ii,source\n2026-11-01,98,me\n2026-12-01,800,me\n";
  std::ofstream(file) << damaged;
  const std::vector<std::vector<std::string>> commands{
      {"events", "--from", "2026-12-03", "--for", "1d"},
      {"table", "--from", "2026-12-03", "--for", "1h"},
      {"view", "--at", "2026-12-03"},
      {"events", "--from", "2026-12-03", "--for", "1d", "--format", "ics"},
      {"red-spot"},
      {"red-spot", "add", "--at", "2026-12-02", "--longitude", "99"},
      {"red-spot", "remove", "--at", "2026-11-01"},
  };
  for (const auto& command : commands) {
    SCOPED_TRACE(command.front() + " " + command.back());
    const Finished run = almanacWithData(data, command);
    EXPECT_EQ(run.ending.exitCode, 2);
    EXPECT_EQ(run.err, "jovian-almanac: \"" + file +
                           "\" line 3: the longitude \"800\" is not a number of degrees from 0 to 720\n");
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(readWhole(file), damaged);
  }
  EXPECT_EQ(Folder::namesIn(data.path / "jovian"), std::vector<std::string>{"red-spot.csv"});
}

// Values that cannot be a measurement, and a removal of none, are refused; the file is untouched.
TEST(AlmanacRedSpot, AMeasurementThatCannotBeIsRefused) {
  const Folder data;
  ASSERT_EQ(
      almanacWithData(data, {"red-spot", "add", "--at", "2026-11-01", "--longitude", "98"}).ending.exitCode,
      0);
  const std::string file = (data.path / "jovian/red-spot.csv").string(), before = readWhole(file);
  struct Case {
    std::vector<std::string> arguments;
    const char* said;
  };
  const Case cases[] = {
      {{"add", "--at", "2099-01-01", "--longitude", "98"}, "--at \"2099-01-01\" lies in the future"},
      {{"add", "--at", "1829-12-31", "--longitude", "98"}, "--at \"1829-12-31\" is before 1830"},
      {{"add", "--at", "2026-02-30", "--longitude", "98"}, "--at \"2026-02-30\" has no day 30 in its month"},
      {{"add", "--at", "2026-11-01T12:00", "--longitude", "98"}, "is not a date of the form YYYY-MM-DD"},
      {{"add", "--at", "2026-11-02", "--longitude", "720.5"},
       "--longitude \"720.5\" is not a number of degrees"},
      {{"add", "--at", "2026-11-02", "--longitude", "nan"}, "--longitude \"nan\""},
      {{"add", "--at", "2026-11-02"}, "--longitude is required"},
      {{"add", "--at", "2026-11-02", "--longitude", "9", "--source", "a\nb"}, "holds a control character"},
      {{"add", "--at", "2026-11-02", "--longitude", "9", "--source", "gnp.\u202eexe"},
       "--source \"gnp.\\xe2\\x80\\xaeexe\" holds a control character or a mark that turns the text's "
       "direction"},
      {{"add", "--at", "2026-11-02", "--longitude", "9", "--source", "M\xfcller"},
       "--source \"M\\xfcller\" is not UTF-8 text"},
      {{"add", "--at", "2026-11-02", "--longitude", "9", "--source", std::string(201, 'a')},
       "--source is 201 characters long: a source is at most 200"},
      {{"remove", "--at", "2026-11-02"}, "holds no measurement of 2026-11-02"},
      {{"ad", "--at", "2026-11-01"},
       "\"ad\" is not an action of red-spot: list, add or remove; did you mean add?"},
      {{"add", "--at", "2026-11-02", "--longitude", "9", "then"},
       "not expected: \"then\" (see red-spot add --help)"},
      {{"add", "--at", "2026-11-02", "--longitude", "9", "--red-spot-file", ""}, "names no file"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> arguments{"red-spot"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    SCOPED_TRACE(c.said);
    const Finished run = almanacWithData(data, arguments);
    EXPECT_EQ(run.ending.exitCode, 2);
    EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
    EXPECT_EQ(readWhole(file), before);
  }
  // Before any add there is no file, nor its folder: a removal says so (it said the folder could not be
  // opened), and makes neither.
  const Folder empty;
  for (const char* named : {"", "mine.csv"}) {
    SCOPED_TRACE(named);
    std::vector<std::string> arguments{"red-spot", "remove", "--at", "2026-11-02"};
    if (*named != '\0') arguments.insert(arguments.end(), {"--red-spot-file", (empty.path / named).string()});
    const Finished run = almanacWithData(empty, arguments);
    EXPECT_EQ(run.ending.exitCode, 2);
    EXPECT_NE(run.err.find("holds no measurement of 2026-11-02: there is no such file yet"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  }
  EXPECT_TRUE(std::filesystem::is_empty(empty.path));
}

// Where the file is: under XDG_DATA_HOME when that is an absolute path, else under the home folder (and
// named from it as ~); a link there is refused, never followed.
TEST(AlmanacRedSpot, TheFileIsUnderTheDataHomeOrTheHomeFolderAndNeverALink) {
  const Folder home;
  const auto run = [&](const std::string& dataHome, std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), almanac);
    return runProgram(arguments, "",
                      environmentWith({{"HOME", home.path.string()}, {"XDG_DATA_HOME", dataHome}}));
  };
  const std::vector<std::string> add{"red-spot", "add", "--at", "2026-11-01", "--longitude", "98"};
  const Finished added = run("", add);  // no XDG_DATA_HOME
  ASSERT_EQ(added.ending.exitCode, 0) << added.err;
  EXPECT_EQ(added.out, "recorded 2026-11-01, System II 98 in ~/.local/share/jovian/red-spot.csv\n");
  const Finished relative =
      run("data", {"red-spot", "remove", "--at", "2026-11-01"});  // not absolute: ignored
  ASSERT_EQ(relative.ending.exitCode, 0) << relative.err;
  EXPECT_EQ(relative.out, "removed 2026-11-01, System II 98 from ~/.local/share/jovian/red-spot.csv\n");
  EXPECT_EQ(readWhole((home.path / ".local/share/jovian/red-spot.csv").string()),
            "date,longitude_system_ii,source\n");
  // A relative home is no home: nothing is made under the folder the run began in.
  const Folder current;
  const Finished homeless =
      runProgram({almanac, "red-spot", "add", "--at", "2026-11-01", "--longitude", "98"}, "",
                 environmentWith({{"HOME", "home"}, {"XDG_DATA_HOME", ""}}), current.path.string());
  EXPECT_EQ(homeless.ending.exitCode, 2);
  EXPECT_NE(homeless.err.find("your measurements have no home"), std::string::npos) << homeless.err;
  EXPECT_EQ(current.names(), std::vector<std::string>{});
  const fs::path elsewhere = home.path / "elsewhere.csv";
  std::ofstream(elsewhere) << "precious";
  fs::create_directories(home.path / "data/jovian");
  fs::create_symlink(elsewhere, home.path / "data/jovian/red-spot.csv");
  for (const auto& arguments :
       {add, std::vector<std::string>{"events", "--from", "2026-12-03", "--for", "1h"}}) {
    const Finished refused = run((home.path / "data").string(), arguments);
    EXPECT_EQ(refused.ending.exitCode, 2);
    EXPECT_NE(refused.err.find("\"~/data/jovian/red-spot.csv\" is a link"), std::string::npos) << refused.err;
    EXPECT_EQ(readWhole(elsewhere.string()), "precious");
  }
}

// A file whose name holds a terminal's escapes, a mark that turns the text's direction or bytes that are
// no UTF-8 is named on the output as messages name it, escaped; what is recorded is the same.
TEST(AlmanacRedSpot, AFileNamedWithEscapesIsNamedEscapedOnTheOutput) {
  const Folder folder;
  struct Case {
    std::string name, shown;
  };
  const Case cases[] = {{"x\x1b]0;T\a.csv", "x\\x1b]0;T\\x07.csv"},
                        {"vsc.\u202eexe", "vsc.\\xe2\\x80\\xaeexe"},
                        {"M\xfcller.csv", "M\\xfcller.csv"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    const std::string file = (folder.path / c.name).string(), shown = folder.path.string() + "/" + c.shown;
    const auto run = [&](std::vector<std::string> arguments) {
      arguments.insert(arguments.begin(), almanac);
      arguments.insert(arguments.end(), {"--red-spot-file", file});
      return runProgram(arguments, "", environmentWith({}));
    };
    const Finished add = run({"red-spot", "add", "--at", "2026-11-01", "--longitude", "98"});
    EXPECT_EQ(add.out, "recorded 2026-11-01, System II 98 in " + shown + "\n") << add.err;
    const Finished list = run({"red-spot", "list"});
    EXPECT_NE(list.out.find("yours in " + shown + "\n"), std::string::npos) << list.out;
    const Finished remove = run({"red-spot", "remove", "--at", "2026-11-01"});
    EXPECT_EQ(remove.out, "removed 2026-11-01, System II 98 from " + shown + "\n") << remove.err;
    EXPECT_EQ(readWhole(file), "date,longitude_system_ii,source\n");
  }
}

// A file of measurements that may not be written (mode 0444 or 0400) is refused by add and remove as chart
// --output refuses a picture that may not be, and left as it is, its mode too. (The superuser may write
// any file: the runs are an ordinary user's.)
TEST(AlmanacRedSpot, AReadOnlyFileIsRefusedAsAReadOnlyChartIs) {
  if (::geteuid() == 0 && std::system("setpriv --help > /dev/null 2>&1") != 0)
    GTEST_SKIP() << "no setpriv here to run as an ordinary user";
  const Folder folder;
  const ProgramAnyoneCanRun ordinaryUsers(almanac);
  const bool root = ::geteuid() == 0;
  if (root) {
    ASSERT_EQ(::chown(folder.path.c_str(), 65534, 65534), 0);
  }
  const auto asOrdinaryUser = [&](std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), ordinaryUsers.path);
    if (root)
      arguments.insert(arguments.begin(),
                       {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"});
    return runProgram(arguments, "", environmentWith({}), folder.path.string());
  };
  const std::string measured = "date,longitude_system_ii,source\n2026-11-01,98,me\n";
  for (const mode_t mode : {0444u, 0400u}) {
    SCOPED_TRACE(mode);
    const fs::path file = folder.path / "red-spot.csv", picture = folder.path / "c.svg";
    for (const fs::path& each : {file, picture}) {
      fs::remove(each);
      std::ofstream(each) << (each == file ? measured : "old");
      if (root) {
        ASSERT_EQ(::chown(each.c_str(), 65534, 65534), 0);
      }
      ASSERT_EQ(::chmod(each.c_str(), mode), 0);
    }
    const Finished chart =
        asOrdinaryUser({"chart", "--from", "2027-04-01", "--for", "30d", "--output", "c.svg"});
    EXPECT_EQ(chart.ending.exitCode, 2) << chart.err;
    EXPECT_NE(chart.err.find("cannot be written"), std::string::npos) << chart.err;
    for (const std::vector<std::string>& change :
         {std::vector<std::string>{"red-spot", "add", "--at", "2026-11-02", "--longitude", "99"},
          std::vector<std::string>{"red-spot", "remove", "--at", "2026-11-01"}}) {
      std::vector<std::string> arguments = change;
      arguments.insert(arguments.end(), {"--red-spot-file", "red-spot.csv"});
      const Finished run = asOrdinaryUser(arguments);
      EXPECT_EQ(run.ending.exitCode, 2) << change[1] << ": " << run.out;
      EXPECT_EQ(run.err,
                "jovian-almanac: \"red-spot.csv\" cannot be written: Permission denied; it is as it was\n");
      EXPECT_EQ(readWhole(file.string()), measured);
      struct stat status {};
      ASSERT_EQ(::stat(file.c_str(), &status), 0);
      EXPECT_EQ(status.st_mode & 07777, mode);
    }
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"c.svg", "red-spot.csv"}));
  }
}

// An add waits for the lock that another run (here the test) holds on the file's folder: it says so after
// a moment, lands once the lock is let go, and, when it is not, gives up with a message that says why, the
// file as it was.
TEST(AlmanacRedSpot, AnAddWaitsForAnotherRunsLockSaysSoAndGivesUp) {
  const Folder data;
  const fs::path folder = data.path / "jovian", file = folder / "red-spot.csv", told = data.path / "told";
  fs::create_directory(folder);
  const std::string header = "date,longitude_system_ii,source\n";
  std::ofstream(file) << header;
  const int lock = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(lock, 0);
  const auto environment = environmentWith({{"XDG_DATA_HOME", data.path.string()}});
  const auto add = [](const char* date) {
    return std::vector<std::string>{almanac, "red-spot", "add", "--at", date, "--longitude", "98"};
  };
  ASSERT_EQ(::flock(lock, LOCK_EX), 0);
  {
    BackgroundProgram waiting(throughShell("exec 2> '" + told.string() + "'", add("2026-11-01")),
                              environment);
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while (readWhole(told.string()).find("waiting") == std::string::npos &&
           std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(10ms);
    EXPECT_EQ(readWhole(told.string()),
              "jovian-almanac: waiting for another run's change of \"" + file.string() +
                  "\" to end (it holds the lock on its folder; given up after 20 s)\n");
    ASSERT_EQ(::flock(lock, LOCK_UN), 0);
    const auto ending = waiting.waitForEnd(60s);
    ASSERT_TRUE(ending);
    EXPECT_EQ(ending->exitCode, 0);
    EXPECT_EQ(readWhole(file.string()), header + "2026-11-01,98,\n");
  }
  ASSERT_EQ(::flock(lock, LOCK_EX), 0);
  const Finished given = runProgram(add("2026-11-02"), "", environment, ".", 90s);
  EXPECT_EQ(given.ending.exitCode, 1);
  EXPECT_NE(given.err.find("jovian-almanac: \"" + file.string() +
                           "\" was not changed: another run has held the "
                           "lock on its folder for 20 s (try again once it has ended)\n"),
            std::string::npos)
      << given.err;
  EXPECT_EQ(readWhole(file.string()), header + "2026-11-01,98,\n");
  ::close(lock);
}

// Adds made at once each land, one after the other; a write that fails (a file-size limit, as a full
// disk) leaves the file as it was and nothing of its own.
TEST(AlmanacRedSpot, AddsMadeAtOnceAllLandAndAFailedOneLeavesTheFileAsItWas) {
  const Folder data;
  const auto environment = environmentWith({{"XDG_DATA_HOME", data.path.string()}});
  std::vector<std::unique_ptr<BackgroundProgram>> runs;
  for (int day = 1; day <= 12; ++day) {
    const std::string date = "2026-11-" + std::string(day < 10 ? "0" : "") + std::to_string(day);
    runs.push_back(
        std::make_unique<BackgroundProgram>(std::vector<std::string>{almanac, "red-spot", "add", "--at", date,
                                                                     "--longitude", std::to_string(90 + day)},
                                            environment));
  }
  for (auto& run : runs) {
    const auto ending = run->waitForEnd(60s);
    ASSERT_TRUE(ending);
    EXPECT_EQ(ending->exitCode, 0);
  }
  const fs::path file = data.path / "jovian/red-spot.csv";
  std::string expected = "date,longitude_system_ii,source\n";
  for (int day = 1; day <= 12; ++day)
    expected += "2026-11-" + std::string(day < 10 ? "0" : "") + std::to_string(day) + "," +
                std::to_string(90 + day) + ",\n";
  EXPECT_EQ(readWhole(file.string()), expected);
  EXPECT_EQ(Folder::namesIn(data.path / "jovian"), std::vector<std::string>{"red-spot.csv"});

  for (const char* prelude : {"trap '' XFSZ; ulimit -c 0; ulimit -f 0", "ulimit -c 0; ulimit -f 0"}) {
    SCOPED_TRACE(prelude);
    const Finished failed = runProgram(
        throughShell(prelude, {almanac, "red-spot", "add", "--at", "2026-11-20", "--longitude", "95"}), "",
        environment);
    EXPECT_NE(failed.ending.exitCode, std::optional<int>(0));
    EXPECT_EQ(readWhole(file.string()), expected);
    EXPECT_EQ(Folder::namesIn(data.path / "jovian"), std::vector<std::string>{"red-spot.csv"});
  }
}

// A Red Spot file that cannot be written says why as the system said it (a file-size limit, its signal
// ignored, here), not a guess at a full disk; the file is left as it was.
TEST(AlmanacRedSpot, AWriteThatFailsSaysWhyAsTheSystemDoes) {
  const Folder data;
  const fs::path file = data.path / "red-spot.csv";
  std::string text = "date,longitude_system_ii,source\n";
  for (int day = 1; day <= 28; ++day)
    text +=
        "2026-02-" + std::string(day < 10 ? "0" : "") + std::to_string(day) + ",90,a measurement of mine\n";
  std::ofstream(file) << text;
  const Finished failed = runProgram(
      throughShell("trap '' XFSZ; ulimit -f 1", {almanac, "red-spot", "--red-spot-file", file.string(), "add",
                                                 "--at", "2026-11-20", "--longitude", "95"}),
      "", environmentWith({}));
  EXPECT_EQ(failed.ending.exitCode, 1);
  EXPECT_NE(failed.err.find(file.string() + "\" could not be written: File too large; it is as it was"),
            std::string::npos)
      << failed.err;
  EXPECT_EQ(failed.err.find("full disk"), std::string::npos) << failed.err;
  EXPECT_EQ(readWhole(file.string()), text);
}

// A failure that names a file names it with its control characters escaped, as a refusal names what was
// typed: a chart, a view and a light curve whose folder or name holds a terminal's escapes, written at a
// size limit (its signal ignored) so that the writing fails.
TEST(AlmanacFiles, AFailureNamesTheFileWithItsControlsEscaped) {
  Folder folder;
  const std::string name = folder.path.string() + "/a\x1b[31mX",
                    curves = folder.path.string() + "/d\x1b]0;t\a";
  fs::create_directory(curves);
  const std::vector<std::vector<std::string>> runs = {
      chartCommand(name + ".svg", "30d"),
      {almanac, "view", "--at", "2027-04-02T20:00", "--output", name + ".png"},
      {almanac, "events", "--from", "2026-12-02", "--for", "1d", "--mutual", "--light-curves", curves},
  };
  for (const auto& command : runs) {
    SCOPED_TRACE(command[1]);
    const Finished run =
        runProgram(throughShell("trap '' XFSZ; ulimit -f 1", command), "", environmentWith({}));
    EXPECT_EQ(run.ending.exitCode, 1) << run.err;
    EXPECT_NE(run.err.find("could not be written to " + folder.path.string()), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("\\x1b"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find_first_of("\x1b\a"), std::string::npos) << run.err;
  }
}

// --- Outputs that fail, ranges too large -----------------------------------------------------------

// A full disk or a closed pipe (its signal ignored) ends a run at the first write that fails, with code 1
// and a line that says so, however long the rest would take (two centuries here: a run that went on
// would take minutes).
TEST(AlmanacOutput, AFailedWriteEndsTheRunThere) {
  const std::vector<std::string> centuries{"--from", "1900-01-01", "--to", "2099-12-31", "--allow-large"};
  struct Case {
    const char* shell;
    std::vector<std::string> options;
  };
  const Case cases[] = {
      {"exec \"$0\" \"$@\" > /dev/full", {"events"}},
      {"exec \"$0\" \"$@\" > /dev/full", {"events", "--format", "ics"}},
      {"trap '' PIPE; \"$0\" \"$@\" | true; exit ${PIPESTATUS[0]}", {"events", "--mutual"}},
      {"trap '' PIPE; \"$0\" \"$@\" | true; exit ${PIPESTATUS[0]}", {"table", "--step", "1m"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> argv{"/bin/bash", "-c", c.shell, almanac};
    argv.insert(argv.end(), c.options.begin(), c.options.end());
    argv.insert(argv.end(), centuries.begin(), centuries.end());
    SCOPED_TRACE(c.shell + (" " + c.options.front()) + (c.options.size() > 1 ? " " + c.options.back() : ""));
    const Finished run = runProgram(argv, "", environmentWith({}), ".", 120s);
    EXPECT_EQ(run.ending.exitCode, 1);
    EXPECT_NE(run.err.find("jovian-almanac: the output could not be written"), std::string::npos) << run.err;
  }
}

// --- The system's time zone data, damaged or missing -------------------------------------------------

// A copy of the system's zone folder, damaged as a case says, is put in its place for one run (in a
// mount namespace of the run's own, where this machine allows one): the run refuses before it prints
// anything, at once, naming the zone and the package that mends it.
TEST(AlmanacZones, DamagedOrMissingZoneDataIsToldBeforeAnyOutput) {
  if (std::system("unshare -m true > /dev/null 2>&1") != 0) GTEST_SKIP() << "no mount namespaces here";
  struct Case {
    const char* damage;  // done in the copy, in a shell
    const char* zone;
    const char* told;
  };
  const Case cases[] = {
      {"head -c 3000 /dev/urandom > Europe/Paris", "Europe/Paris", "not a compiled time zone file"},
      {"head -c 1000 /usr/share/zoneinfo/Europe/Paris > Europe/Paris", "Europe/Paris", "shorter"},
      {"find . -mindepth 1 -delete", "UTC", "database cannot be read"},
      // Looked at before it is read: a FIFO would hang the run, a device never end, a huge file take minutes.
      {"rm Europe/Paris && mkfifo Europe/Paris", "Europe/Paris", "not a file but a FIFO"},
      {"rm Europe/Paris && mknod Europe/Paris c 1 5", "Europe/Paris", "not a file but a device"},
      {"truncate -s 6G Europe/Paris", "Europe/Paris", "6442450944 bytes, far more than any zone's"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.damage);
    Folder copy;
    const std::string script = std::string("cp -a /usr/share/zoneinfo/. \"$0\" && cd \"$0\" && ") + c.damage +
                               " && mount --bind \"$0\" /usr/share/zoneinfo && exec \"$@\"";
    const Finished run =
        runProgram({"/usr/bin/unshare", "-m", "/bin/sh", "-c", script, copy.path.string(), almanac, "events",
                    "--from", "2027-04-01", "--for", "1d", "--time-zone", c.zone},
                   "", environmentWith({}));
    EXPECT_EQ(run.ending.exitCode, 2) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(c.told), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("tzdata"), std::string::npos) << run.err;
  }
}

// The almanac copied alone, without the zone library that belongs in lib/ beside its bin/: a run on UT's
// clocks needs none and runs; one on a zone's clocks is refused before any output, naming the library and
// where it belongs.
TEST(AlmanacZones, AnAlmanacWithoutItsZoneLibraryRunsOnUtAndRefusesAZone) {
  Folder folder;
  fs::create_directory(folder.path / "bin");
  const fs::path alone = folder.path / "bin" / "jovian-almanac";
  fs::copy_file(almanac, alone);
  const std::vector<std::string> day{alone.string(), "events", "--from", "2027-04-01", "--for", "1d"};
  const Finished onUt = runProgram(day, "", environmentWith({}));
  EXPECT_EQ(onUt.ending.exitCode, 0) << onUt.err;
  std::vector<std::string> zoned = day;
  zoned.insert(zoned.end(), {"--time-zone", "Europe/Paris"});
  const Finished onZone = runProgram(zoned, "", environmentWith({}));
  EXPECT_EQ(onZone.ending.exitCode, 2) << onZone.err;
  EXPECT_EQ(onZone.out, "");
  EXPECT_NE(
      onZone.err.find("time zones need the library " + (folder.path / "lib" / "libjovian_zones.so").string()),
      std::string::npos)
      << onZone.err;
  EXPECT_NE(onZone.err.find("lib/ beside the almanac's bin/"), std::string::npos) << onZone.err;
}

// --- Long runs on every processor --------------------------------------------------------------------

// A long run cut into pieces for every processor prints, byte for byte, what it prints on one (taskset
// keeps it there).
TEST(AlmanacThreads, EveryProcessorPrintsWhatOneDoes) {
  if (std::system("taskset -c 0 true > /dev/null 2>&1") != 0) GTEST_SKIP() << "no taskset here";
  const std::vector<std::vector<std::string>> runs = {
      {"events", "--from", "2026-06-01", "--to", "2027-09-01", "--mutual", "--format", "csv"},
      {"events", "--theory", "low", "--from", "1610-01-01", "--to", "1612-01-01", "--time-zone", "UTC"},
      {"events", "--from", "2027-01-01", "--to", "2027-07-01", "--site", "48.85,2.35,35", "--time-zone",
       "Europe/Paris", "--visible"},
      {"table", "--from", "2027-04-01", "--for", "2d", "--step", "1m", "--format", "json"},
      {"table", "--from", "2027-04-01", "--for", "1d", "--step", "1m", "--site", "48.85,2.35,35", "--format",
       "csv"},
      {"highlights", "--from", "2026-09-01", "--to", "2027-09-01", "--site", "48.85,2.35,35", "--format",
       "json"},
  };
  for (const auto& options : runs) {
    SCOPED_TRACE(options[0] + " " + options[4]);
    std::vector<std::string> all{almanac};
    all.insert(all.end(), options.begin(), options.end());
    std::vector<std::string> one{"/usr/bin/taskset", "-c", "0"};
    one.insert(one.end(), all.begin(), all.end());
    const Finished onAll = runProgram(all, "", environmentWith({}), ".", 120s);
    const Finished onOne = runProgram(one, "", environmentWith({}), ".", 120s);
    ASSERT_EQ(onAll.ending.exitCode, 0) << onAll.err;
    ASSERT_EQ(onOne.ending.exitCode, 0) << onOne.err;
    EXPECT_GT(onAll.out.size(), 10000u);
    EXPECT_TRUE(onAll.out == onOne.out) << "the outputs differ";
  }
}

// Where the user may start no more processes (a container's limit), a long run works on the calling
// thread alone and prints all of it, as on one processor. Root is not held to the limit: the run is an
// ordinary user's (and an ordinary user already runs more than one process).
TEST(AlmanacThreads, ALimitOnProcessesLeavesTheRunOnOneThread) {
  if (std::system("setpriv --help > /dev/null 2>&1 && prlimit --help > /dev/null 2>&1") != 0)
    GTEST_SKIP() << "no setpriv or prlimit here";
  const std::vector<std::vector<std::string>> runs = {
      {"events", "--from", "2027-01-01", "--for", "400d", "--format", "csv"},
      {"table", "--from", "2027-04-01", "--for", "1d", "--step", "1m", "--format", "json"},
  };
  const ProgramAnyoneCanRun ordinaryUsers(almanac);
  for (const auto& options : runs) {
    SCOPED_TRACE(options[0]);
    std::vector<std::string> limited{"/usr/bin/prlimit", "--nproc=1", ordinaryUsers.path};
    if (::geteuid() == 0)
      limited.insert(limited.begin(),
                     {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"});
    limited.insert(limited.end(), options.begin(), options.end());
    std::vector<std::string> one{"/usr/bin/taskset", "-c", "0", almanac};
    one.insert(one.end(), options.begin(), options.end());
    // The leak checker of a sanitized build needs a thread of its own at the exit, which the limit
    // forbids: that run is left unchecked for leaks (the others check them).
    const char* sanitizers = std::getenv("ASAN_OPTIONS");
    const std::string leaksUnchecked = (sanitizers ? std::string(sanitizers) + ":" : "") + "detect_leaks=0";
    const Finished onLimited =
        runProgram(limited, "", environmentWith({{"ASAN_OPTIONS", leaksUnchecked}}), "/", 120s);
    const Finished onOne = runProgram(one, "", environmentWith({}), ".", 120s);
    ASSERT_EQ(onLimited.ending.exitCode, 0) << onLimited.err;
    ASSERT_EQ(onOne.ending.exitCode, 0) << onOne.err;
    EXPECT_GT(onOne.out.size(), 10000u);
    EXPECT_TRUE(onLimited.out == onOne.out) << "the outputs differ";
  }
}

// --- The mutual events' light curves --------------------------------------------------------------------

// An event whose light falls twice is two max lines and two calendar entries of their own.
TEST(AlmanacLight, EachMinimumHasItsMaxLineAndItsCalendarEntry) {
  const std::vector<std::string> night{almanac, "events", "--from", "2014-12-12T20:00",
                                       "--for", "8h",     "--only", "mutual"};
  const Finished text = runProgram(night, "", environmentWith({}));
  ASSERT_EQ(text.ending.exitCode, 0) << text.err;
  EXPECT_NE(text.out.find("23:43:06  2O1      max   24% 0.29 mag"), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("01:51:38  2O1      max   42% 0.59 mag"), std::string::npos) << text.out;
  auto ics = night;
  ics.insert(ics.end(), {"--format", "ics"});
  const Finished calendar = runProgram(ics, "", environmentWith({}));
  ASSERT_EQ(calendar.ending.exitCode, 0) << calendar.err;
  EXPECT_EQ(occurrences(calendar.out, "SUMMARY:Europa occults Io (2O1)\\, least light "), 2u);
  EXPECT_EQ(occurrences(calendar.out, "UID:jovian-2O1-mutual-"), 2u);
  EXPECT_EQ(occurrences(calendar.out, "BEGIN:VEVENT"), 3u) << "and the eclipse 1E4 before";
}

// In a folder everyone may write in but only a file's owner may replace a file in (as /tmp), another user
// has put a file at one curve's picture's name and a link at another's table's: those two curves are
// skipped, each said with its name, the others written and the list whole; what was planted stays as it
// was; the end of the run says what is kept, with code 1. (Acting as another user needs root.)
TEST(AlmanacLight, ACurveWhoseNameSomeoneElseHoldsIsSkippedAndTheRestWritten) {
  if (::geteuid() != 0) GTEST_SKIP() << "a second user is needed: run as root";
  Folder folder;
  fs::permissions(folder.path, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
  const fs::path alone = folder.path / "alone", shared = folder.path / "shared",
                 victim = folder.path / "victim";
  fs::create_directory(alone);
  fs::create_directory(shared);
  fs::permissions(shared, fs::perms::all | fs::perms::sticky_bit);
  std::ofstream(victim) << "precious";
  const ProgramAnyoneCanRun ordinaryUsers(almanac);
  const std::vector<std::string> list{ordinaryUsers.path, "events", "--from", "2026-12-02", "--for", "1d",
                                      "--mutual"};
  auto first = list;
  first.insert(first.end(), {"--light-curves", alone.string()});
  const Finished expected = runProgram(first, "", environmentWith({}));
  ASSERT_EQ(expected.ending.exitCode, 0) << expected.err;
  const auto names = Folder::namesIn(alone);
  ASSERT_EQ(names.size(), 8u);
  const std::string held = names[1], linked = names[2];  // a picture's name and a table's
  ASSERT_EQ(fs::path(held).extension(), ".png");
  ASSERT_EQ(fs::path(linked).extension(), ".csv");
  std::ofstream(shared / held) << "planted";
  fs::create_symlink(victim, shared / linked);
  std::vector<std::string> asSomeoneElse{"/usr/bin/setpriv", "--reuid=65534", "--regid=65534",
                                         "--clear-groups"};
  asSomeoneElse.insert(asSomeoneElse.end(), list.begin(), list.end());
  asSomeoneElse.insert(asSomeoneElse.end(), {"--light-curves", shared.string()});
  const Finished run = runProgram(asSomeoneElse, "", environmentWith({{"XDG_DATA_HOME", shared.string()}}));
  EXPECT_EQ(run.ending.exitCode, 1) << run.err;
  EXPECT_EQ(run.out, expected.out) << "the list is whole";
  EXPECT_EQ(occurrences(run.err, "a light curve is skipped, neither its picture nor its table kept"), 2u)
      << run.err;
  EXPECT_NE(run.err.find(held + " cannot be replaced: a file of another user's is there"), std::string::npos)
      << run.err;
  EXPECT_NE(run.err.find(linked + " cannot be replaced: a link of another user's is there"),
            std::string::npos)
      << run.err;
  EXPECT_NE(
      run.err.find("2 light curves could not be written (said above); the list and the other curves are "
                   "whole"),
      std::string::npos)
      << run.err;
  EXPECT_EQ(readWhole((shared / held).string()), "planted");
  EXPECT_TRUE(fs::is_symlink(shared / linked));
  EXPECT_EQ(readWhole(victim.string()), "precious");
  std::vector<std::string> kept = names;
  kept.erase(std::remove_if(kept.begin(), kept.end(),
                            [&](const std::string& name) {
                              return fs::path(name).stem() == fs::path(held).stem() ||
                                     fs::path(name).stem() == fs::path(linked).stem();
                            }),
             kept.end());
  kept.insert(kept.end(), {held, linked});
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(Folder::namesIn(shared), kept) << "the other curves whole, the skipped ones' planted files alone";
}

// A folder for the curves that is not there yet is made, and the folders above it; one that cannot be
// made is refused before anything is written, saying why.
TEST(AlmanacLight, AFolderForTheCurvesIsMadeOrSaidWhyNot) {
  Folder folder;
  const fs::path deep = folder.path / "season" / "2026-12";
  const Finished made = runProgram({almanac, "events", "--from", "2026-12-02", "--for", "1d", "--mutual",
                                    "--light-curves", deep.string(), "--min-drop", "50"},
                                   "", environmentWith({}));
  ASSERT_EQ(made.ending.exitCode, 0) << made.err;
  EXPECT_EQ(Folder::namesIn(deep).size(), 4u) << "two curves";
  std::ofstream(folder.path / "a-file") << "";
  fs::create_symlink(folder.path / "nowhere", folder.path / "dangling");
  struct Case {
    fs::path curves;
    const char* why;
  };
  const Case cases[] = {
      {folder.path / "a-file", "a-file is not a folder"},
      {folder.path / "a-file" / "below", "does not exist, and cannot be made: "},
      {folder.path / "dangling" / "below", "dangling is not a folder"},
  };
  for (const Case& c : cases) {
    const Finished run = runProgram({almanac, "events", "--from", "2026-12-02", "--for", "1d", "--mutual",
                                     "--light-curves", c.curves.string()},
                                    "", environmentWith({}));
    EXPECT_EQ(run.ending.exitCode, 2) << c.curves;
    EXPECT_NE(run.err.find(c.why), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
  }
}

// The environment of a run that is sent `signal` just after it gives a file a name ending in `suffix`
// (support/signal_when_named.cpp); a sanitized run is told to let that library come before its runtime.
std::vector<std::string> signalledWhenNamed(const std::string& suffix, int signal) {
  const char* sanitizers = std::getenv("ASAN_OPTIONS");
  return environmentWith(
      {{"LD_PRELOAD", JOVIAN_SIGNAL_WHEN_NAMED},
       {"SIGNAL_WHEN_NAMED", suffix + " " + std::to_string(signal)},
       {"ASAN_OPTIONS", (sanitizers ? std::string(sanitizers) + ":" : "") + "verify_asan_link_order=0"}});
}

// Waits, at most a minute, until the folder holds just these names.
bool holdsJust(const Folder& folder, const std::vector<std::string>& names) {
  const auto deadline = std::chrono::steady_clock::now() + 60s;
  while (folder.names() != names && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(5ms);
  return folder.names() == names;
}

const std::vector<std::string> aNightsCurves{almanac, "events", "--from",   "2026-12-02",
                                             "--for", "1d",     "--mutual", "--light-curves"};

// A run that replaces a night's curves is killed (SIGKILL) just as a new picture is linked beside the
// old one under a name of its own, before it takes the old one's place: that last step is taken all the
// same (by the child that takes the names), and no such name is left, nor a picture without its table.
TEST(AlmanacLight, ASigkillBetweenACurvesLinkAndItsRenameLeavesNoPartialFile) {
  Folder folder;
  if (!unnamedFilesIn(folder)) GTEST_SKIP() << "no unnamed files here: a kill leaves a named one";
  auto command = aNightsCurves;
  command.push_back(folder.path.string());
  const Finished first = runProgram(command, "", environmentWith({}));
  ASSERT_EQ(first.ending.exitCode, 0) << first.err;
  const auto names = folder.names();
  ASSERT_EQ(names.size(), 8u);
  const Finished killed =
      runProgram(throughShell("ulimit -c 0", command), "", signalledWhenNamed(".partial", SIGKILL));
  EXPECT_EQ(killed.ending.signal, SIGKILL) << "the run reached a replacement's link: " << killed.err;
  EXPECT_TRUE(holdsJust(folder, names)) << ::testing::PrintToString(folder.names());
}

// A signal that ends a run just as a curve's picture is put in place ends it once the curve's table is
// in place too: the pair, never a picture without its table.
TEST(AlmanacLight, ASignalAsACurvesPictureIsPutInPlaceLeavesItsTableToo) {
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(strsignal(signal));
    Folder folder;
    auto command = aNightsCurves;
    command.push_back(folder.path.string());
    const Finished run =
        runProgram(throughShell("ulimit -c 0", command), "", signalledWhenNamed(".png", signal));
    EXPECT_EQ(run.ending.signal, signal) << run.err;
    const auto names = folder.names();
    ASSERT_EQ(names.size(), 2u) << ::testing::PrintToString(names);
    EXPECT_EQ(fs::path(names[0]).stem(), fs::path(names[1]).stem());
    EXPECT_EQ(fs::path(names[0]).extension(), ".csv");
    EXPECT_EQ(fs::path(names[1]).extension(), ".png");
  }
}

// --light-curves writes each listed mutual event's curve, csv and picture, named by its least light and code;
// the csv starts at the light before (1), falls to the drop the list prints and comes back; --min-drop
// keeps only the events deep enough.
TEST(AlmanacLight, EachMutualEventsCurveIsWrittenAndTheShallowOnesLeftOut) {
  Folder folder;
  const Finished run =
      runProgram({almanac, "events", "--from", "2026-12-02", "--for", "1d", "--mutual", "--min-drop", "5",
                  "--light-curves", folder.path.string(), "--format", "csv"},
                 "", environmentWith({}));
  ASSERT_EQ(run.ending.exitCode, 0) << run.err;
  std::vector<double> drops;
  std::vector<double> durations;  // durationAboveOnePercent, seconds
  double listedSeconds = -1.0;    // 3E2's
  std::istringstream lines(run.out);
  for (std::string line; std::getline(lines, line);) {
    if (line.find(",max,") == std::string::npos) continue;
    std::vector<std::string> fields;
    std::stringstream each(line);
    for (std::string field; std::getline(each, field, ',');) fields.push_back(field);
    drops.push_back(std::stod(fields[15]));
    durations.push_back(std::stod(fields[18]));
    if (fields[11] == "3E2") listedSeconds = durations.back();
  }
  // The json list says the same seconds.
  const Finished json = runProgram({almanac, "events", "--from", "2026-12-02", "--for", "1d", "--mutual",
                                    "--min-drop", "5", "--format", "json"},
                                   "", environmentWith({}));
  std::vector<double> jsonDurations;
  std::istringstream jsonLines(json.out);
  for (std::string line; std::getline(jsonLines, line);) {
    const auto at = line.find("\"durationAboveOnePercent\":");
    if (line.find("\"edge\":\"max\"") != std::string::npos && at != std::string::npos)
      jsonDurations.push_back(std::stod(line.substr(at + 26)));
  }
  ASSERT_EQ(jsonDurations.size(), durations.size()) << json.out;
  for (std::size_t i = 0; i < durations.size(); ++i) EXPECT_NEAR(jsonDurations[i], durations[i], 1e-6);
  ASSERT_GE(drops.size(), 2u);
  for (const double drop : drops) EXPECT_GE(drop, 0.05);
  const auto names = folder.names();
  EXPECT_EQ(names.size(), 2 * drops.size());
  EXPECT_NE(std::find(names.begin(), names.end(), "2026-12-02T21-47-42_3E2.png"), names.end());
  EXPECT_TRUE(isWholeChart(folder.path / "2026-12-02T21-47-42_3E2.png"));
  std::istringstream curve(readWhole((folder.path / "2026-12-02T21-47-42_3E2.csv").string()));
  std::string line;
  std::getline(curve, line);
  EXPECT_EQ(line, "jd,utc,light");
  double first = -1.0, least = 2.0, last = -1.0;
  int samplesDown = 0;  // more than 1 % below the light before, one every 2 s
  while (std::getline(curve, line)) {
    const double light = std::stod(line.substr(line.rfind(',') + 1));
    if (first < 0.0) first = light;
    least = std::min(least, light);
    last = light;
    if (light < 0.99) ++samplesDown;
  }
  EXPECT_EQ(first, 1.0);
  EXPECT_EQ(last, 1.0);
  EXPECT_NEAR(least, 1.0 - drops.back(), 0.005) << "the curve falls to the drop the list gives";
  // The list's durationAboveOnePercent is the seconds the curve spends that far down, to its 2 s samples.
  EXPECT_GT(samplesDown, 10);
  EXPECT_NEAR(listedSeconds, 2.0 * samplesDown, 4.0);
}

// The pictures of a total eclipse's curve (Ganymede's umbra on Io, 2026-12-31, the light down to 0.2 %) and
// of an occultation with two minima (Europa and Io, 2014-12-12/13, the light between rising to the 1 %
// level): the words of the 1 % level, orange, keep off the frame above them (they touched it, drawn above
// a level 11 pixels under the frame) and off the curve, blue (moved below the level, they crossed the
// second's rise); the least light's time, red, stays inside the plot, clear of the time axis's labels
// under it (it was drawn over them). The plot is 90 to 810 across and 80 to 470 down.
TEST(AlmanacLight, TheWordsOfADeepCurveStandClearOfTheFrameTheCurveAndTheTimeAxis) {
  struct Case {
    const char* from;
    const char* code;
  };
  for (const Case& c : {Case{"2026-12-31T21:00", "_3E1.png"}, Case{"2014-12-12T21:00", "_2O1.png"}}) {
    SCOPED_TRACE(c.code);
    Folder folder;
    const Finished run = runProgram({almanac, "events", "--from", c.from, "--for", "6h", "--only", "mutual",
                                     "--light-curves", folder.path.string()},
                                    "", environmentWith({}));
    ASSERT_EQ(run.ending.exitCode, 0) << run.err;
    const auto names = folder.names();
    const auto png =
        std::find_if(names.begin(), names.end(), [&](const std::string& n) { return n.ends_with(c.code); });
    ASSERT_NE(png, names.end()) << run.out;
    const Picture picture((folder.path / *png).string());
    ASSERT_TRUE(picture.valid());
    const auto near = [&](int x, int y, unsigned colour) {
      return colourDistance(picture.at(x, y), colour) < 120;
    };
    const auto inkOf = [&](unsigned colour, int top, int bottom) {
      int found = 0;
      for (int y = top; y <= bottom; ++y) {
        for (int x = 91; x < 810; ++x) found += near(x, y, colour);
      }
      return found;
    };
    const unsigned orange = 0xD97300u, red = 0xCC1A1Au, blue = 0x1F4FD1u;
    EXPECT_EQ(inkOf(orange, 81, 84), 0) << "the 1 % level's words against the frame";
    // The words' box: the orange ink of rows with more than the dotted level's few dots in the middle.
    int top = 600, bottom = -1, left = 900, right = -1;
    for (int y = 81; y < 200; ++y) {
      int dots = 0;
      for (int x = 300; x < 600; ++x) dots += near(x, y, orange);
      if (dots < 10 || dots > 120) continue;  // none, or the dotted level itself
      top = std::min(top, y), bottom = std::max(bottom, y);
      for (int x = 300; x < 600; ++x) {
        if (near(x, y, orange)) left = std::min(left, x), right = std::max(right, x);
      }
    }
    ASSERT_LT(top, bottom) << "the words are drawn";
    int curveInTheWords = 0;
    for (int y = top - 1; y <= bottom + 1; ++y) {
      for (int x = left - 1; x <= right + 1; ++x) curveInTheWords += near(x, y, blue);
    }
    EXPECT_EQ(curveInTheWords, 0) << "the curve through the words at " << left << "," << top;
    EXPECT_EQ(inkOf(red, 471, 520), 0) << "the least light's time below the plot";
    EXPECT_GT(inkOf(red, 400, 470), 20) << "its mark and time are drawn";
  }
}

// A run on Tokyo's clocks names and dates its curves on them, with their offset; the max line, at the
// least separation, ends with the least light's instant by which they are named, seconds later.
TEST(AlmanacLight, TheCurvesOfATokyoRunAreNamedOnTokyosClocks) {
  Folder folder;
  const Finished run =
      runProgram({almanac, "events", "--from", "2026-12-03T06:00", "--for", "2h", "--only", "mutual",
                  "--time-zone", "Asia/Tokyo", "--light-curves", folder.path.string()},
                 "", environmentWith({}));
  ASSERT_EQ(run.ending.exitCode, 0) << run.err;
  EXPECT_EQ(folder.names(), (std::vector<std::string>{"2026-12-03T06-47-42+0900_3E2.csv",
                                                      "2026-12-03T06-47-42+0900_3E2.png"}));
  const std::string curve = readWhole((folder.path / "2026-12-03T06-47-42+0900_3E2.csv").string());
  EXPECT_EQ(curve.substr(0, curve.find('\n')), "jd,utc,local,light");
  // Its local times on Tokyo's clocks to the millisecond (2026-12-03T06:47:43.137+09:00).
  const auto local = curve.find(",2026-12-03T06:47:43.");
  ASSERT_NE(local, std::string::npos);
  EXPECT_EQ(curve.substr(local + 24, 7), "+09:00,") << curve.substr(local, 40);
  EXPECT_TRUE(isWholeChart(folder.path / "2026-12-03T06-47-42+0900_3E2.png"));
  const auto max = run.out.find("  3E2      max ");
  ASSERT_NE(max, std::string::npos) << run.out;
  const std::string line =
      run.out.substr(run.out.rfind('\n', max) + 1, run.out.find('\n', max) - run.out.rfind('\n', max) - 1);
  EXPECT_NE(line.find("least light 06:47:42"), std::string::npos) << line;
  EXPECT_EQ(line.substr(0, 8), "06:47:34") << "the least separation: " << line;
}

}  // namespace
}  // namespace jovian::testing
