// The highlights as the almanac writes them: the text night by night, the rarest first; csv and json
// with every field; a calendar entry a window; and the command line's options.

#include <gtest/gtest.h>
#include <libical/ical.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "almanac/command_line.hpp"
#include "almanac/highlights/highlight_writers.hpp"
#include "almanac/highlights/highlights_command.hpp"
#include "almanac/messages/refusal.hpp"
#include "astro/calendar.hpp"

namespace jovian::almanac {
namespace {

using events::Highlight;
using events::HighlightKind;
using events::SatelliteSet;

constexpr double minute = 1.0 / 1440.0;

std::string writtenHighlights(Format format, const std::vector<Highlight>& highlights,
                              const std::string& zone = "", bool byRarity = false) {
  Output out;
  HighlightListSettings settings;
  if (!zone.empty()) settings.zone = TimeZone::named(zone);
  settings.byRarity = byRarity;
  settings.madeAtJulianDay = astro::julianDay(1.0, 1, 2027);
  const auto writer = highlightWriterFor(format, out, settings);
  writer->header();
  for (const Highlight& h : highlights) writer->write(h);
  writer->finish();
  std::string text;
  out.exchangeCollected(text);
  return text;
}

Highlight windowOf(HighlightKind kind, double start, double end, unsigned members, double rarityYears) {
  Highlight h;
  h.kind = kind;
  h.start = start;
  h.end = end;
  h.members = SatelliteSet(members);
  h.rarityYears = rarityYears;
  return h;
}

// Three windows of one night and one of the next: 2015-01-24's triple shadow transit, a double before
// it, Io with its shadow; and a deep mutual eclipse the next evening.
std::vector<Highlight> twoNights() {
  const double day = astro::julianDay(24.0, 1, 2015);
  std::vector<Highlight> highlights{
      windowOf(HighlightKind::shadows, day + 4.0 / 24 + 34 * minute, day + 6.0 / 24 + 27 * minute, 0x9, 0.67),
      windowOf(HighlightKind::transitWithShadow, day + 4.0 / 24 + 54 * minute, day + 6.0 / 24 + 52 * minute,
               0x1, 0.0048),
      windowOf(HighlightKind::shadows, day + 6.0 / 24 + 27 * minute, day + 6.0 / 24 + 52 * minute, 0xB, 11.1),
      windowOf(HighlightKind::deepMutual, day + 18.0 / 24 + 47 * minute, day + 19.0 / 24 + minute, 0x9, 0.84),
  };
  highlights[1].separationArcsec = 5.44;
  events::Event eclipse{day + 18.9 / 24, 1, events::EventKind::mutualEclipse, events::Edge::maximum};
  eclipse.by = 4;
  eclipse.leastLightFraction = 0.14;
  highlights[3].mutual = eclipse;
  highlights[2].seen =
      events::HighlightSeen{16.4, day + 6.0 / 24 + 27 * minute, day + 6.0 / 24 + 52 * minute};
  highlights[3].seen = events::HighlightSeen{-12.0, std::nullopt, std::nullopt};
  return highlights;
}

TEST(HighlightList, TheTextGivesEachNightsWindowsTheRarestFirst) {
  EXPECT_EQ(
      writtenHighlights(Format::text, twoNights()),
      "# precise theory: satellites of L1.2 fitted to JPL's, VSOP87 Jupiter, the oblate planet; times UT\n"
      "night of 2015-01-23 to 2015-01-24\n"
      "06:27:00  06:52:00  triple shadow transit    I II IV               every 11 years   Jupiter  16  "
      "seen 06:27:00-06:52:00\n"
      "04:34:00  06:27:00  double shadow transit    I IV                  every 245 days\n"
      "04:54:00  06:52:00  transit with its shadow  I        5.4\" apart   every 2 days\n"
      "\n"
      "night of 2015-01-24 to 2015-01-25\n"
      "18:47:00  19:01:00  deep mutual eclipse      4E1      86% drop     every 307 days   Jupiter -12  "
      "not seen\n");
}

// Ranked by rarity, each window's line begins with its start's date on the list's clocks, and no night's
// line groups them.
TEST(HighlightList, RankedByRarityEachLineIsDated) {
  auto ranked = twoNights();
  std::stable_sort(ranked.begin(), ranked.end(),
                   [](const Highlight& a, const Highlight& b) { return a.rarityYears > b.rarityYears; });
  EXPECT_EQ(writtenHighlights(Format::text, ranked, "Asia/Tokyo", true),
            "# precise theory: satellites of L1.2 fitted to JPL's, VSOP87 Jupiter, the oblate planet; times "
            "Asia/Tokyo\n"
            "2015-01-24  15:27:00  15:52:00  triple shadow transit    I II IV               every 11 years   "
            "Jupiter  16  seen 15:27:00-15:52:00\n"
            "2015-01-25  03:47:00  04:01:00  deep mutual eclipse      4E1      86% drop     every 307 days   "
            "Jupiter -12  not seen\n"
            "2015-01-24  13:34:00  15:27:00  double shadow transit    I IV                  every 245 days\n"
            "2015-01-24  13:54:00  15:52:00  transit with its shadow  I        5.4\" apart   every 2 days\n");
}

TEST(HighlightList, CsvAndJsonCarryEveryFieldTheWindowHas) {
  const auto highlights = twoNights();
  const std::string csv = writtenHighlights(Format::csv, highlights, "Europe/Paris");
  EXPECT_EQ(csv.substr(0, csv.find('\n')),
            "kind,start,end,local,members,count,separation,code,drop,rarity,observable,visibleFrom,visibleTo,"
            "jupiterAltitude");
  EXPECT_NE(
      csv.find("\nshadows,2015-01-24T06:27:00Z,2015-01-24T06:52:00Z,2015-01-24T07:27:00+01:00/"
               "2015-01-24T07:52:00+01:00,1 2 4,3,,,,11.1,true,2015-01-24T06:27:00Z,2015-01-24T06:52:00Z,"
               "16.4\n"),
      std::string::npos)
      << csv;
  EXPECT_NE(csv.find(",1 4,,,4E1,0.86,0.84,false,,,-12\n"), std::string::npos) << csv;
  const std::string json = writtenHighlights(Format::json, highlights);
  EXPECT_NE(json.find("{\"kind\":\"transitWithShadow\",\"start\":\"2015-01-24T04:54:00Z\",\"end\":"
                      "\"2015-01-24T06:52:00Z\",\"members\":[1],\"separation\":5.44,\"rarity\":0.0048}\n"),
            std::string::npos)
      << json;
  EXPECT_NE(
      json.find("\"members\":[1,2,4],\"count\":3,\"rarity\":11.1,\"observable\":true,\"visibleFrom\":"
                "\"2015-01-24T06:27:00Z\",\"visibleTo\":\"2015-01-24T06:52:00Z\",\"jupiterAltitude\":16.4}"),
      std::string::npos)
      << json;
  EXPECT_NE(json.find("\"code\":\"4E1\",\"drop\":0.86"), std::string::npos) << json;
  EXPECT_EQ(std::count(json.begin(), json.end(), '\n'), 4);
}

TEST(HighlightList, TheCalendarHoldsAnEntryAWindowThatKeepsItsIdentity) {
  const std::string text = writtenHighlights(Format::ics, twoNights(), "Europe/Paris");
  EXPECT_EQ(text, writtenHighlights(Format::ics, twoNights(), "Europe/Paris"));
  icalcomponent* calendar = icalparser_parse_string(text.c_str());
  ASSERT_NE(calendar, nullptr);
  std::vector<std::string> summaries;
  for (icalcomponent* entry = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT);
       entry != nullptr; entry = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT)) {
    summaries.push_back(icalcomponent_get_summary(entry));
    EXPECT_LT(icaltime_compare(icalcomponent_get_dtstart(entry), icalcomponent_get_dtend(entry)), 0);
    EXPECT_NE(std::string(icalcomponent_get_uid(entry)).find("@jovian-almanac"), std::string::npos);
  }
  icalcomponent_free(calendar);
  EXPECT_EQ(summaries,
            (std::vector<std::string>{"Double shadow transit: Io, Callisto", "Transit with its shadow: Io",
                                      "Triple shadow transit: Io, Europa, Callisto",
                                      "Deep mutual eclipse: Callisto eclipses Io (4E1)"}));
  EXPECT_NE(text.find("2015-01-24T07:27:00+01:00 (2015-01-24T06:27:00Z)"), std::string::npos);
  EXPECT_THROW(writtenHighlights(Format::ics, {}), Refusal);
}

// --- The command line ----------------------------------------------------------------------------

TEST(HighlightsCommandLine, TheOptionsFillTheSearch) {
  const auto read = readCommandLine({"jovian-almanac", "highlights", "--from", "2027-01-01", "--for", "30d",
                                     "--close", "4.5", "--min-drop", "50", "--site", "48.85,2.35,35",
                                     "--min-altitude", "15", "--visible"});
  const Request& request = std::get<Request>(read);
  EXPECT_EQ(request.command, Request::Command::highlights);
  EXPECT_EQ(request.highlights.closeArcsec, 4.5);
  EXPECT_EQ(request.highlights.minDrop, 0.5);
  EXPECT_EQ(request.highlights.to - request.highlights.from, 30.0);
  ASSERT_TRUE(request.highlights.site.has_value());
  EXPECT_EQ(request.highlights.limits.minJupiterAltitude, 15.0);
  EXPECT_TRUE(request.visibleOnly);
  EXPECT_EQ(request.highlights.kinds.size(), std::size(events::highlightKinds));
  const auto only = readCommandLine({"jovian-almanac", "highlights", "--from", "2027-01-01", "--for", "30d",
                                     "--only", "closePair,shadows", "--satellites", "IV"});
  const events::HighlightSearch& narrowed = std::get<Request>(only).highlights;
  EXPECT_EQ(narrowed.kinds, (std::vector<HighlightKind>{HighlightKind::shadows, HighlightKind::closePair}));
  EXPECT_EQ(narrowed.satellites, SatelliteSet(0x8u));
  EXPECT_TRUE(narrowed.isAbout(HighlightKind::shadows, SatelliteSet(0x9u)));
  EXPECT_FALSE(narrowed.isAbout(HighlightKind::shadows, SatelliteSet(0x3u)));
  EXPECT_TRUE(narrowed.isAbout(HighlightKind::oneSatellite, SatelliteSet(0x7u)));
  // The low theory has no mutual places: no deep mutual events, no close pairs.
  const auto low = readCommandLine(
      {"jovian-almanac", "highlights", "--from", "1610-01-01", "--for", "30d", "--theory", "low"});
  for (const HighlightKind kind : std::get<Request>(low).highlights.kinds)
    EXPECT_FALSE(events::needsMutualPlaces(kind));
}

// --sort rarity lists the same windows as night by night, the range's rarest first (of the same rarity,
// the earlier), and --rarer-than keeps those that come less often than it says: the routine close pairs
// and transits with their shadows, every few days, leave a few months' list.
TEST(HighlightsCommandLine, RankedByRarityAreTheSameWindowsTheRarestFirst) {
  const auto windowsOf = [](const std::vector<std::string>& more) {
    std::vector<std::string> arguments{"jovian-almanac", "highlights", "--from",   "2027-01-01",
                                       "--for",          "120d",       "--format", "csv"};
    arguments.insert(arguments.end(), more.begin(), more.end());
    const Request request = std::get<Request>(readCommandLine(arguments));
    Output out;
    writeHighlights(request, out);
    std::string text;
    out.exchangeCollected(text);
    std::vector<std::pair<double, std::string>> rows;  // the rarity, the row
    std::istringstream lines(text);
    std::string line;
    std::getline(lines, line);  // the header
    while (std::getline(lines, line)) {
      std::vector<std::string> fields;
      std::stringstream each(line);
      for (std::string field; std::getline(each, field, ',');) fields.push_back(field);
      rows.emplace_back(std::stod(fields.at(9)), line);
    }
    return rows;
  };
  const auto byNight = windowsOf({});
  const auto ranked = windowsOf({"--sort", "rarity"});
  const auto rare = windowsOf({"--sort", "rarity", "--rarer-than", "30d"});
  ASSERT_GT(byNight.size(), 100u);
  auto sameWindows = byNight;
  std::stable_sort(sameWindows.begin(), sameWindows.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  EXPECT_EQ(ranked, sameWindows);
  auto rarer = sameWindows;
  std::erase_if(rarer, [](const auto& row) { return row.first * 365.25 <= 30.0; });
  EXPECT_EQ(rare, rarer);
  EXPECT_LT(rare.size(), byNight.size() / 3) << "most windows are routine";
  EXPECT_GT(rare.size(), 10u);
  // Years too, and a unit mistaken for months refused.
  const auto read = [](const std::string& rarerThan) {
    return std::get<Request>(readCommandLine(
        {"jovian-almanac", "highlights", "--from", "2027-01-01", "--for", "30d", "--rarer-than", rarerThan}));
  };
  EXPECT_DOUBLE_EQ(read("1.5y").rarerThanDays.value_or(0.0), 1.5 * 365.25);
  EXPECT_DOUBLE_EQ(read("45d").rarerThanDays.value_or(0.0), 45.0);
  EXPECT_THROW(read("6m"), Refusal);
  EXPECT_THROW(read("1.5yy"), Refusal);
}

}  // namespace
}  // namespace jovian::almanac
