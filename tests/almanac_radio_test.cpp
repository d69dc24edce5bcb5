// The radio windows as the almanac writes them: the text night by night, csv and json with their fields, a
// calendar entry a window, the regions listed and read back, an observer's region file refused with its
// line, the command line's options, the table's phases, and the diagram.

#include <gtest/gtest.h>
#include <libical/ical.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "almanac/command_line.hpp"
#include "almanac/messages/refusal.hpp"
#include "almanac/radio/radio_command.hpp"
#include "almanac/radio/radio_picture.hpp"
#include "almanac/radio/radio_region_file.hpp"
#include "almanac/radio/radio_writers.hpp"
#include "almanac/table/table_command.hpp"
#include "astro/calendar.hpp"
#include "events/planning/radio_windows.hpp"
#include "support/folders.hpp"
#include "support/pictures.hpp"
#include "support/text_files.hpp"

namespace jovian::almanac {
namespace {

using events::HeardWindow;
using events::PhaseOf;
using events::RadioRegion;
using events::RadioWindow;

constexpr double minute = 1.0 / 1440.0;

// The second box's CML arc runs from 300 through 0 to 20, and its source holds a comma and double
// quotes, so a writer or reader must handle a wrapped arc, csv quoting and json escapes. The first
// box has no probability, which must come out as an empty field or no field. The order matters:
// twoWindows refers to these boxes by index.
std::vector<RadioRegion> twoRegions() {
  return {{"Io-B", {105, 185}, {80, 110}, PhaseOf::io, std::nullopt, "Carr, Desch & Alexander 1983"},
          {"Ga-C", {300, 20}, {200, 250}, PhaseOf::ganymede, 6.5, "a test, \"quoted\""}};
}

// Each option left out stays unset in the settings, and the writers drop or blank the parts that
// depend on it. An empty zone name means no zone, and so times in UT.
RadioListSettings settingsWith(bool site, bool visible, const std::string& zone = "") {
  RadioListSettings settings;
  settings.setName = "test";
  settings.drawnFrom = "two boxes";
  settings.regions = twoRegions();
  if (site) settings.site = ephemeris::Site{48.85, 2.35, 35.0};
  // Jupiter must be at least 10 degrees up; the Sun may be as high as 90, so daylight excludes
  // nothing. This is why a window by day can be listed, marked "day".
  if (visible) settings.heard = ephemeris::DarkSkyLimits{10.0, 90.0};
  if (!zone.empty()) settings.zone = TimeZone::named(zone);
  // A fixed making date keeps the output independent of the day the test is run.
  settings.madeAtJulianDay = astro::julianDay(1.0, 1, 2027);
  return settings;
}

// Io-B one evening (cut at its end by Jupiter's setting), and Ganymede's box by day the next afternoon.
std::vector<HeardWindow> twoWindows() {
  const double day = astro::julianDay(2.0, 4, 2027);  // 2027-04-02 0h UT
  // The leading number is the index of the region. The times are 22:00 and 23:30 UT on 1 April,
  // and each triple gives CML, Io's phase and Ganymede's phase at one end of the window.
  RadioWindow b{0, day - 2.0 / 24, day - 0.5 / 24, {109.0, 80.0, 10.0}, {160.5, 92.7, 11.0}};
  // An edge a hair below 360 is printed 0.0, never 360.0.
  b.atStart.ioPhase = 359.9999;
  // This runs from 14:00 to 14:30 UT on 2 April, after noon, so it belongs to the night that
  // begins that day and gets a night heading of its own.
  RadioWindow g{1, day + 14.0 / 24, day + 14.5 / 24, {300.0, 95.0, 231.0}, {326.1, 101.1, 232.1}};
  // After the window come cut at its start, cut at its end, the altitudes of Jupiter and the Sun,
  // and by day. The csv columns have another order, with daylight before the two cuts.
  return {{b, false, true, {34.2, -30.4}, false}, {g, false, false, {17.0, 32.4}, true}};
}

// Runs a writer through its whole life: the header, one write a window, then finish, and only then
// is the text taken. A refusal from any of these steps passes on to the caller.
std::string written(Format format, const RadioListSettings& settings,
                    const std::vector<HeardWindow>& windows) {
  Output out;
  const auto writer = radioWriterFor(format, out, settings);
  writer->header();
  for (const auto& w : windows) writer->write(w);
  writer->finish();
  std::string text;
  out.exchangeCollected(text);
  return text;
}

using testing::linesOf;

TEST(RadioList, TheTextGivesEachNightsWindowsWithTheirAnglesAndTheSky) {
  const auto lines = linesOf(written(Format::text, settingsWith(true, true), twoWindows()));
  // An assertion that ends the test, since the lines below are read by index up to 7.
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[1], "# regions: test, two boxes (radio regions lists them)");
  EXPECT_EQ(
      lines[2],
      "# site 48.85 N, 2.35 E, 35 m; the windows heard: Jupiter at least 10 degrees up (* where that cut "
      "a window)");
  EXPECT_EQ(lines[3], "night of 2027-04-01 to 2027-04-02");
  // The star follows the end because that is the end marked as cut. Io's phase of 359.9999 would
  // round to 360.0 at one decimal and is wrapped to 0.0; the altitudes 34.2 and -30.4 are rounded
  // to whole degrees.
  EXPECT_EQ(lines[4], "22:00:00  23:30:00* Io-B  CML 109.0 - 160.5   Io   0.0 -  92.7  Jupiter  34  Sun -30");
  EXPECT_EQ(lines[6], "night of 2027-04-02 to 2027-04-03");
  // The phase shown is that of the satellite the box is for: Ganymede's 231.0 to 232.1, not Io's
  // 95 to 101.1, which the window also holds. The probability appears here because this region has
  // one.
  EXPECT_EQ(
      lines[7],
      "14:00:00  14:30:00  Ga-C  CML 300.0 - 326.1   Ga 231.0 - 232.1   p 6.5%  Jupiter  17  Sun  32  day");
  // Without a site, no altitudes; on a zone's clocks, its nights.
  const auto plain = linesOf(written(Format::text, settingsWith(false, false, "Europe/Paris"), twoWindows()));
  EXPECT_EQ(plain[0].substr(plain[0].size() - 12), "Europe/Paris");
  // The night's heading moves up from index 3 to 2, as there is no site line without a site.
  EXPECT_EQ(plain[2], "night of 2027-04-01 to 2027-04-02");
  // 22:00 UT is midnight in Paris at +02:00, yet the window stays under the night that began on 1
  // April. Its end is still marked as cut in the data, but without a site and limits no star is
  // printed.
  EXPECT_EQ(plain[3], "00:00:00  01:30:00  Io-B  CML 109.0 - 160.5   Io   0.0 -  92.7");
}

TEST(RadioList, CsvAndJsonCarryTheFieldsTheOptionsGive) {
  const auto csv = linesOf(written(Format::csv, settingsWith(true, true), twoWindows()));
  ASSERT_EQ(csv.size(), 3u);
  EXPECT_EQ(
      csv[0],
      "region,start,end,local,cmlStart,cmlEnd,ioPhaseStart,ioPhaseEnd,ganymedePhaseStart,ganymedePhaseEnd,"
      "probability,jupiterAltitude,sunAltitude,daylight,cutAtStart,cutAtEnd");
  // Csv keeps 359.9999 as it is, where the text prints 0.0. The two empty fields are the local
  // time, as no zone was given, and the probability that Io-B lacks; their columns stay so that
  // every row matches the header.
  EXPECT_EQ(csv[1],
            "Io-B,2027-04-01T22:00:00Z,2027-04-01T23:30:00Z,,109,160.5,359.9999,92.7,10,11,,34.2,-30.4,false,"
            "false,true");
  EXPECT_EQ(csv[2],
            "Ga-C,2027-04-02T14:00:00Z,2027-04-02T14:30:00Z,,300,326.1,95,101.1,231,232.1,6.5,17,32.4,true,"
            "false,false");
  // Json has no header line, so two windows give two lines. With neither a site nor limits, the
  // altitudes, the daylight and the cuts are left out altogether instead of being written empty.
  const auto json = linesOf(written(Format::json, settingsWith(false, false, "Asia/Tokyo"), twoWindows()));
  ASSERT_EQ(json.size(), 2u);
  // The local field joins both ends with a slash in one string: 14:00Z is 23:00 at Tokyo's +09:00.
  EXPECT_EQ(
      json[1],
      "{\"region\":\"Ga-C\",\"start\":\"2027-04-02T14:00:00Z\",\"end\":\"2027-04-02T14:30:00Z\","
      "\"local\":\"2027-04-02T23:00:00+09:00/2027-04-02T23:30:00+09:00\",\"cmlStart\":300,\"cmlEnd\":326.1,"
      "\"ioPhaseStart\":95,\"ioPhaseEnd\":101.1,\"ganymedePhaseStart\":231,\"ganymedePhaseEnd\":232.1,"
      "\"probability\":6.5}");
}

TEST(RadioList, TheCalendarHoldsAnEntryAWindow) {
  const std::string text = written(Format::ics, settingsWith(true, false, "Europe/Paris"), twoWindows());
  // The parsed tree belongs to this test until icalcomponent_free below. The summaries are copied
  // into strings first, since libical's pointers do not outlive the tree.
  icalcomponent* calendar = icalparser_parse_string(text.c_str());
  ASSERT_NE(calendar, nullptr);
  std::vector<std::string> summaries;
  for (icalcomponent* entry = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT);
       entry != nullptr; entry = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT)) {
    summaries.push_back(icalcomponent_get_summary(entry));
    // A negative comparison means that the entry starts before it ends.
    EXPECT_LT(icaltime_compare(icalcomponent_get_dtstart(entry), icalcomponent_get_dtend(entry)), 0);
  }
  icalcomponent_free(calendar);
  EXPECT_EQ(summaries, (std::vector<std::string>{"Jupiter radio: Io-B", "Jupiter radio: Ga-C"}));
  // The search is made in the raw file, so this phrase must stand on one line, not broken by the
  // folding of long lines. 14:00Z is 16:00 in Paris's summer time.
  EXPECT_NE(text.find("2027-04-02T16:00:00+02:00 (2027-04-02T14:00:00Z)"), std::string::npos);
  // With no window there would be no entry in the calendar, and the writer refuses instead of
  // giving an empty one.
  EXPECT_THROW(written(Format::ics, settingsWith(false, false), {}), Refusal);
}

// --- The regions listed and read back ----------------------------------------------------------------

std::string regionList(Format format, const std::vector<RadioRegion>& regions) {
  Output out;
  writeRegionList(format, out, "test", "two boxes", regions);
  std::string text;
  out.exchangeCollected(text);
  return text;
}

TEST(RadioRegionList, CsvIsTheFileTheAlmanacReadsBackAndJsonHasALineABox) {
  testing::Folder folder;
  std::vector<std::vector<RadioRegion>> lists{twoRegions()};
  // The sets the program carries go through the same round trip as the two made-up boxes, so a
  // region added to them must survive being written and read.
  for (const auto& set : events::radioRegionSets()) lists.push_back(set.regions);
  for (const auto& regions : lists) {
    const std::string path = (folder.path / "regions.csv").string();
    // The unnamed stream is closed at the end of this statement, so the file is whole before the
    // next line reads it. Opening it again empties what the previous list left.
    std::ofstream(path) << regionList(Format::csv, regions);
    // Whole regions are compared, so a missing probability must come back as missing, not as 0,
    // and the arc from 300 to 20 must keep its ends in that order.
    EXPECT_EQ(readRadioRegionFile(path), regions);
  }
  const auto json = linesOf(regionList(Format::json, twoRegions()));
  ASSERT_EQ(json.size(), 2u);
  EXPECT_EQ(json[1],
            "{\"region\":\"Ga-C\",\"cmlFrom\":300,\"cmlTo\":20,\"phaseFrom\":200,\"phaseTo\":250,"
            "\"phaseOf\":\"ganymede\",\"probability\":6.5,\"source\":\"a test, \\\"quoted\\\"\"}");
}

TEST(RadioRegionFile, ADamagedFileIsRefusedWithItsLine) {
  testing::Folder folder;
  const std::string header = "region,cmlFrom,cmlTo,phaseFrom,phaseTo\n";
  struct Case {
    std::string text, says;
  };
  const Case cases[] = {
      {header + "Io-A,200,270,205,260\nIo-B,105,\"185,80,110\n", "line 3: is not CSV"},
      {header + "Io-A,200,270,205\n", "line 2: has 4 fields, the header 5"},
      {"region,cmlFrom,cmlTo,phaseFrom\nIo-A,200,270,205\n", "line 1: the header has no column \"phaseTo\""},
      {"region,cmlFrom,cmlTo,phaseFrom,phaseTo,probabilty\n",
       "\"probabilty\" is not a column of a file of "
       "regions; did you mean probability?"},
      {"region,cmlFrom,cmlTo,phaseFrom,phaseTo,cmlTo\n", "the column \"cmlTo\" is named twice"},
      {header + "Io-A,200,270,205,260\n# a note\n\nio-a,100,120,50,60\n",
       "line 5: the region \"io-a\" again (line 2 named it)"},
      {header + "Io-A,200,370,205,260\n", "line 2: cmlTo \"370\" is not an angle from 0 to 360 degrees"},
      {header + "Io-A,200,270,-5,260\n", "phaseFrom \"-5\" is not an angle"},
      {header + "Io-A,200,270,0x10,260\n", "phaseFrom \"0x10\" is not an angle"},
      {header + "Io-A,200,200,205,260\n", "the cml arc \"200\" to \"200\" holds no angle"},
      {header + ",200,270,205,260\n", "line 2: the region has no name"},
      {"region,cmlFrom,cmlTo,phaseFrom,phaseTo,probability\nIo-A,200,270,205,260,120\n",
       "probability \"120\" is not a per cent"},
      {"region,cmlFrom,cmlTo,phaseFrom,phaseTo,phaseOf\nIo-A,200,270,205,260,europa\n",
       "phaseOf \"europa\" is neither io nor ganymede"},
      {header + "Io\x1b[2J,200,270,205,260\n", "holds a control character"},
      {header, "holds no region"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    const std::string path = (folder.path / "regions.csv").string();
    std::ofstream(path, std::ios::trunc) << c.text;
    try {
      readRadioRegionFile(path);
      // Reached only when the file was accepted, so a case that stops being refused fails here and
      // does not pass silently.
      ADD_FAILURE() << "not refused";
    } catch (const Refusal& refusal) {
      EXPECT_NE(std::string(refusal.what()).find(c.says), std::string::npos) << refusal.what();
    }
  }
  // A folder or a missing file must give a Refusal as well, not another kind of exception.
  EXPECT_THROW(readRadioRegionFile(folder.path.string()), Refusal);
  EXPECT_THROW(readRadioRegionFile((folder.path / "none.csv").string()), Refusal);
  // Columns in any order and case, blanks about fields, a byte order mark, the whole turn, a box across 0.
  const std::string path = (folder.path / "regions.csv").string();
  std::ofstream(path, std::ios::trunc) << "\xEF\xBB\xBFsource, PhaseTo ,phaseFrom,cmlTo,cmlFrom,region\r\n"
                                       << "mine, 360, 0, 280, 230, non-Io-A\r\n";
  const auto regions = readRadioRegionFile(path);
  ASSERT_EQ(regions.size(), 1u);
  // Fields are found by the header's names, not by position: the source comes first in the file
  // and the region last. With no phaseOf column the phase is Io's, and with no probability column
  // there is none.
  EXPECT_EQ(regions[0], (RadioRegion{"non-Io-A", {230, 280}, {0, 360}, PhaseOf::io, std::nullopt, "mine"}));
  EXPECT_TRUE(regions[0].phase.whole());
}

// --- The command line ------------------------------------------------------------------------------

Request requestOf(std::vector<std::string> arguments) {
  // The reader expects the program's name first, as in argv, so the tests can leave it out.
  arguments.insert(arguments.begin(), "jovian-almanac");
  // The clock is fixed at 2027-01-01. If the arguments gave help text instead of a request,
  // std::get would throw and the test would fail.
  return std::get<Request>(readCommandLine(arguments, astro::julianDay(1.0, 1, 2027)));
}

std::string refusalOf(std::vector<std::string> arguments) {
  try {
    requestOf(std::move(arguments));
  } catch (const Refusal& refusal) {
    return refusal.what();
  }
  // An accepted command line gives an empty string, in which no expected message can be found, so
  // the comparison in the caller fails.
  return "";
}

TEST(RadioCommandLine, TheOptionsFillTheRequestAndWhatCannotBeUsedIsRefused) {
  testing::Folder folder;
  const std::string file = (folder.path / "mine.csv").string();
  // The region needs a probability of its own here: --min-probability is refused when no region in
  // use has one, as the carr1983 case below shows.
  std::ofstream(file) << "region,cmlFrom,cmlTo,phaseFrom,phaseTo,probability\nIo-B,105,185,80,110,40\n";
  const Request r = requestOf({"radio", "--from", "2027-04-01", "--for", "3d", "--site", "48.85,2.35",
                               "--visible", "--regions", "nancay"});
  EXPECT_EQ(r.command, Request::Command::radio);
  EXPECT_EQ(r.radio.setName, "nancay");
  // Relies on nancay being the second of the sets carried.
  EXPECT_EQ(r.radio.regions, events::radioRegionSets()[1].regions);
  EXPECT_FALSE(r.radio.minProbability.has_value());
  const Request mine = requestOf(
      {"radio", "--from", "2027-04-01", "--for", "3d", "--region-file", file, "--min-probability", "20"});
  EXPECT_EQ(mine.radio.minProbability, 20.0);
  EXPECT_EQ(mine.radio.setName, file);
  EXPECT_EQ(r.limits.minJupiterAltitude, 10.0);  // radio's own default
  EXPECT_EQ(r.limits.maxSunAltitude, 90.0);      // by day is marked, not left out
  EXPECT_TRUE(r.visibleOnly);
  // Listing the regions needs no range, and without --regions the set is carr1983.
  const Request regions = requestOf({"radio", "regions", "--format", "json"});
  EXPECT_EQ(regions.command, Request::Command::radioRegions);
  EXPECT_EQ(regions.radio.setName, "carr1983");
  EXPECT_EQ(regions.format, Format::json);

  struct Case {
    std::vector<std::string> arguments;
    std::string says;
  };
  const Case cases[] = {
      {{"radio", "--from", "2027-04-01", "--for", "1d", "--regions", "carr"},
       "--regions \"carr\" is not a set of regions the almanac carries: carr1983 or nancay; did you mean "
       "carr1983?"},
      {{"radio", "--from", "2027-04-01", "--for", "1d", "--regions", "nancy"}, "did you mean nancay?"},
      {{"radio", "regons"}, "\"regons\" is not an action of radio: regions; did you mean regions?"},
      {{"radio", "--for", "1d"}, "--from is needed"},
      {{"radio", "--from", "2027-04-01", "--for", "1d", "--visible"}, "--visible needs --site"},
      {{"radio", "--from", "2027-04-01", "--for", "1d", "--min-probability", "120"},
       "a per cent from 0 to 100"},
      {{"radio", "--from", "2027-04-01", "--for", "1d", "--min-probability", "20"},
       "--min-probability: no region of carr1983 has a published probability"},
      {{"radio", "--from", "2027-04-01", "--for", "1d", "--theory", "low"},
       "\"--theory\" is not an option of radio"},
      {{"radio", "--from", "2027-04-01", "--for", "1d", "--regions", "nancay", "--region-file", "x.csv"},
       "excludes"},
      {{"radio", "--from", "2027-04-01", "--for", "1d", "--output", "diagram.jpg"}, "does not end in .svg"},
      {{"radio", "--from", "2027-04-01", "--for", "32d", "--output", "diagram.png"}, "at most 31 days"},
      {{"radio", "--from", "2101-01-01", "--for", "1d"}, "the precise theory holds from 1900 to 2100"},
      {{"radio", "regions", "--from", "2027-04-01"}, "\"--from\" is not an option of radio regions"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    EXPECT_NE(refusalOf(c.arguments).find(c.says), std::string::npos) << refusalOf(c.arguments);
  }
}

// --- The command's run -------------------------------------------------------------------------------

std::string radioRun(const std::vector<std::string>& arguments) {
  Output out;
  writeRadio(requestOf(arguments), out);
  std::string text;
  out.exchangeCollected(text);
  return text;
}

TEST(RadioCommand, MinProbabilityKeepsTheRegionsProbableEnoughAndVisibleCutsAtTheHorizon) {
  testing::Folder folder;
  const std::string file = (folder.path / "mine.csv").string();
  // The three boxes take every CML and split Io's phase into thirds. Io needs less than two days
  // to go round, so four days lead it through all three. The last row ends in an empty
  // probability.
  std::ofstream(file) << "region,cmlFrom,cmlTo,phaseFrom,phaseTo,probability\n"
                      << "likely,0,360,0,120,40\nunlikely,0,360,120,240,5\nunknown,0,360,240,360,\n";
  const std::vector<std::string> range{"radio",    "--from", "2027-04-01",    "--for", "4d",
                                       "--format", "csv",    "--region-file", file};
  const auto regionsIn = [](const std::string& csv) {
    std::vector<std::string> names;
    for (const auto& line : linesOf(csv)) names.push_back(line.substr(0, line.find(',')));
    // Drops the csv header, whose first field is not a region's name; the output must have at
    // least that line.
    names.erase(names.begin());
    // Sorting comes first because std::unique removes only equal neighbours.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
  };
  EXPECT_EQ(regionsIn(radioRun(range)), (std::vector<std::string>{"likely", "unknown", "unlikely"}));
  auto probable = range;
  // With a least probability of 10, 40 stays and 5 goes; the region whose probability is unknown
  // goes too, as it cannot be shown to reach the limit.
  probable.insert(probable.end(), {"--min-probability", "10"});
  EXPECT_EQ(regionsIn(radioRun(probable)), (std::vector<std::string>{"likely"}));
  // Seen from Paris, Jupiter rises and sets within these day-long boxes of Io's phase: every part heard
  // has an end the horizon sets, and Jupiter at least 10 degrees up all through it.
  auto heard = range;
  heard.insert(heard.end(), {"--site", "48.85,2.35", "--visible"});
  int cut = 0, parts = 0;
  for (const auto& line : linesOf(radioRun(heard))) {
    if (line.rfind("region", 0) == 0) continue;
    std::vector<std::string> f;
    std::istringstream fields(line);
    for (std::string field; std::getline(fields, field, ',');) f.push_back(field);
    // Sixteen fields are the full set of columns; the count is checked before the altitude and the
    // two cuts are read by index.
    ASSERT_EQ(f.size(), 16u) << line;
    ++parts;
    EXPECT_GE(std::stod(f[11]), 10.0) << line;  // Jupiter's altitude at the middle
    // Adds one for a part cut at either end, and still one for a part cut at both, so the total
    // can be compared with the number of parts.
    cut += f[14] == "true" || f[15] == "true";
  }
  // Without this, an empty list would satisfy the equality below.
  EXPECT_GT(parts, 3);
  EXPECT_EQ(cut, parts);
}

TEST(Table, IoPhaseIsTheRadioObserversPhase) {
  // Twenty minutes in steps of ten give three rows and so four lines with the header. Full
  // precision is needed because rounded angles could not agree to 1e-9, and the Julian Day read
  // back is what the angles are worked out from again.
  const Request r = requestOf({"table", "--from", "2027-04-01T21:00", "--for", "20m", "--step", "10m",
                               "--format", "csv", "--columns", "jd,ioPhase,ganymedePhase,orbitalAngle",
                               "--precision", "full", "--satellites", "I,III"});
  Output out;
  writeTable(r, out);
  std::string text;
  out.exchangeCollected(text);
  const auto lines = linesOf(text);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "jd,ioPhase,ganymedePhase,io_orbitalAngle,ganymede_orbitalAngle");
  events::RadioSky sky;
  for (std::size_t n = 1; n < lines.size(); ++n) {
    std::vector<double> v;
    std::istringstream fields(lines[n]);
    for (std::string f; std::getline(fields, f, ',');) v.push_back(std::stod(f));
    const events::RadioAngles angles = sky.at(v[0]);
    EXPECT_NEAR(v[1], angles.ioPhase, 1e-9);
    EXPECT_NEAR(v[2], angles.ganymedePhase, 1e-9);
    // The observer's phase is the table's orbital angle turned by half a circle: an angle of 270
    // gives 450, and so 90.
    EXPECT_NEAR(std::fmod(v[3] + 180.0, 360.0), v[1], 1e-9);
  }
  EXPECT_NE(
      refusalOf({"table", "--from", "1610-01-10", "--for", "1h", "--theory", "low", "--columns", "ioPhase"})
          .find("only the precise theory tells"),
      std::string::npos);
}

// --- The diagram ---------------------------------------------------------------------------------------

TEST(RadioDiagram, ShowsTheBoxesTheTrackHeardStrongerAndTheWindows) {
  testing::Folder folder;
  const std::string png = (folder.path / "radio.png").string();
  const Request r = requestOf(
      {"radio", "--from", "2027-04-01T18:00", "--for", "12h", "--site", "48.85,2.35", "--output", png});
  Output out;
  writeRadio(r, out);
  const testing::Picture picture(png);
  ASSERT_TRUE(picture.valid());
  // The plot: CML 0..360 over x 90..810, Io's phase 0..360 over y 820..100.
  const auto at = [&](double cml, double phase, unsigned colour, int reach, int tolerance) {
    // Two pixels make a degree, and y grows downwards while the phase grows upwards: CML 260 at
    // phase 215 is the pixel 610, 390.
    return testing::colourNear(picture, 90.0 + cml * 2.0, 820.0 - phase * 2.0, colour, reach, tolerance);
  };
  // Inside Io-A, away from the track: its pale fill; outside every box: white.
  EXPECT_TRUE(at(260.0, 215.0, 0xF9DEDBu, 1, 20));
  EXPECT_TRUE(at(75.0, 315.0, 0xFFFFFFu, 0, 1));
  // The evening's Io-B window (CML 109 to 185 at Io's phase 80 to 98), heavy in Io-B's blue.
  EXPECT_TRUE(at(125.0, 83.7, 0x2166ACu, 3, 60));
  // Along a line of CML over a band of Io's phase: how many pixels near a colour.
  const auto countAlong = [&](double cml, double fromPhase, double toPhase, unsigned colour) {
    int count = 0;
    // Half a degree is one pixel at this scale, so each row of the band is looked at once.
    for (double phase = fromPhase; phase <= toPhase; phase += 0.5) {
      const unsigned c =
          picture.at(static_cast<int>(90.0 + cml * 2.0), static_cast<int>(820.0 - phase * 2.0));
      count += testing::colourDistance(c, colour) < 60;
    }
    return count;
  };
  // The track heard in the evening, near black (at CML 30, where Io's phase is about 62); after Jupiter has
  // set at Paris, light grey (at CML 340, where it is some 134) and not black.
  EXPECT_GT(countAlong(30.0, 50.0, 75.0, 0x1A1A1Au), 0);
  EXPECT_EQ(countAlong(340.0, 100.0, 180.0, 0x1A1A1Au), 0);
  // Shows that the track does cross this line of CML, so the absence of black above is not simply
  // the absence of a track.
  EXPECT_GT(countAlong(340.0, 100.0, 180.0, 0xB4B4B4u), 0);
}

}  // namespace
}  // namespace jovian::almanac
