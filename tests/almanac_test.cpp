// The almanac: instants and durations as typed, the rows and events it prints, and that they are the
// running program's astronomy and decisions.

#include <cairo.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <libical/ical.h>
#include <pthread.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <thread>

#include "almanac/chart/chart.hpp"
#include "almanac/chart/chart_time_axis.hpp"
#include "almanac/cli/value_readers.hpp"
#include "almanac/command_line.hpp"
#include "almanac/events/event_calendar.hpp"
#include "almanac/events/event_writers.hpp"
#include "almanac/events/events_command.hpp"
#include "almanac/files/curve_times.hpp"
#include "almanac/files/observed_curve.hpp"
#include "almanac/files/red_spot_file.hpp"
#include "almanac/files/replacing_file.hpp"
#include "almanac/files/zone_file_check.hpp"
#include "almanac/format/csv.hpp"
#include "almanac/format/numbers.hpp"
#include "almanac/format/red_spot_note.hpp"
#include "almanac/libraries/opened_on_demand.hpp"
#include "almanac/messages/refusal.hpp"
#include "almanac/parallel/in_order.hpp"
#include "almanac/picture/axis_ticks.hpp"
#include "almanac/picture/curve_axes.hpp"
#include "almanac/picture/picture_file.hpp"
#include "almanac/table/table_command.hpp"
#include "almanac/table/table_writers.hpp"
#include "almanac/time/iso_time.hpp"
#include "almanac/time/local_time.hpp"
#include "almanac/view/view_command.hpp"
#include "astro/calendar.hpp"
#include "astro/time_steps.hpp"
#include "ephemeris/jupiter_system.hpp"
#include "events/mutual/event_list.hpp"
#include "events/search/event_search.hpp"
#include "events/search/satellite_contacts.hpp"
#include "events/search/search.hpp"
#include "support/folders.hpp"
#include "support/pictures.hpp"
#include "support/sync_calls.hpp"
#include "support/text_files.hpp"

namespace jovian::almanac {
// The events' names, as the almanac prints them.
using namespace jovian::events;
namespace {

// No test here reads or writes the developer's own Red Spot measurements.
const ::testing::Environment* const observerDataAway =
    ::testing::AddGlobalTestEnvironment(new testing::ObserverDataAway);

// A library opened on demand that cannot be found, or that lacks a function, fails saying which and what
// needed it, as the run then tells it; one that is there gives its functions.
TEST(LibrariesOnDemand, AMissingLibraryOrFunctionIsToldWithWhatNeedsIt) {
  OpenedOnDemand missing("libjovian-no-such-library.so.1", "pictures");
  try {
    missing.function("cairo_create");
    ADD_FAILURE() << "a missing library was opened";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()).rfind("pictures need the library libjovian-no-such-library.so.1: ", 0),
              0u)
        << e.what();
  }
  OpenedOnDemand mathematics("libm.so.6", "calendars");
  EXPECT_EQ(functionOf<double(double)>(mathematics, "sqrt")(16.0), 4.0);
  try {
    mathematics.function("no_such_function");
    ADD_FAILURE() << "a missing function was found";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()).rfind("calendars need no_such_function from libm.so.6: ", 0), 0u)
        << e.what();
  }
}

TEST(Instants, AreReadAsUniversalTimeToTheSecond) {
  struct Case {
    const char* text;
    double jd;
  };
  const Case cases[] = {
      {"2027-04-01", 2461496.5},
      {"2027-04-01T12:00", 2461497.0},
      {"2027-04-01T06:30:15", 2461496.5 + (6 * 3600 + 30 * 60 + 15) / 86400.0},
      {"2024-02-29", astro::julianDay(29.0, 2, 2024)},
      {"1582-10-15", 2299160.5},
      // As the almanac prints them, and with offsets from UT taken off.
      {"2027-04-01T06:30:15Z", 2461496.5 + (6 * 3600 + 30 * 60 + 15) / 86400.0},
      {"2027-04-01T08:30:15+02:00", 2461496.5 + (6 * 3600 + 30 * 60 + 15) / 86400.0},
      {"2027-04-01T01:00-0530", 2461496.5 + 6.5 / 24},
      {"2027-04-01T00:00+09", 2461496.5 - 9.0 / 24},
      // An hour of one digit, as people write it.
      {"2027-04-01T6:30", 2461496.5 + 6.5 / 24},
      // now and today from the clock given: here 2027-04-01T13:45:00Z; a time alone is today's.
      {"now", 2461497.0 + 1.75 / 24},
      {"today", 2461496.5},
      {"21:30", 2461496.5 + 21.5 / 24},
      {"9:05:30", 2461496.5 + (9 * 3600 + 5 * 60 + 30) / 86400.0},
      {"21:30Z", 2461496.5 + 21.5 / 24},
      // Today on the clocks of the offset: 2027-04-02 there already.
      {"08:00+11:00", 2461497.5 - 3.0 / 24},
      // An offset with seconds, as a zone's mean solar time of old is printed.
      {"2027-04-01T00:09:21+00:09:21", 2461496.5},
  };
  for (const auto& c : cases) {
    double jd = 0.0;
    ASSERT_NO_THROW(jd = readInstant("--from", c.text, InstantContext(2461497.0 + 1.75 / 24))) << c.text;
    EXPECT_NEAR(jd, c.jd, 1e-9) << c.text;
  }
}

TEST(Instants, MalformedOrImpossibleOnesAreRefusedWithAReason) {
  struct Case {
    const char* text;
    const char* reason;
  };
  const Case cases[] = {
      {"", "form"},
      {"2027-4-1", "form"},
      {"2027-04-01T", "form"},
      {"2027-04-01T006:30", "form"},
      {"2027-04-01T:30", "form"},
      {"6:3", "form"},
      {"123:30", "form"},
      {"21:30:1", "form"},
      {"2027-04-01T06:30+00:09:2", "form"},
      {"25:00", "time"},
      {"2027-04-01T06:30:1", "form"},
      {"2027-04-01T06:30:15X", "form"},
      {"2027-04-01T06:30:15+2", "form"},
      {"2027-04-01T06:30:15+24:00", "form"},
      {"2027-04-01T06:30+02:60", "form"},
      {"Now", "form"},
      {"27-04-01", "form"},
      {"2027-13-01", "month 13"},
      {"2027-00-10", "month 0"},
      {"2027-02-29", "day 29"},
      {"2027-04-31", "day 31"},
      {"1900-02-29", "day 29"},
      {"1582-10-10", "reform"},
      {"2027-04-01T24:00", "time"},
      {"2027-04-01T12:60", "time"},
  };
  for (const auto& c : cases) {
    try {
      readInstant("--from", c.text, InstantContext(2461497.0));
      ADD_FAILURE() << c.text << " was read";
    } catch (const Refusal& refusal) {
      const std::string why = refusal.what();
      EXPECT_EQ(why.rfind("--from \"" + std::string(c.text) + "\" ", 0), 0u) << why;
      EXPECT_NE(why.find(c.reason), std::string::npos) << c.text << ": " << why;
    }
  }
}

TEST(Durations, TakeSecondsMinutesHoursAndDaysAndNothingElse) {
  struct Case {
    const char* text;
    std::optional<double> days;
  };
  const Case cases[] = {{"90s", 90 / 86400.0}, {"10m", 10 / 1440.0},     {"1.5h", 1.5 / 24},
                        {"2d", 2.0},           {"0m", std::nullopt},     {"-5m", std::nullopt},
                        {"5", std::nullopt},   {"m", std::nullopt},      {"5x", std::nullopt},
                        {"5 m", std::nullopt}, {"1e999d", std::nullopt}, {"", std::nullopt}};
  for (const auto& c : cases) {
    std::optional<double> days;
    try {
      days = readDuration("--step", c.text);
    } catch (const Refusal& refusal) {
      EXPECT_NE(std::string(refusal.what()).find("duration"), std::string::npos) << refusal.what();
    }
    EXPECT_EQ(days.has_value(), c.days.has_value()) << c.text;
    if (days && c.days) {
      EXPECT_DOUBLE_EQ(*days, *c.days) << c.text;
    }
  }
}

// A curve's times, read whole or not at all: ISO instants with seconds, without them, with decimal
// minutes (21:11.7 is 21:11:42, not 21:11:00.7) and with an offset; times of day in brackets or not.
// Anything that is not one whole form gives none: seconds after decimal minutes, a fraction after the
// zone, a 25th hour, a 61st minute, a second of 60, a 30th of February, a fraction without digits.
TEST(CurveTimes, AreReadWholeOrNotAtAll) {
  const double may30 = 2461555.5;  // 2027-05-30T00:00Z
  struct Case {
    const char* text;
    std::optional<double> seconds;  // after may30's 0h
  };
  const Case instants[] = {
      {"2027-05-30T21:11:43.382Z", 76303.382},
      {"2027-05-30 21:11:43", 76303.0},
      {"2027-05-30T21:11Z", 76260.0},
      {"2027-05-30T21:11.7Z", 76302.0},
      {"2027-05-30T23:11:43+02:00", 76303.0},
      {"2027-05-30T19:11:43-02:00", 76303.0},
      {"2027-05-30T21:11.5:00Z", std::nullopt},
      {"2027-05-30T21:11:43Z.3", std::nullopt},
      {"2027-05-30T25:00:00Z", std::nullopt},
      {"2027-05-30T21:61:00Z", std::nullopt},
      {"2027-05-30T21:11:60Z", std::nullopt},
      {"2027-02-30T21:11:00Z", std::nullopt},
      {"2027-05-30T21:11:43.Z", std::nullopt},
      {"2027-05-30", std::nullopt},
      {"21:11:43", std::nullopt},
  };
  for (const auto& c : instants) {
    SCOPED_TRACE(c.text);
    const auto jd = isoInstant(c.text);
    ASSERT_EQ(jd.has_value(), c.seconds.has_value());
    if (jd) {
      EXPECT_NEAR((*jd - may30) * 86400.0, *c.seconds, 1e-4);
    }
  }
  const Case clocks[] = {
      {"[21:11:43.3820]", 76303.382}, {"21:11:43.382", 76303.382}, {"00:00:00", 0.0},
      {"[21:11:43", std::nullopt},    {"21:11:43]", std::nullopt}, {"24:00:00", std::nullopt},
      {"21:11.7:00", std::nullopt},
  };
  for (const auto& c : clocks) {
    SCOPED_TRACE(c.text);
    const auto seconds = timeOfDaySeconds(c.text);
    ASSERT_EQ(seconds.has_value(), c.seconds.has_value());
    if (seconds) {
      EXPECT_NEAR(*seconds, *c.seconds, 1e-6);
    }
  }
}

TEST(Instants, AreWrittenInIsoFormRoundedToTheSecondWithTheCarry) {
  EXPECT_EQ(isoUtc(2461496.5), "2027-04-01T00:00:00Z");
  EXPECT_EQ(isoUtc(2461496.5 + 59.6 / 86400), "2027-04-01T00:01:00Z");
  EXPECT_EQ(isoUtc(2461497.5 - 0.4 / 86400), "2027-04-02T00:00:00Z");
  EXPECT_EQ(isoUtc(2461496.5 + (13 * 3600 + 5 * 60 + 7.2) / 86400), "2027-04-01T13:05:07Z");
}

// An instant on a half second (the search's instants are whole milliseconds) is printed as the next
// second, in UT as on a zone's clock, in the Julian calendar too: one rounding everywhere (2020-2030 once
// printed 18 of 38,632 rows' utc and local a second apart, in UTC too).
TEST(Instants, AHalfSecondIsRoundedUpAlikeInUniversalTimeAndOnAZonesClock) {
  const TimeZone utc = TimeZone::named("UTC"), paris = TimeZone::named("Europe/Paris");
  const long long from = events::millisecondsOf(astro::julianDay(1.0, 1, 2020)),
                  to = events::millisecondsOf(astro::julianDay(1.0, 1, 2030));
  int checked = 0;
  for (long long whole = from; whole < to; whole += 15'779'993'000) {  // some 180 days, an odd second apart
    for (long long second = whole; second < whole + 200'000; second += 1000) {
      const double half = events::julianDayOfMilliseconds(second + 500);
      const std::string next = isoUtc(events::julianDayOfMilliseconds(second + 1000));
      ASSERT_EQ(isoUtc(half), next);
      ASSERT_EQ(utc.at(half).clock, next.substr(11, 8)) << next;
      ASSERT_EQ(paris.at(half).clock.substr(3), next.substr(14, 5)) << next;
      ++checked;
    }
  }
  EXPECT_GT(checked, 2000);
  EXPECT_EQ(
      isoUtc(events::julianDayOfMilliseconds(events::millisecondsOf(astro::julianDay(1.0, 3, 1500)) - 500)),
      "1500-03-01T00:00:00Z");
  EXPECT_EQ(isoUtc(lastWritableJulianDay), "9999-12-31T23:59:59Z");
}

// Reads the printed rows back.
std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> fields;
  std::stringstream stream(text);
  for (std::string field; std::getline(stream, field, separator);) fields.push_back(field);
  return fields;
}

// What a writer writes into an Output, collected in memory; the memory is given back however the writer
// ends (a refusal included).
std::string writtenEvents(const std::function<void(Output&)>& write) {
  struct Memory {
    char* data = nullptr;
    std::size_t size = 0;
    std::FILE* file = open_memstream(&data, &size);
    ~Memory() {
      if (file != nullptr) std::fclose(file);
      std::free(data);
    }
  } memory;
  {
    Output out(memory.file);
    write(out);
  }
  std::fclose(memory.file);
  memory.file = nullptr;
  return std::string(memory.data, memory.size);
}

std::string printed(Format format, const Sky& sky, Precision precision = Precision::full) {
  return writtenEvents([&](Output& out) {
    TableColumns columns = TableColumns::standard(format, sky.meridianSystemIII.has_value(), true);
    columns.precision = precision;
    const auto table = tableWriterFor(format, out, columns);
    table->header();
    table->row(sky);
  });
}

double jsonNumber(const std::string& json, const std::string& key, std::size_t from = 0) {
  const auto at = json.find("\"" + key + "\":", from);
  EXPECT_NE(at, std::string::npos) << key;
  return std::stod(json.substr(at + key.size() + 3));
}

TEST(Table, TheThreeFormatsPrintTheCoreValuesTheTextRoundedTheOthersExactly) {
  const Sky sky = lowPrecisionSkyAt(astro::julianDay(2.4, 4, 2027), 5);  // Io and its shadow on the disk
  const auto& j = sky;
  const auto& s = sky.satellites;

  const std::string json = printed(Format::json, sky);
  EXPECT_EQ(jsonNumber(json, "jd"), sky.julianDay);
  EXPECT_EQ(jsonNumber(json, "meridianSystemI"), j.meridianSystemI);
  EXPECT_EQ(jsonNumber(json, "meridianSystemII"), j.meridianSystemII);
  EXPECT_EQ(jsonNumber(json, "phaseAngle"), j.phaseAngle);
  EXPECT_EQ(jsonNumber(json, "sunDeclination"), j.sunDeclination);
  EXPECT_EQ(jsonNumber(json, "earthDeclination"), j.earthDeclination);
  std::size_t at = 0;
  for (const int k : satelliteNumbers) {
    at = json.find(std::string("\"name\":\"") + satelliteNames[k] + "\"", at);
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(jsonNumber(json, "x", at), s[k].x);
    EXPECT_EQ(jsonNumber(json, "y", at), s[k].y);
    EXPECT_EQ(jsonNumber(json, "radius", at), s[k].radius);
    EXPECT_EQ(jsonNumber(json, "orbitalAngle", at), s[k].orbitalAngle);
  }
  EXPECT_NE(json.find("\"name\":\"Io\",\"x\""), std::string::npos);
  EXPECT_NE(json.find("\"inTransit\":true,\"inShadow\":true"), std::string::npos) << json;
  EXPECT_EQ(std::count(json.begin(), json.end(), '\n'), 1);

  const auto csvLines = split(printed(Format::csv, sky), '\n');
  ASSERT_EQ(csvLines.size(), 2u);
  const auto header = split(csvLines[0], ',');
  const auto row = split(csvLines[1], ',');
  ASSERT_EQ(header.size(), row.size());
  ASSERT_EQ(header.size(), 7u + 4 * 9);
  EXPECT_EQ(std::stod(row[2]), j.meridianSystemI);
  EXPECT_EQ(std::stod(row[6]), j.earthDeclination);
  for (const int k : satelliteNumbers) {
    const std::size_t first = 7 + static_cast<std::size_t>(k - 1) * 9;
    EXPECT_EQ(std::stod(row[first]), s[k].x);
    EXPECT_EQ(std::stod(row[first + 1]), s[k].y);
    EXPECT_EQ(std::stod(row[first + 2]), s[k].radius);
    EXPECT_EQ(std::stod(row[first + 3]), s[k].orbitalAngle);
  }
  EXPECT_EQ(row[7 + 5], "true");  // io_inTransit

  const auto text = split(printed(Format::text, sky), '\n');
  ASSERT_EQ(text.size(),
            4u);  // the theory, the labels (the satellites' names), the satellites' labels, a row
  EXPECT_EQ(text[0].rfind("# low-precision theory", 0), 0u) << "the first line says which theory";
  std::stringstream fields(text[3]);
  std::string utc;
  double meridianI = 0, meridianII = 0, phase = 0, sunDeclination = 0, earthDeclination = 0;
  fields >> utc >> meridianI >> meridianII >> phase >> sunDeclination >> earthDeclination;
  EXPECT_EQ(utc, isoUtc(sky.julianDay));
  EXPECT_NEAR(meridianI, j.meridianSystemI, 0.05);
  EXPECT_NEAR(meridianII, j.meridianSystemII, 0.05);
  EXPECT_NEAR(phase, j.phaseAngle, 0.005);
  EXPECT_NEAR(sunDeclination, j.sunDeclination, 0.005);
  EXPECT_NEAR(earthDeclination, j.earthDeclination, 0.005);
  double x = 0, y = 0, radius = 0, angle = 0;
  fields >> x >> y >> radius >> angle;
  EXPECT_NEAR(x, s[1].x, 0.005);
  EXPECT_NEAR(radius, s[1].radius, 0.0005);
  EXPECT_NE(text[3].find("TS.."), std::string::npos) << text[3];
}

// Unless --precision full, csv and json write each number to what the theory tells: degrees to 1e-4,
// radii to 1e-5, the Julian Day to 1e-6 (a tenth of a second), the nearest such decimal.
TEST(Table, NumbersAreRoundedToWhatTheTheoryTellsUnlessFullIsAsked) {
  const Sky sky = SkySource(Theory::precise).at(astro::julianDay(2.4, 4, 2027), 5);
  const auto csvLines = split(printed(Format::csv, sky, Precision::rounded), '\n');
  ASSERT_EQ(csvLines.size(), 2u);
  const auto header = split(csvLines[0], ',');
  const auto rounded = split(csvLines[1], ',');
  const auto full = split(split(printed(Format::csv, sky), '\n')[1], ',');
  ASSERT_EQ(header.size(), rounded.size());
  ASSERT_EQ(header.size(), full.size());
  int numbers = 0, shorter = 0;
  for (std::size_t i = 0; i < header.size(); ++i) {
    SCOPED_TRACE(header[i] + " " + rounded[i] + " (" + full[i] + ")");
    if (header[i] == "utc" || header[i].find("_in") != std::string::npos ||
        header[i].find("_occ") != std::string::npos || header[i].find("configuration") != std::string::npos) {
      EXPECT_EQ(rounded[i], full[i]);
      continue;
    }
    const std::string& name = header[i];
    const bool radii =
        name.ends_with("_x") || name.ends_with("_y") || name.ends_with("_z") || name.ends_with("_radius");
    const int decimals = name == "jd" ? 6 : radii ? 5 : 4;
    const auto point = rounded[i].find('.');
    EXPECT_LE(point == std::string::npos ? 0 : rounded[i].size() - point - 1,
              static_cast<std::size_t>(decimals));
    EXPECT_NEAR(std::stod(rounded[i]), std::stod(full[i]), 0.5000001 * std::pow(10.0, -decimals));
    EXPECT_GE(full[i].size(), rounded[i].size());
    shorter += full[i].size() > rounded[i].size();
    ++numbers;
  }
  EXPECT_EQ(numbers, 9 + 4 * 5);
  EXPECT_GE(shorter, numbers - 1) << "the full values have more digits";
  const std::string json = printed(Format::json, sky, Precision::rounded);
  EXPECT_EQ(jsonNumber(json, "meridianSystemI"), std::round(sky.meridianSystemI * 1e4) / 1e4);
  EXPECT_EQ(jsonNumber(json, "x"), std::round(sky.satellites[1].x * 1e5) / 1e5);
}

// --- Light curves ---------------------------------------------------------------------------------

TEST(LightCurves, RoundStepsAndFileStampsOnTheClocks) {
  struct Step {
    double span;
    int most;
    double step;
  };
  for (const Step& c : {Step{0.6, 6, 0.1}, Step{1.38, 8, 0.2}, Step{0.07, 6, 0.02}, Step{45.0, 8, 10.0}})
    EXPECT_DOUBLE_EQ(roundStep(c.span, c.most), c.step) << c.span;
  const double least = 2457004.5 - 1.0 / 24 + (42.0 * 60 + 49.0) / 86400;  // 2014-12-12 23:42:49 UT
  EXPECT_EQ(CurveClocks().fileStamp(least), "2014-12-12T23-42-49");
  EXPECT_EQ(CurveClocks(TimeZone::named("Asia/Tokyo")).fileStamp(least), "2014-12-13T08-42-49+0900");
  EXPECT_EQ(CurveClocks(TimeZone::named("America/St_Johns")).fileStamp(least), "2014-12-12T20-12-49-0330");
  EXPECT_EQ(CurveClocks(TimeZone::named("Asia/Tokyo")).instantText(least), "2014-12-13 08:42:49 +09:00");
  EXPECT_EQ(CurveClocks().axisName(least), "time (UT)");
}

// The time axis labels each time of day where the clocks asked for show it: UT's 23:35 at 23:35 UT,
// Tokyo's 08:35 then too, St John's 20:15 at 23:45 UT, and Paris's mean time of 1890 (UT+00:09:21)
// 12:15 at 12:05:39 UT, its seconds kept; a tick each minute between, the labels every five.
TEST(LightCurves, TheTimeAxisLabelsEachTimeWhereTheClocksShowIt) {
  struct Case {
    const char* zone;
    double from;
    const char* label;
    double at;
  };
  const auto ut = [](int year, int month, int day, int hour, int minute, int second) {
    return astro::julianDay(day, month, year) + ((hour * 60.0 + minute) * 60.0 + second) / 86400.0;
  };
  const Case cases[] = {
      {nullptr, ut(2014, 12, 12, 23, 30, 30), "23:35", ut(2014, 12, 12, 23, 35, 0)},
      {"Asia/Tokyo", ut(2014, 12, 12, 23, 30, 30), "08:35", ut(2014, 12, 12, 23, 35, 0)},
      {"America/St_Johns", ut(2014, 12, 12, 23, 30, 30), "20:15", ut(2014, 12, 12, 23, 45, 0)},
      {"Europe/Paris", ut(1890, 6, 1, 12, 2, 0), "12:15", ut(1890, 6, 1, 12, 5, 39)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zone ? c.zone : "UT");
    const CurveClocks clocks = c.zone ? CurveClocks(TimeZone::named(c.zone)) : CurveClocks();
    const CurvePlot plot{0.0, 600.0, 0.0, 400.0, c.from, c.from + 26.0 / 1440.0, 0.5, 1.0};
    const std::vector<TimeTick> ticks = timeTicksOf(plot, clocks);
    const auto labelled =
        std::find_if(ticks.begin(), ticks.end(), [&](const TimeTick& t) { return t.label == c.label; });
    ASSERT_NE(labelled, ticks.end());
    EXPECT_NEAR(labelled->julianDay, c.at, 0.001 / 86400.0);
    EXPECT_EQ(std::count_if(ticks.begin(), ticks.end(), [](const TimeTick& t) { return !t.label.empty(); }),
              5);
    ASSERT_EQ(ticks.size(), 26u);
    for (std::size_t i = 1; i < ticks.size(); ++i)
      EXPECT_NEAR(ticks[i].julianDay - ticks[i - 1].julianDay, 60.0 / 86400.0, 0.001 / 86400.0);
  }
}

// The magnitudes on the right of a light curve's plot: in a total eclipse's (down to no light, 4 to 7
// magnitudes once printed over one another within a few pixels) each label stands at least a label's
// height below the last and each tick a few pixels below the last; in a shallow event's every round value
// has its label. Always 0 at the light before, labelled.
TEST(LightCurves, MagnitudeLabelsOfADeepCurveStandApart) {
  struct Case {
    const char* what;
    double low, high;
    std::size_t leastLabels;
    bool everyOneLabelled;
  };
  const Case cases[] = {{"a total eclipse", -0.08, 1.02, 4, false},
                        {"the least light at 0.002", 0.0, 1.02, 4, false},
                        {"a 72 % eclipse", 0.22, 1.014, 4, true},
                        {"a shallow penumbral eclipse", 0.98, 1.005, 4, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const CurvePlot plot{90, 810, 80, 470, 0.0, 1.0, c.low, c.high};
    const MagnitudeAxis axis = magnitudeAxisOf(plot);
    std::size_t labels = 0;
    double lastLabel = -1e9, lastTick = -1e9;
    for (const AxisMark& mark : axis.marks) {
      EXPECT_GE(mark.y - lastTick, 3.0) << mark.value;
      EXPECT_LE(mark.y, plot.bottom);
      lastTick = mark.y;
      EXPECT_TRUE(mark.labelled || !c.everyOneLabelled) << mark.value;
      if (!mark.labelled) continue;
      EXPECT_GE(mark.y - lastLabel, 13.0) << mark.value;
      lastLabel = mark.y;
      ++labels;
    }
    EXPECT_GE(labels, c.leastLabels);
    const auto zero = std::find_if(axis.marks.begin(), axis.marks.end(),
                                   [](const AxisMark& m) { return std::fabs(m.value) < 1e-9; });
    ASSERT_NE(zero, axis.marks.end());
    EXPECT_TRUE(zero->labelled);
    EXPECT_DOUBLE_EQ(zero->y, plot.yAt(1.0));
  }
}

// --- The axes' ticks ------------------------------------------------------------------------------

// The round values an axis is labelled at: the multiples of the step from the first at or above its low
// end through its high one, an end a rounding away counting (0.1 three times is 0.30000000000000004);
// and the decimals their labels need.
TEST(AxisTicks, RoundValuesFromTheLowEndThroughTheHighAndTheirDecimals) {
  struct Case {
    double low, high, step;
    std::vector<double> values;
  };
  const Case cases[] = {
      {0.0, 0.3, 0.1, {0.0, 0.1, 0.2, 0.3}},                 // the high end a rounding below the last
      {0.30000000000000004, 0.5, 0.1, {0.3, 0.4, 0.5}},      // the low end a rounding above the first
      {0.55, 1.02, 0.1, {0.6, 0.7, 0.8, 0.9, 1.0}},          // ends between multiples
      {-0.25, 0.25, 0.1, {-0.2, -0.1, 0.0, 0.1, 0.2}},       // across zero
      {0.0, 0.27, 0.05, {0.0, 0.05, 0.1, 0.15, 0.2, 0.25}},  // fives
      {1.5, 1.9, 1.0, {}},                                   // no multiple between
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.low << " .. " << c.high << " by " << c.step);
    const std::vector<double> values = roundValuesIn(c.low, c.high, c.step);
    ASSERT_EQ(values.size(), c.values.size());
    for (std::size_t i = 0; i < values.size(); ++i) EXPECT_NEAR(values[i], c.values[i], 1e-12);
  }
  struct Decimals {
    double step;
    int decimals;
  };
  for (const Decimals& c : {Decimals{10.0, 0}, Decimals{1.0, 0}, Decimals{0.5, 1}, Decimals{0.1, 1},
                            Decimals{0.02, 2}, Decimals{0.001, 3}, Decimals{5e-4, 4}})
    EXPECT_EQ(decimalsOf(c.step), c.decimals) << c.step;
}

// A time axis is labelled at round minutes, at most eight labels over its span (every three hours
// beyond sixteen hours), ticked at the finest round minutes that divide the labels' step, at most sixty
// ticks; each tick falls on a whole minute of the clocks, labelled where that minute of the day falls on
// the labels' step, across the clocks' midnight and whatever their offset.
TEST(AxisTicks, TheMinutesOfATimeAxisOnTheClocks) {
  struct Every {
    double spanMinutes;
    int labelEvery, tickEvery;
  };
  for (const Every& c : {Every{6.0, 1, 1}, Every{40.0, 5, 1}, Every{100.0, 15, 5}, Every{600.0, 120, 10},
                         Every{2000.0, 180, 60}}) {
    const MinuteTicks every = minuteTicksFor(c.spanMinutes);
    EXPECT_EQ(every.labelEvery, c.labelEvery) << c.spanMinutes;
    EXPECT_EQ(every.tickEvery, c.tickEvery) << c.spanMinutes;
  }
  const double midnight = 2457004.5;  // 2014-12-13T00:00Z
  const double minute = 1.0 / 1440.0;
  struct Ticks {
    const char* what;
    double from, to, offsetDays;
    std::vector<long long> labelled;  // the minutes of the day labelled
  };
  const Ticks cases[] = {
      {"UT", midnight - 20.5 * minute, midnight - 9.5 * minute, 0.0, {1420, 1425, 1430}},
      {"across midnight", midnight - 5.5 * minute, midnight + 5.5 * minute, 0.0, {1435, 0, 5}},
      {"Tokyo's clocks", midnight - 20.5 * minute, midnight - 9.5 * minute, 9.0 / 24.0, {520, 525, 530}},
      {"St John's clocks",
       midnight - 20.5 * minute,
       midnight - 9.5 * minute,
       -3.5 / 24.0,
       {1210, 1215, 1220}},
  };
  for (const Ticks& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<ClockTick> ticks = clockTicks(c.from, c.to, c.offsetDays, {5, 1});
    ASSERT_EQ(ticks.size(), 11u);
    std::vector<long long> labelled;
    for (std::size_t i = 0; i < ticks.size(); ++i) {
      if (i > 0) {
        EXPECT_NEAR(ticks[i].julianDay - ticks[i - 1].julianDay, minute, 1e-9);
      }
      if (ticks[i].labelled) labelled.push_back(ticks[i].minuteOfDay);
      EXPECT_EQ(ticks[i].labelled, ticks[i].minuteOfDay % 5 == 0);
    }
    EXPECT_EQ(labelled, c.labelled);
    EXPECT_NEAR(ticks.front().julianDay, c.from + 0.5 * minute, 1e-9);
  }
}

// --- CSV ------------------------------------------------------------------------------------------

// A line of CSV as every file of the almanac reads it: fields between separators (commas unless
// another is given), one in quotes holding separators and doubled quotes, blanks around a field left out
// but kept inside quotes; a line that is not CSV says why.
TEST(Csv, ALineIsReadByOneQuotingRule) {
  struct Case {
    std::string line;
    std::vector<std::string> fields;
    std::string fault;
    char separator = ',';
  };
  const Case cases[] = {
      {"a,b,c", {"a", "b", "c"}, ""},
      {"", {""}, ""},
      {"a,,b,", {"a", "", "b", ""}, ""},
      {"  a ,\tb\t", {"a", "b"}, ""},
      {"\"a, b\",c", {"a, b", "c"}, ""},
      {"\"say \"\"hi\"\"\"", {"say \"hi\""}, ""},
      {" \" padded \" ,x", {" padded ", "x"}, ""},
      {"\"\",x", {"", "x"}, ""},
      {"\"x", {}, "has a quoted field that does not end"},
      {"\"x\"y,z", {}, "has text after a quoted field"},
      {"1\"0,x", {}, "has a double quote in a field not in quotes"},
      {"a; \"b;c\" ;1,5", {"a", "b;c", "1,5"}, "", ';'},       // semicolons: a comma is no separator
      {"a\t\t \"b\tc\" \t", {"a", "", "b\tc", ""}, "", '\t'},  // tabs: each separates, none is a blank
  };
  for (const Case& c : cases) {
    const CsvLine csv = readCsvLine(c.line, c.separator);
    EXPECT_EQ(csv.fields, c.fields) << c.line;
    EXPECT_EQ(csv.fault.value_or(""), c.fault) << c.line;
  }
}

// A field written is read back as it was, in quotes only where it needs them.
TEST(Csv, AFieldWrittenReadsBackAsItWas) {
  for (const std::string text : {"plain", "", "a, b", "say \"hi\"", " lead", "trail ", "tab\t", "\"", ","}) {
    const std::string written = csvField(text);
    EXPECT_EQ(readCsvLine(written + ",next").fields, (std::vector<std::string>{text, "next"})) << written;
    if (text == "plain" || text.empty()) {
      EXPECT_EQ(written, text);
    }
  }
}

// An observer's light curve reads its fields by the same rule as the Red Spot's file, whichever
// separator it has: a quoted note that holds the separator and doubled quotes is one field, a quoted
// time a time; a quoted field that does not end is refused with its line.
TEST(Csv, ACurvesQuotedFieldsAreReadByTheOneRule) {
  struct Case {
    std::string separator;
    std::string note;
  };
  const Case cases[] = {{",", "\"clouds, thin; \"\"seeing\"\" 3\""},
                        {";", "\"clouds; thin, \"\"3\"\"\""},
                        {"\t", "\"clouds\tthin \"\"3\"\"\""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    std::string good = "\"utc\"" + c.separator + "flux" + c.separator + "note\n";
    for (int i = 0; i < 30; ++i) {
      char time[32];
      std::snprintf(time, sizeof time, "2026-12-02T21:%02d:00", 28 + i);
      good += '"' + std::string(time) + '"' + c.separator + std::to_string(1000 + i) + c.separator + c.note +
              '\n';
    }
    const testing::Folder folder;
    const std::string path = (folder.path / "curve.csv").string();
    std::ofstream(path) << good;
    const ObservedCurve curve = readObservedCurve(path, {});
    ASSERT_EQ(curve.points.size(), 30u);
    EXPECT_EQ(curve.timeColumn, "utc");
    EXPECT_EQ(curve.points[2].flux, 1002.0);
    EXPECT_NEAR(curve.points[1].julianDay - curve.points[0].julianDay, 1.0 / 1440.0, 1e-9);
    std::ofstream(path) << good << "\"2026-12-02T21:58:00" << c.separator << "1030" << c.separator << "x\n";
    try {
      readObservedCurve(path, {});
      ADD_FAILURE() << "a quoted field that does not end is read";
    } catch (const Refusal& refusal) {
      EXPECT_NE(std::string(refusal.what()).find("line 32: has a quoted field that does not end"),
                std::string::npos)
          << refusal.what();
    }
  }
}

// --- Events --------------------------------------------------------------------------------------

EventListSettings listOf(Theory theory) {
  EventListSettings settings;
  settings.theory = theory;
  return settings;
}

TEST(Events, AreWrittenInTheObserversNotation) {
  const double day = astro::julianDay(2.0, 4, 2027);
  const std::string text = writtenEvents([&](Output& out) {
    const auto textWriter = eventWriterFor(Format::text, out, listOf(Theory::low));
    textWriter->write({day + 14.0 / 24 + 2.0 / 1440 + 17.0 / 86400, 1, EventKind::shadow, Edge::start});
    textWriter->write({day + 0.7, 3, EventKind::eclipse, Edge::end, HiddenBy::occultation});
    textWriter->write({day + 1.2, 0, EventKind::redSpotMeridian, Edge::passage});
    eventWriterFor(Format::json, out, listOf(Theory::low))
        ->write({day + 1.2, 0, EventKind::areaMeridian, Edge::passage});
    eventWriterFor(Format::csv, out, listOf(Theory::low))
        ->write({day + 0.7, 3, EventKind::eclipse, Edge::end});
  });
  EXPECT_EQ(text,
            "2027-04-02\n"
            "14:02:17  I    Sh  I\n"
            "16:48:00  III  Ec  R  (hidden behind the disk)\n"
            "\n"
            "2027-04-03\n"
            "04:48:00  RS   CM\n"
            "{\"jd\":2461498.7,\"utc\":\"2027-04-03T04:48:00Z\",\"satellite\":null,\"event\":"
            "\"areaMeridian\",\"edge\":null,\"observable\":true,\"hiddenBy\":null}\n"
            "2461498.2,2027-04-02T16:48:00Z,,3,eclipse,end,true,,,,,,,,,,,,,,\n");
}

// With a site and a time zone: the altitudes on every line, local times grouped by the night (noon to
// noon), and summer time taken into account on its own date.
TEST(Events, CarryTheSitesAltitudesAndTheZonesClock) {
  const std::optional<TimeZone> paris = TimeZone::named("Europe/Paris");
  EXPECT_THROW(TimeZone::named("Europe/Atlantis"), Refusal);
  const double beforeSummerTime = astro::julianDay(27.0 + 21.0 / 24, 3, 2027);  // 21:00 UT, +01:00
  const double afterSummerTime = astro::julianDay(28.0 + 21.0 / 24, 3, 2027);   // 21:00 UT, +02:00
  EXPECT_EQ(paris->at(beforeSummerTime).iso, "2027-03-27T22:00:00+01:00");
  EXPECT_EQ(paris->at(afterSummerTime).iso, "2027-03-28T23:00:00+02:00");
  EXPECT_EQ(paris->at(afterSummerTime + 3.0 / 24).night, "night of 2027-03-28 to 2027-03-29");

  const std::string json = writtenEvents([&](Output& out) {
    const auto writer = eventWriterFor(Format::json, out, listOf(Theory::precise));
    writer->write({afterSummerTime, 2, EventKind::occultation, Edge::start, HiddenBy::eclipse},
                  {ephemeris::Altitudes{31.25, -18.5}, paris->at(afterSummerTime)});
  });
  EXPECT_NE(json.find("\"local\":\"2027-03-28T23:00:00+02:00\""), std::string::npos) << json;
  EXPECT_NE(json.find("\"observable\":false,\"hiddenBy\":\"eclipse\""), std::string::npos) << json;
  EXPECT_NE(json.find("\"jupiterAltitude\":31.25,\"sunAltitude\":-18.5"), std::string::npos) << json;
}

}  // namespace
}  // namespace jovian::almanac

namespace jovian::almanac {
namespace {

// --- The command line ----------------------------------------------------------------------------

Request requestOf(const std::vector<std::string>& arguments, double now = currentJulianDay()) {
  try {
    const auto read = readCommandLine(arguments, now);
    if (const auto* help = std::get_if<HelpText>(&read)) ADD_FAILURE() << help->text;
    const auto* request = std::get_if<Request>(&read);
    return request ? *request : Request{};
  } catch (const Refusal& refusal) {
    ADD_FAILURE() << refusal.what();
    return {};
  }
}

// A row lands on --to whenever the steps reach it, up to the rounding of Julian Days (a billionth of a
// day), however the range and the step are written.
TEST(CommandLine, ATableEndsWithTheRowThatLandsOnTheLastInstant) {
  struct Case {
    std::vector<std::string> range;
    long long rows;
  };
  const Case cases[] = {
      {{"--from", "2027-04-02T08:00", "--to", "2027-04-02T12:00", "--step", "10m"}, 25},
      {{"--from", "1981-01-02T14:04", "--to", "1981-01-02T14:06", "--step", "1m"}, 3},
      {{"--from", "2027-01-01", "--to", "2027-01-01T00:00:10", "--step", "1s"}, 11},
      {{"--from", "2027-01-01", "--to", "2027-01-01T00:00:10", "--step", "3s"}, 4},
      {{"--from", "2027-01-01", "--to", "2027-01-01", "--step", "1h"}, 1},
      {{"--from", "2027-04-02T08:00", "--for", "4h", "--step", "10m"}, 25},
      {{"--from", "2027-01-01", "--to", "2027-04-26T17:46:39", "--step", "1s"}, 10'000'000},
  };
  for (const auto& c : cases) {
    std::vector<std::string> arguments{"jovian-almanac", "table"};
    arguments.insert(arguments.end(), c.range.begin(), c.range.end());
    SCOPED_TRACE(arguments[3] + " .. " + arguments[5]);
    const Request request = requestOf(arguments);
    EXPECT_EQ(request.rows, c.rows);
    // The last row is no later than --to (up to rounding), the next would be.
    const double last = request.from + static_cast<double>(request.rows - 1) * request.stepDays;
    EXPECT_LE(last, request.to + 1e-9);
    EXPECT_GT(last + request.stepDays, request.to + 1e-9);
  }
}

// A step too small to move a Julian Day leaves every instant where it is: no count, and no endless loop.
TEST(CommandLine, AStepThatMovesNoInstantGivesNoCount) {
  EXPECT_FALSE(astro::instantsThrough(2461497.5, 2461497.5, 1e-305, 10'000'000));
  EXPECT_FALSE(
      astro::instantsThrough(2461497.5, 2461498.5, 1e-13, std::numeric_limits<std::int64_t>::max() / 2));
  EXPECT_EQ(astro::instantsThrough(2461497.5, 2461497.5, 1.0 / 24, 10), 1);
}

// A strip of views has a view at each instant a table of the same range and step has a row at.
TEST(CommandLine, AStripOfViewsHasTheInstantsOfTheTable) {
  const std::vector<std::vector<std::string>> ranges = {{"2015-01-24T06:30", "1h", "10m"},
                                                        {"2015-01-24T06:30", "1h", "20m"},
                                                        {"2027-04-02T18:00", "3h", "20m"},
                                                        {"2027-04-02T18:00", "10m", "3m"},
                                                        {"2027-04-02", "1d", "1h"}};
  for (const auto& range : ranges) {
    SCOPED_TRACE(range[0] + " for " + range[1] + " every " + range[2]);
    const Request table =
        requestOf({"jovian-almanac", "table", "--from", range[0], "--for", range[1], "--step", range[2]});
    const Request view =
        requestOf({"jovian-almanac", "view", "--at", range[0], "--for", range[1], "--step", range[2]});
    EXPECT_EQ(view.view.count, table.rows);
    EXPECT_EQ(view.view.instant(view.view.count - 1),
              table.from + static_cast<double>(table.rows - 1) * table.stepDays);
  }
}

TEST(CommandLine, NowAndTodayComeFromTheClockGiven) {
  const double now = 2461497.0 + 1.75 / 24;  // 2027-04-01T13:45Z
  const Request request = requestOf({"jovian-almanac", "events", "--from", "today", "--to", "now"}, now);
  EXPECT_EQ(request.from, 2461496.5);
  EXPECT_EQ(request.to, now);
}

// --- The text table ------------------------------------------------------------------------------

std::string textTable(const TableColumns& columns, double from, int rows) {
  char* data = nullptr;
  std::size_t size = 0;
  std::FILE* memory = open_memstream(&data, &size);
  {
    Output out(memory);
    const auto table = tableWriterFor(Format::text, out, columns);
    table->header();
    for (int n = 0; n < rows; ++n) table->row(lowPrecisionSkyAt(from + n / 24.0, 5.0));
  }
  std::fclose(memory);
  std::string text(data, size);
  std::free(data);
  return text;
}

TEST(Table, TheTextFitsA120ColumnTerminalUnlessEveryColumnIsAskedFor) {
  const double from = astro::julianDay(2.0, 4, 2027);
  const auto widest = [](const std::string& text) {
    std::size_t most = 0;
    for (const auto& line : split(text, '\n')) most = std::max(most, line.size());
    return most;
  };
  EXPECT_LE(widest(textTable(TableColumns::standard(Format::text, false), from, 24)), 120u);
  const std::string wide = textTable(TableColumns::standard(Format::text, false, true), from, 3);
  EXPECT_GT(widest(wide), 200u);
  EXPECT_NE(wide.find("radius"), std::string::npos) << "one name for one quantity, as in csv and json";
  TableColumns twoOfThem = TableColumns::standard(Format::text, false);
  twoOfThem.shown = {{true, false, true, false}};
  const std::string two = textTable(twoOfThem, from, 1);
  EXPECT_NE(two.find("Ganymede"), std::string::npos);
  EXPECT_EQ(two.find("Europa"), std::string::npos);
  // Each number ends under the end of its label: the x of Io under "x".
  const auto lines = split(two, '\n');
  ASSERT_EQ(lines.size(), 4u);  // the theory, the names, the labels, one row
  EXPECT_EQ(lines[2].find('x'), lines[3].find_first_of("0123456789", 45) + 3);
}

// With --site a table gives each row the altitudes of Jupiter and the Sun seen from there at the row's
// instant, in every format (text to a tenth of a degree, after the phase angle, within 132 columns), as the
// site's sky has them (the table had no --site).
TEST(Table, WithASiteEachRowHasTheAltitudesSeenFromIt) {
  using jovian::testing::linesOf;
  const std::vector<std::string> range{"jovian-almanac", "table",        "--from", "2027-04-05T16:00",
                                       "--for",          "12h",          "--step", "2h",
                                       "--site",         "48.85,2.35,35"};
  const auto tableOf = [&](const std::vector<std::string>& more) {
    std::vector<std::string> arguments = range;
    arguments.insert(arguments.end(), more.begin(), more.end());
    const Request request = requestOf(arguments);
    return writtenEvents([&](Output& out) { writeTable(request, out); });
  };
  ephemeris::SiteSky paris({48.85, 2.35, 35.0});
  const double first = readInstant("--from", "2027-04-05T16:00", InstantContext(0.0));
  const auto csv = linesOf(tableOf({"--format", "csv"}));
  ASSERT_EQ(csv.size(), 8u);
  const auto header = split(csv[0], ',');
  const auto column = [&](const std::string& name) {
    return static_cast<std::size_t>(std::find(header.begin(), header.end(), name) - header.begin());
  };
  ASSERT_LT(column("sunAltitude"), header.size());
  const auto text = linesOf(tableOf({}));
  ASSERT_EQ(text.size(), 4u + 2u + 7u);  // the theory and the Red Spot's lines, the labels, seven rows
  EXPECT_NE(text[4].find("Phase   Jup   Sun"), std::string::npos) << text[4];
  const auto json = linesOf(tableOf({"--format", "json"}));
  bool night = false, day = false;
  for (int n = 0; n < 7; ++n) {
    SCOPED_TRACE(n);
    const ephemeris::Altitudes seen = paris.altitudesAt(first + n / 12.0);
    const auto fields = split(csv[static_cast<std::size_t>(n) + 1], ',');
    EXPECT_NEAR(std::stod(fields[column("jupiterAltitude")]), seen.jupiter, 0.00005);
    EXPECT_NEAR(std::stod(fields[column("sunAltitude")]), seen.sun, 0.00005);
    EXPECT_NE(json[static_cast<std::size_t>(n)].find("\"sunAltitude\":" + fixedText(seen.sun, 4)),
              std::string::npos);
    const std::string& row = text[static_cast<std::size_t>(n) + 6];
    EXPECT_LE(row.size(), 132u);
    EXPECT_NE(row.find(fixedText(seen.jupiter, 1, 6) + fixedText(seen.sun, 1, 6)), std::string::npos) << row;
    night = night || seen.sun < -18.0;
    day = day || seen.sun > 0.0;
  }
  EXPECT_TRUE(night && day) << "from the afternoon into the night";
}

}  // namespace
}  // namespace jovian::almanac

namespace jovian::almanac {
namespace {

// A calendar file read back by libical holds the same phenomena: one entry a phenomenon from its start to
// its end, one a meridian passage, with UIDs that are the same when the file is made again.
TEST(Calendar, ReadBackItHoldsTheSamePhenomena) {
  const double from = astro::julianDay(2.0, 4, 2027);
  const auto events = findEvents({from, from + 2.0, {0.0, true}, std::nullopt, Theory::precise});
  int phenomena = 0, passages = 0;
  std::map<std::pair<int, EventKind>, bool> open;
  for (const auto& e : events) {
    if (e.edge == Edge::passage) ++passages;
    if (e.edge == Edge::start) open[{e.satellite, e.kind}] = true;
    if (e.edge == Edge::end && open.erase({e.satellite, e.kind}) == 1) ++phenomena;
  }
  const auto made = [&] {
    return writtenEvents([&](Output& out) {
      CalendarFile calendar(out, 2461396.5, from, from + 2.0);
      for (const auto& e : events) calendar.write(e, {});
      calendar.finish();
    });
  };
  const std::string text = made();
  EXPECT_EQ(text, made()) << "the same file, UIDs included, when made again";
  EXPECT_NE(text.find("\r\n"), std::string::npos) << "lines end in CRLF";

  icalcomponent* calendar = icalparser_parse_string(text.c_str());
  ASSERT_NE(calendar, nullptr);
  int entries = 0, shadows = 0;
  for (icalcomponent* entry = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT);
       entry != nullptr; entry = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT)) {
    ++entries;
    const std::string summary = icalcomponent_get_summary(entry);
    if (summary == "Io shadow transit (I Sh)") ++shadows;
    EXPECT_LT(icaltime_compare(icalcomponent_get_dtstart(entry), icalcomponent_get_dtend(entry)), 0)
        << summary;
    EXPECT_NE(std::string(icalcomponent_get_uid(entry)).find("@jovian-almanac"), std::string::npos);
  }
  icalcomponent_free(calendar);
  EXPECT_EQ(entries, phenomena + passages);
  EXPECT_GE(shadows, 1);
}

}  // namespace
}  // namespace jovian::almanac

namespace jovian::almanac {
namespace {

using jovian::testing::readWhole;
using jovian::testing::textOfPdf;

// The chart read back: at instants where a satellite is in the open (seen, away from the others), its
// colour is where the ephemeris puts it, within two pixels; the view turns east and west round.
TEST(Chart, EachSatellitesCurveIsWhereTheEphemerisPutsIt) {
  for (const ChartView view : {ChartView::telescope, ChartView::nakedEye}) {
    const std::string path = testing::ownFilePath("chart.png");
    ChartRequest request;
    request.from = astro::julianDay(1.0, 4, 2027);
    request.to = request.from + 10.0;
    request.view = view;
    request.height = 1100;
    request.output = path;
    ASSERT_NO_THROW(drawChart(request));
    cairo_surface_t* image = cairo_image_surface_create_from_png(path.c_str());
    ASSERT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
    cairo_surface_flush(image);
    const unsigned char* pixels = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    const int width = cairo_image_surface_get_width(image);
    const auto colourAt = [&](int x, int y) {
      const auto* p = reinterpret_cast<const std::uint32_t*>(pixels + y * stride) + x;
      return *p & 0xFFFFFFu;
    };
    const auto near = [](unsigned a, unsigned b) {
      const auto channel = [](unsigned c, int shift) { return static_cast<int>((c >> shift) & 0xFF); };
      return std::abs(channel(a, 16) - channel(b, 16)) + std::abs(channel(a, 8) - channel(b, 8)) +
                 std::abs(channel(a, 0) - channel(b, 0)) <
             90;
    };
    const ChartFrame frame = chartFrameOf(request);
    // West (x > 0) is on the left in the inverting telescope, on the right to the naked eye.
    EXPECT_EQ(frame.xAt(5.0) < frame.xAt(0.0), view == ChartView::telescope);
    ephemeris::JupiterSystem system;
    int checked = 0;
    for (double jd = request.from + 0.3; jd < request.to - 0.3; jd += 0.37) {
      const auto sky = satelliteContactsOf(system.frameAt(jd));
      for (const int k : satelliteNumbers) {
        const auto& s = sky[k];
        bool alone = std::fabs(s.x) > 2.0 && s.occultation > 0.0 && s.eclipse > 0.0;
        for (const int other : satelliteNumbers) {
          if (other != k && std::fabs(sky[other].x - s.x) < 1.5) alone = false;
        }
        if (!alone) continue;
        const int x = static_cast<int>(std::lround(frame.xAt(s.x)));
        const int y = static_cast<int>(std::lround(frame.yAt(jd)));
        bool found = false;
        for (int dx = -2; dx <= 2 && !found; ++dx) {
          for (int dy = -1; dy <= 1 && !found; ++dy) {
            if (x + dx >= 0 && x + dx < width) found = near(colourAt(x + dx, y + dy), chartColours[k]);
          }
        }
        EXPECT_TRUE(found) << satelliteNames[k] << " at JD " << jd << ", pixel " << x << "," << y;
        ++checked;
      }
    }
    EXPECT_GT(checked, 40);
    cairo_surface_destroy(image);
  }
}

// A month given on Paris's clocks is titled with Paris's dates, not those of its first instant in UT.
TEST(Chart, TheTitleGivesTheDatesOnTheClocksOfTheChart) {
  ChartRequest request;
  request.from = astro::julianDay(1.0, 4, 2027) - 2.0 / 24.0;  // Paris midnight, summer time
  request.to = astro::julianDay(1.0, 5, 2027) - 2.0 / 24.0;
  EXPECT_EQ(chartTitleOf(request), "Jupiter's Galilean satellites, 2027-03-31 to 2027-04-30 (UT)");
  request.timeZone = TimeZone::named("Europe/Paris");
  EXPECT_EQ(chartTitleOf(request), "Jupiter's Galilean satellites, 2027-04-01 to 2027-05-01 (Europe/Paris)");
}

TEST(Chart, SvgAndPdfAreWholeFilesAndAFailedWriteLeavesNothing) {
  ChartRequest request;
  request.from = astro::julianDay(1.0, 4, 2027);
  request.to = request.from + 3.0;
  for (const char* extension : {".svg", ".pdf"}) {
    request.output = testing::ownFilePath(std::string("chart") + extension);
    ASSERT_NO_THROW(drawChart(request));
    const std::string text = readWhole(request.output);
    if (std::string(extension) == ".svg") {
      EXPECT_EQ(text.rfind("<?xml", 0), 0u);
      EXPECT_NE(text.find("</svg>"), std::string::npos);
    } else {
      EXPECT_EQ(text.rfind("%PDF-", 0), 0u);
      EXPECT_NE(text.find("%%EOF", text.size() - 8), std::string::npos);
    }
  }
  request.output = "/proc/chart.png";  // no file can be made there
  EXPECT_THROW(drawChart(request), std::runtime_error);
  EXPECT_FALSE(std::filesystem::exists("/proc/chart.png.partial"));
}

// A pdf chart on A4 or letter paper holds its whole title and key, nothing cut at the page's edge, also
// with a long zone's name in the title and the mirror's long line under it.
TEST(Chart, APageHoldsTheWholeTitleAndKey) {
  for (const Paper paper : {Paper::a4, Paper::letter}) {
    for (const char* zone : {"Europe/Paris", "America/Argentina/ComodRivadavia"}) {
      SCOPED_TRACE(zone);
      ChartRequest request;
      request.from = astro::julianDay(1.0, 4, 2027);
      request.to = request.from + 30.0;
      request.width = pageOf(paper).width;
      request.height = pageOf(paper).height;
      request.site = ephemeris::Site{48.85, 2.35, 35.0};
      request.timeZone = TimeZone::named(zone);
      request.view = ChartView::mirror;
      request.output = testing::ownFilePath("page.pdf");
      ASSERT_NO_THROW(drawChart(request));
      const std::string text = textOfPdf(request.output);
      ASSERT_NE(chartTitleOf(request).find(zone), std::string::npos);
      for (const std::string& whole :
           {chartTitleOf(request),
            std::string("as seen with a telescope with a star diagonal (north up, mirrored); precise theory"),
            std::string("dotted: behind the disk or in Jupiter's shadow"),
            std::string("black: a satellite's shadow on the disk"),
            std::string("shaded: the observer's night")})
        EXPECT_NE(text.find(whole), std::string::npos) << whole << " in: " << text.substr(text.size() - 300);
    }
  }
}

// The time axis has a tick at each hour or, where the hours lie too close to tell apart, every few (the
// month on A4, 1 point an hour, had none but the labelled noons): ticks at least 2.5 units apart and never
// fewer than one in six hours while a day is a date's height tall, labels a whole number of ticks apart.
TEST(Chart, TheTimeAxisTicksTheHoursAsCloseAsTheyCanBeTold) {
  struct Case {
    const char* what;
    int width, height;
    double days;
    int tickEveryHours, labelEveryHours;
  };
  const Case cases[] = {{"a month on A4", 595, 842, 30.0, 3, 12},
                        {"a month on letter paper", 612, 792, 30.0, 3, 0},
                        {"a month in the picture's size", 900, 1200, 30.0, 2, 12},
                        {"ten days on A4", 595, 842, 10.0, 1, 6},
                        {"a day on A4", 595, 842, 1.0, 1, 1},
                        {"a year on A4", 595, 842, 365.0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ChartRequest request;
    request.from = astro::julianDay(1.0, 4, 2027);
    request.to = request.from + c.days;
    request.width = c.width;
    request.height = c.height;
    const ChartFrame frame = chartFrameOf(request);
    const double pixelsPerHour = frame.height / (24.0 * c.days);
    const TimeAxisSpacing spacing = timeAxisSpacingOf(pixelsPerHour, frame.scale);
    EXPECT_EQ(spacing.tickEveryHours, c.tickEveryHours);
    EXPECT_EQ(spacing.labelEveryHours, c.labelEveryHours);
    if (spacing.tickEveryHours > 0) {
      EXPECT_GE(spacing.tickEveryHours * pixelsPerHour, 2.5 * frame.scale);
    }
    if (spacing.labelEveryHours > 0) {
      EXPECT_EQ(spacing.labelEveryHours % spacing.tickEveryHours, 0);
    }
    if (24.0 * pixelsPerHour >= 14.0 * frame.scale) {
      EXPECT_LE(spacing.tickEveryHours, 6) << "a few ticks a day at least";
      EXPECT_GT(spacing.tickEveryHours, 0);
    }
  }
}

// On A4 a month's title keeps within the plot's margin of the page's right edge (Paris's zone in it once
// ended 4 mm from the edge), and a range begun after a midnight has its first date at the top as well as
// in the title.
TEST(Chart, TheTitleKeepsToTheMarginsAndTheFirstDateIsAtTheTop) {
  ChartRequest request;
  request.timeZone = TimeZone::named("Europe/Paris");
  request.from = astro::julianDay(1.0 + 16.0 / 24.0, 4, 2027);  // 18:00 in Paris
  request.to = request.from + 30.0;
  request.width = pageOf(Paper::a4).width;
  request.height = pageOf(Paper::a4).height;
  request.output = ::testing::TempDir() + "/margins.png";
  ASSERT_NO_THROW(drawChart(request));
  const ChartFrame frame = chartFrameOf(request);
  const jovian::testing::Picture picture(request.output);
  ASSERT_EQ(picture.width, request.width);
  int inkInTheMargin = 0, inkOfTheTitle = 0;
  for (int y = 0; y < static_cast<int>(frame.top - 20.0 * frame.scale); ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const bool ink = jovian::testing::isDark(picture.at(x, y));
      inkOfTheTitle += ink;
      inkInTheMargin += ink && x > static_cast<int>(std::ceil(frame.left + frame.width));
    }
  }
  EXPECT_GT(inkOfTheTitle, 500);
  EXPECT_EQ(inkInTheMargin, 0);
  request.output = ::testing::TempDir() + "/margins.pdf";
  ASSERT_NO_THROW(drawChart(request));
  EXPECT_EQ(jovian::testing::occurrences(textOfPdf(request.output), "2027-04-01"), 2u)
      << "the title's and the top's";
}

}  // namespace
}  // namespace jovian::almanac

namespace jovian::almanac {
namespace {

// The chart shades the night by the same limits as the events' --visible: with none, every sample is
// night; by default only the hours with the Sun below -6 degrees and Jupiter above 5.
TEST(Chart, TheNightIsShadedByTheLimitsGiven) {
  ChartRequest request;
  request.from = astro::julianDay(1.0, 4, 2027);
  request.to = request.from + 2.0;
  request.site = ephemeris::Site{48.85, 2.35, 35.0};
  const auto nights = [&] {
    int count = 0;
    for (const auto& sample : chartSamplesOf(request)) count += sample.night;
    return count;
  };
  const int byDefault = nights();
  request.night = {-90.0, 90.0};
  const int always = nights();
  EXPECT_EQ(always, static_cast<int>(chartSamplesOf(request).size()));
  EXPECT_GT(byDefault, 0);
  EXPECT_LT(byDefault, always / 2);
}

}  // namespace
}  // namespace jovian::almanac

namespace jovian::almanac {
namespace {

// A table's instants on a zone's clocks, its rows' fields chosen, in every format: what is named, in the
// order named, the local instant with the zone's offset.
TEST(Table, TheFieldsNamedInTheOrderNamedWithTheZonesInstants) {
  const auto tableOf = [](const std::vector<std::string>& more) {
    std::vector<std::string> arguments{"jovian-almanac", "table",       "--from", "2027-04-02T08:00",
                                       "--for",          "1h",          "--step", "1h",
                                       "--time-zone",    "Europe/Paris"};
    arguments.insert(arguments.end(), more.begin(), more.end());
    const Request request = requestOf(arguments);
    return writtenEvents([&](Output& out) { writeTable(request, out); });
  };
  const std::vector<std::string> chosen{"--columns", "meridianSystemII,local,y,x,inShadow", "--satellites",
                                        "II,I"};
  auto csv = chosen;
  csv.insert(csv.end(), {"--format", "csv"});
  const auto csvLines = split(tableOf(csv), '\n');
  ASSERT_EQ(csvLines.size(), 3u);
  EXPECT_EQ(csvLines[0], "meridianSystemII,local,io_y,io_x,io_inShadow,europa_y,europa_x,europa_inShadow");
  EXPECT_EQ(split(csvLines[1], ',')[1], "2027-04-02T08:00:00+02:00") << "08:00 on Paris's clocks";
  auto json = chosen;
  json.insert(json.end(), {"--format", "json"});
  const std::string jsonText = tableOf(json);
  EXPECT_EQ(jsonText.rfind("{\"meridianSystemII\":", 0), 0u) << jsonText;
  EXPECT_NE(jsonText.find("\"local\":\"2027-04-02T09:00:00+02:00\",\"satellites\":[{\"name\":\"Io\",\"y\":"),
            std::string::npos)
      << jsonText;
  EXPECT_EQ(jsonText.find("jd"), std::string::npos);
  const auto text = split(tableOf(chosen), '\n');
  ASSERT_GE(text.size(), 4u);
  EXPECT_NE(text[0].find("times Europe/Paris"), std::string::npos) << text[0];
  const auto labels = std::find_if(text.begin(), text.end(), [](const auto& line) { return line[0] != '#'; });
  ASSERT_NE(labels, text.end());
  EXPECT_EQ(labels->find("CM II"), 2u) << *labels;
  EXPECT_NE(labels->find("local"), std::string::npos);
  EXPECT_EQ(text.back().find("2027-04-02T09:00:00+02:00"), 8u) << text.back();
  // Without --columns a zone's text table gives the local instant in place of UT's; csv keeps both.
  const auto standard = split(tableOf({}), '\n');
  EXPECT_EQ(standard.back().rfind("2027-04-02T09:00:00+02:00  ", 0), 0u) << standard.back();
  EXPECT_NE(tableOf({"--format", "csv"}).find("jd,utc,local,"), std::string::npos);
}

TEST(Table, FieldsThatCannotBeGivenAreRefusedByName) {
  struct Case {
    std::vector<std::string> more;
    const char* refusal;
  };
  const Case cases[] = {
      {{"--columns", "utc,xx"}, "--columns \"utc,xx\" names \"xx\", not a field of a table"},
      {{"--columns", "meridianSystem2"}, "did you mean meridianSystemI"},
      {{"--columns", "utc,,x"}, "names \"\""},
      {{"--columns", "local"}, "--time-zone"},
      {{"--columns", "utc,sunAltitude"}, "names \"sunAltitude\", an altitude seen from --site"},
      {{"--columns", "x,z", "--theory", "low"}, "names \"z\", which only the precise theory tells"},
      {{"--columns", "x", "--wide"}, "give one"},
      {{"--precision", "full"}, "--precision is for csv and json"},
      {{"--precision", "exact", "--format", "csv"}, "exact"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> arguments{"jovian-almanac", "table", "--from", "2027-04-02", "--for", "1h"};
    arguments.insert(arguments.end(), c.more.begin(), c.more.end());
    SCOPED_TRACE(c.more[1]);
    try {
      readCommandLine(arguments);
      ADD_FAILURE() << "taken";
    } catch (const Refusal& refusal) {
      EXPECT_NE(std::string(refusal.what()).find(c.refusal), std::string::npos) << refusal.what();
    }
  }
}

// A night runs from local noon to local noon: an event at 12:30 belongs to the night that begins that
// day, one at 11:30 to the one before, in summer and winter time alike.
TEST(LocalTime, ANightRunsFromNoonToNoonOnTheZonesClock) {
  const TimeZone paris = TimeZone::named("Europe/Paris");
  struct Case {
    double julianDay;  // UT
    const char* night;
  };
  const Case cases[] = {
      {astro::julianDay(2.0 + 10.5 / 24, 4, 2027), "night of 2027-04-02 to 2027-04-03"},   // 12:30 +02:00
      {astro::julianDay(2.0 + 9.5 / 24, 4, 2027), "night of 2027-04-01 to 2027-04-02"},    // 11:30 +02:00
      {astro::julianDay(3.0 + 1.0 / 24, 4, 2027), "night of 2027-04-02 to 2027-04-03"},    // 03:00 +02:00
      {astro::julianDay(15.0 + 11.5 / 24, 1, 2027), "night of 2027-01-15 to 2027-01-16"},  // 12:30 +01:00
      {astro::julianDay(15.0 + 10.5 / 24, 1, 2027), "night of 2027-01-14 to 2027-01-15"},  // 11:30 +01:00
  };
  for (const auto& c : cases) EXPECT_EQ(paris.at(c.julianDay).night, c.night) << isoUtc(c.julianDay);
}

// A zone's dates are counted in the almanac's one calendar (Julian before 1582-10-15, Gregorian after),
// as UT's are: in UTC the two agree to the character, and a date typed on the zone's clocks reads back.
TEST(LocalTime, AZonesDatesAreInTheCalendarOfUniversalTime) {
  const TimeZone utc = TimeZone::named("UTC");
  for (const double jd : {firstWritableJulianDay + 0.3, astro::julianDay(1.0 + 18.8 / 24, 3, 1500),
                          gregorianCalendarJulianDay - 0.25, gregorianCalendarJulianDay + 0.25,
                          astro::julianDay(2.5, 4, 2027), lastWritableJulianDay - 0.1}) {
    SCOPED_TRACE(isoUtc(jd));
    std::string expected = isoUtc(jd);
    expected.replace(expected.size() - 1, 1, "+00:00");
    EXPECT_EQ(utc.at(jd).iso, expected);
    const CivilInstant t = civilInstantOf(jd);
    EXPECT_NEAR(utc.julianDayOf(t.year, t.month, t.day, t.hour, t.minute, t.second), jd, 0.6 / 86400.0);
  }
  EXPECT_EQ(utc.at(firstWritableJulianDay + 0.25).night, "night of -0001-12-31 to 0000-01-01");
}

// The zone is looked up and checked once, when the command line is read, and that zone serves the whole
// run on every thread: a list, a view and a chart go on whatever becomes of the zone's file afterwards
// (damaged here, in a mount namespace of the test's own), instead of refusing from a worker halfway.
TEST(LocalTime, TheZoneCheckedOnceServesTheWholeRun) {
  if (::geteuid() != 0 || std::system("unshare -m true > /dev/null 2>&1") != 0)
    GTEST_SKIP() << "no mount namespaces here";
  namespace fs = std::filesystem;
  const fs::path system = "/usr/share/zoneinfo/Europe/Paris",
                 copy = fs::temp_directory_path() / ("jovian-paris-" + std::to_string(::getpid()));
  fs::copy_file(system, copy, fs::copy_options::overwrite_existing);
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto runWithTheFileDamagedAfterTheCheck = [&] {
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount(copy.c_str(), system.c_str(), nullptr, MS_BIND, nullptr) != 0)
      std::_Exit(3);
    const Request events = requestOf({"jovian-almanac", "events", "--from", "2027-01-01", "--for", "400d",
                                      "--time-zone", "Europe/Paris", "--format", "csv"});
    const Request view =
        requestOf({"jovian-almanac", "view", "--at", "2027-04-02T21:00", "--time-zone", "Europe/Paris"});
    const Request chart = requestOf({"jovian-almanac", "chart", "--from", "2027-04-02", "--for", "2d",
                                     "--time-zone", "Europe/Paris", "--output", copy.string() + ".svg"});
    std::ofstream(copy, std::ios::trunc) << "damaged";
    try {
      const std::string list = writtenEvents([&](Output& out) { writeEvents(events, out); });
      const std::string picture = writtenEvents([&](Output& out) { writeView(view, out); });
      const bool whole = std::count(list.begin(), list.end(), '\n') > 1000 &&
                         list.find("+02:00") != std::string::npos &&
                         picture.find("+02:00 Europe/Paris") != std::string::npos &&
                         chartTitleOf(chart.chart).find("(Europe/Paris)") != std::string::npos;
      std::_Exit(whole ? 0 : 4);
    } catch (const std::exception& error) {
      std::fputs(error.what(), stderr);
      std::_Exit(5);
    }
  };
  EXPECT_EXIT(runWithTheFileDamagedAfterTheCheck(), ::testing::ExitedWithCode(0), "");
  fs::remove(copy);
}

// A damaged zone file is told by what is wrong with it before the time zone library, which trusts it,
// reads it: each kind of damage done to Paris's file, none to the file as it is.
TEST(LocalTime, ADamagedZoneFileIsToldBeforeItIsRead) {
  std::ifstream file("/usr/share/zoneinfo/Europe/Paris", std::ios::binary);
  std::ostringstream read;
  read << file.rdbuf();
  const std::string paris = read.str();
  ASSERT_GT(paris.size(), 1000u) << "the tzdata package is installed";
  const auto changed = [&](std::size_t at, char to) {
    std::string bytes = paris;
    bytes[at] = to;
    return bytes;
  };
  const std::uint32_t transitions = static_cast<unsigned char>(paris[35]);  // fewer than 256 in v1
  const std::size_t firstTypeIndex = 44 + transitions * 4;
  struct Case {
    std::string bytes;
    const char* problem;  // empty: none
  };
  const Case cases[] = {
      {paris, ""},
      {"", "no TZif header"},
      {changed(0, 'X'), "no TZif header"},
      {changed(4, 'x'), "version"},
      {paris.substr(0, 1000), "shorter than its header says"},
      {paris.substr(0, 60), "shorter than its header says"},
      {changed(39, '\0'), "counts do not agree"},  // no local time type at all
      {changed(firstTypeIndex, '\xff'), "a transition names a local time type it does not have"},
  };
  for (const Case& c : cases) {
    const auto problem = zoneFileProblem(c.bytes);
    if (std::string(c.problem).empty()) {
      EXPECT_FALSE(problem) << *problem;
    } else {
      ASSERT_TRUE(problem) << c.problem;
      EXPECT_NE(problem->find(c.problem), std::string::npos) << *problem;
    }
  }
}

// Pieces worked out on several threads reach the consumer in order, never more than the window at once,
// each thread with a worker of its own; the consumer's false ends the run; a worker's exception reaches
// the caller at its piece's turn, after the earlier pieces.
TEST(InOrder, PiecesOnManyThreadsArriveInOrderWithinTheWindow) {
  for (const unsigned threads : {1u, 4u, 15u}) {
    SCOPED_TRACE(threads);
    std::atomic<int> workers = 0, inFlight = 0, mostInFlight = 0;
    std::vector<long long> seen;
    const auto makeWorker = [&] {
      ++workers;
      return std::function<void(long long, long long&)>([&](long long piece, long long& result) {
        const int now = ++inFlight;
        for (int most = mostInFlight; now > most && !mostInFlight.compare_exchange_weak(most, now);) {
        }
        std::this_thread::sleep_for(std::chrono::microseconds((piece * 7919) % 300));
        result = piece * piece;
        --inFlight;
        if (piece == 150) throw std::runtime_error("piece 150");
      });
    };
    EXPECT_THROW(runInOrder<long long>(400, threads, 6, makeWorker,
                                       [&](long long& result) {
                                         seen.push_back(result);
                                         return true;
                                       }),
                 std::runtime_error);
    ASSERT_EQ(seen.size(), 150u);
    for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i], static_cast<long long>(i * i));
    EXPECT_EQ(workers, threads == 1 ? 1 : static_cast<int>(threads));
    EXPECT_LE(mostInFlight, 6);
    seen.clear();
    runInOrder<long long>(400, threads, 6, makeWorker, [&](long long& result) {
      seen.push_back(result);
      return seen.size() < 20;
    });
    EXPECT_EQ(seen.size(), 20u);
  }
}

// A slot handed to a worker again holds nothing of the piece it held before: a worker that only adds to
// its result sees it empty each time (on two threads the window of three slots is reused every third
// piece), and its memory is kept.
TEST(InOrder, AReusedSlotHoldsNothingOfItsEarlierPiece) {
  for (const unsigned threads : {1u, 2u}) {
    SCOPED_TRACE(threads);
    const auto makeWorker = [] {
      return std::function<void(long long, std::vector<long long>&)>(
          [](long long piece, std::vector<long long>& found) { found.push_back(piece); });
    };
    long long next = 0;
    runInOrder<std::vector<long long>>(200, threads, threads + 1, makeWorker,
                                       [&](std::vector<long long>& found) {
                                         EXPECT_EQ(found, std::vector<long long>{next});
                                         ++next;
                                         return true;
                                       });
    EXPECT_EQ(next, 200);
  }
}

// A worker holds the signals sent to the process (they are for the thread that started the run, which
// holds them while it changes what their handler reads), but not the faults it may raise itself.
TEST(InOrder, WorkersLeaveTheProcessSignalsToTheCallingThread) {
  std::mutex mutex;
  std::vector<sigset_t> masks;
  const auto makeWorker = [&] {
    return std::function<void(long long, int&)>([&](long long, int&) {
      sigset_t mask;
      ::pthread_sigmask(SIG_BLOCK, nullptr, &mask);
      const std::lock_guard lock(mutex);
      masks.push_back(mask);
    });
  };
  runInOrder<int>(8, 3, 4, makeWorker, [](int&) { return true; });
  ASSERT_EQ(masks.size(), 8u);
  for (const sigset_t& mask : masks) {
    for (const int held : {SIGINT, SIGTERM, SIGQUIT, SIGHUP, SIGXFSZ, SIGPIPE})
      EXPECT_TRUE(sigismember(&mask, held));
    for (const int fault : {SIGSEGV, SIGFPE, SIGBUS}) EXPECT_FALSE(sigismember(&mask, fault));
  }
  sigset_t callers;
  ::pthread_sigmask(SIG_BLOCK, nullptr, &callers);
  EXPECT_FALSE(sigismember(&callers, SIGINT));
}

// Where the user may start no more processes (a limit on them, as in a container), no thread can be
// started: the run goes on in the calling thread, every piece in order. The limit is set in a child
// process; root is not held to it, so the child first becomes an ordinary user.
TEST(InOrder, WorkGoesOnWhenNoThreadCanBeStarted) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto runWithoutThreads = [] {
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) std::_Exit(3);
    const rlimit none{1, 1};
    if (::setrlimit(RLIMIT_NPROC, &none) != 0) std::_Exit(4);
    try {
      std::thread([] {}).join();
      std::_Exit(5);  // the limit did not hold: nothing would be shown
    } catch (const std::system_error&) {
    }
    const auto makeWorker = [] {
      return std::function<void(long long, long long&)>(
          [](long long piece, long long& result) { result = piece; });
    };
    long long next = 0;
    runInOrder<long long>(50, 4, 5, makeWorker, [&](long long& result) { return result == next++; });
    std::_Exit(next == 50 ? 0 : 6);
  };
  EXPECT_EXIT(runWithoutThreads(), ::testing::ExitedWithCode(0), "");
}

// Every size a chart may be asked for is either laid out legibly (a plot that gives the range its room,
// the title and key whole on the page) or refused with the least size that works, which then works:
// 2000x300 for a day once divided by a plot of no height (SIGFPE), and for longer ranges squashed it flat.
TEST(ChartSizes, EachIsLaidOutLegiblyOrRefusedWithTheLeastThatWorks) {
  const std::string output = testing::ownFilePath("sized.png");
  const auto drawnLegibly = [&](const Request& request) {
    const ChartRequest& chart = request.chart;
    const ChartFrame frame = chartFrameOf(chart);
    EXPECT_GE(frame.height, std::max(136.0, 1.75 * (chart.to - chart.from)));
    EXPECT_GE(frame.width, 150.0);
    ASSERT_NO_THROW(drawChart(chart));
    const jovian::testing::Picture picture(output);
    ASSERT_EQ(picture.width, chart.width);
    // Lettering cut at the page's edge would leave ink in its first or last column.
    for (int y = 0; y < static_cast<int>(frame.top); ++y) {
      EXPECT_FALSE(jovian::testing::isDark(picture.at(0, y))) << y;
      EXPECT_FALSE(jovian::testing::isDark(picture.at(picture.width - 1, y))) << y;
    }
  };
  for (const char* size : {"300x300", "2000x300", "900x700", "600x1200", "2000x1200"}) {
    for (const char* range : {"1d", "30d", "200d"}) {
      SCOPED_TRACE(std::string(size) + " " + range);
      const std::vector<std::string> arguments{
          "jovian-almanac", "chart", "--from", "2027-04-02", "--for", range, "--output", output, "--size"};
      std::vector<std::string> asked = arguments;
      asked.push_back(size);
      try {
        drawnLegibly(std::get<Request>(readCommandLine(asked, currentJulianDay())));
      } catch (const Refusal& refusal) {
        const std::string told = refusal.what();
        const auto at = told.find("(--size ");
        ASSERT_NE(at, std::string::npos) << told;
        const std::string least = told.substr(at + 8, told.find_first_of(",)", at) - at - 8);
        const auto [width, height] = readPictureSize(least);
        const auto [askedWidth, askedHeight] = readPictureSize(size);
        EXPECT_GE(width, askedWidth);
        EXPECT_GE(height, askedHeight);
        std::vector<std::string> again = arguments;
        again.push_back(least);
        drawnLegibly(requestOf(again));
      }
    }
  }
}

// --- Files written whole ------------------------------------------------------------------------

// A file that replaces another keeps its permissions (a private 0600 stays private); a new one has a new
// file's (here 0644 after a umask of 022); nothing else is left beside it, whichever way it is named
// while it is written.
TEST(ReplacingFiles, KeepTheModeOfTheFileTheyReplace) {
  namespace fs = std::filesystem;
  const mode_t umaskBefore = ::umask(022);
  char pattern[] = "/tmp/jovian-replacing-XXXXXX";
  const fs::path folder = ::mkdtemp(pattern);
  for (const auto naming :
       {ReplacingFile::Naming::unnamedWhereTheSystemCan, ReplacingFile::Naming::namedFromTheStart}) {
    for (const mode_t before : {0u, 0600u, 0640u, 0755u}) {
      SCOPED_TRACE(::testing::Message()
                   << std::oct << before
                   << (naming == ReplacingFile::Naming::namedFromTheStart ? " named" : ""));
      const fs::path target = folder / "c.png";
      fs::remove(target);
      if (before != 0) {
        std::ofstream(target) << "old";
        ::chmod(target.c_str(), before);
      }
      ReplacingFile file(target.string(), false, naming);
      ASSERT_TRUE(file.write("new", 3));
      ASSERT_TRUE(file.commit());
      struct stat status {};
      ASSERT_EQ(::stat(target.c_str(), &status), 0);
      EXPECT_EQ(status.st_mode & 07777, before != 0 ? before : 0644u);
      EXPECT_EQ(readWhole(target.string()), "new");
      EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
    }
  }
  fs::remove_all(folder);
  ::umask(umaskBefore);
}

// A synced file is on the disk before it takes the target's place, and the folder after it has (a rename
// lasts only once its folder is on the disk: a measurement said to be recorded could be lost to a power
// failure); a picture, not synced, asks for neither. Either way of naming the new file, a new target and
// one replaced.
TEST(ReplacingFiles, ASyncedFileAndThenItsFolderAreOnTheDiskOnceItIsInPlace) {
  namespace fs = std::filesystem;
  const testing::Folder folder;
  const fs::path target = fs::canonical(folder.path) / "red-spot.csv";
  int round = 0;
  for (const auto naming :
       {ReplacingFile::Naming::unnamedWhereTheSystemCan, ReplacingFile::Naming::namedFromTheStart}) {
    for (const bool synced : {true, false}) {
      SCOPED_TRACE(::testing::Message()
                   << (naming == ReplacingFile::Naming::namedFromTheStart ? "named" : "unnamed")
                   << (synced ? ", synced" : ", not synced"));
      const std::string text = "date,longitude_system_ii,source\n#" + std::to_string(++round) + "\n";
      const testing::DiskCallsSeen seen(target.string());
      ReplacingFile file(target.string(), synced, naming);
      ASSERT_TRUE(file.write(text.data(), text.size()));
      ASSERT_TRUE(file.commit());
      ASSERT_EQ(testing::readWhole(target.string()), text);
      const auto calls = seen.calls();
      const auto fileSynced =
          std::find_if(calls.begin(), calls.end(), [&](const testing::DiskCall& c) { return !c.folder; });
      const auto folderSynced = std::find_if(calls.begin(), calls.end(), [&](const testing::DiskCall& c) {
        return c.folder && c.path == target.parent_path().string();
      });
      ASSERT_EQ(fileSynced != calls.end(), synced) << "the file on the disk";
      ASSERT_EQ(folderSynced != calls.end(), synced) << "its folder on the disk";
      if (!synced) continue;
      EXPECT_NE(fileSynced->watchedHeld, text) << "the file on the disk before it takes the target's place";
      EXPECT_EQ(folderSynced->watchedHeld, text) << "its folder on the disk after";
    }
  }
}

// Until it is whole the new file has no name where the system allows it, so that not even SIGKILL can
// leave it behind; a file given up (a failed write, an exception) leaves nothing, named or not, and the
// target untouched.
TEST(ReplacingFiles, HaveNoNameUntilWholeAndLeaveNothingWhenGivenUp) {
  namespace fs = std::filesystem;
  char pattern[] = "/tmp/jovian-replacing-XXXXXX";
  const fs::path folder = ::mkdtemp(pattern), target = folder / "c.svg";
  const auto entries = [&] {
    return std::distance(fs::directory_iterator(folder), fs::directory_iterator());
  };
  const int probe = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  if (probe >= 0) {
    ::close(probe);
    ReplacingFile file(target.string());
    ASSERT_TRUE(file.write("<svg/>", 6));
    EXPECT_EQ(entries(), 0) << "a name before the file is whole";
    ASSERT_TRUE(file.commit());
    EXPECT_EQ(entries(), 1);
  }
  std::ofstream(target, std::ios::trunc) << "kept";
  for (const auto naming :
       {ReplacingFile::Naming::unnamedWhereTheSystemCan, ReplacingFile::Naming::namedFromTheStart}) {
    {
      ReplacingFile abandoned(target.string(), false, naming);
      abandoned.write("half", 4);
    }
    EXPECT_EQ(entries(), 1);
    EXPECT_EQ(readWhole(target.string()), "kept");
  }
  fs::remove_all(folder);
}

// Files put in place together are all in place, each whole, the new and the replacing alike, and no name
// of their own is left beside them; when one cannot take its place (a folder holds its name) none is left,
// those already placed removed again. So too where no child process can take the names for the run (a
// limit on processes: the run takes them itself).
TEST(ReplacingFiles, AGroupIsPutInPlaceWholeOrNotAtAll) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  namespace fs = std::filesystem;
  const auto placeGroups = [](const fs::path& folder, bool withoutChildren) {
    if (withoutChildren) {
      if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) std::_Exit(3);
      const rlimit none{1, 1};
      if (::setrlimit(RLIMIT_NPROC, &none) != 0) std::_Exit(4);
    }
    const auto group = [&](const std::vector<std::string>& names) {
      std::vector<std::unique_ptr<ReplacingFile>> files;
      std::vector<ReplacingFile*> each;
      for (const std::string& name : names) {
        files.push_back(std::make_unique<ReplacingFile>((folder / name).string()));
        if (!files.back()->write(name.data(), name.size())) std::_Exit(5);
        each.push_back(files.back().get());
      }
      return ReplacingFile::commitTogether(each);
    };
    std::ofstream(folder / "old.csv") << "old";
    if (group({"new.png", "old.csv"}) || testing::readWhole((folder / "new.png").string()) != "new.png" ||
        testing::readWhole((folder / "old.csv").string()) != "old.csv")
      std::_Exit(6);
    fs::create_directories(folder / "held.csv" / "inside");
    const auto failed = group({"first.png", "held.csv", "last.txt"});
    if (failed != std::optional<std::size_t>(1) || fs::exists(folder / "first.png") ||
        fs::exists(folder / "last.txt") || !fs::is_directory(folder / "held.csv" / "inside"))
      std::_Exit(7);
    const auto names = testing::Folder::namesIn(folder);
    std::_Exit(names == std::vector<std::string>{"held.csv", "new.png", "old.csv"} ? 0 : 8);
  };
  for (const bool withoutChildren : {false, true}) {
    SCOPED_TRACE(withoutChildren ? "without children" : "");
    char pattern[] = "/tmp/jovian-replacing-XXXXXX";
    const fs::path folder = ::mkdtemp(pattern);
    fs::permissions(folder, fs::perms::all);  // for the ordinary user the run becomes
    EXPECT_EXIT(placeGroups(folder, withoutChildren), ::testing::ExitedWithCode(0), "");
    fs::remove_all(folder);
  }
}

// A drawing that throws halfway leaves nothing behind: Cairo's context and surface are destroyed (each
// tells so as it goes), and no file of any kind is left.
TEST(ReplacingFiles, ADrawingThatThrowsReleasesCairoAndLeavesNoFile) {
  namespace fs = std::filesystem;
  char pattern[] = "/tmp/jovian-replacing-XXXXXX";
  const fs::path folder = ::mkdtemp(pattern);
  static const cairo_user_data_key_t told{};
  const auto tell = [](void* destroyed) { *static_cast<bool*>(destroyed) = true; };
  for (const char* extension : {".png", ".svg", ".pdf"}) {
    SCOPED_TRACE(extension);
    bool contextDestroyed = false, surfaceDestroyed = false;
    const auto drawThenFail = [&](cairo_t* cr, int) {
      cairo_set_user_data(cr, &told, &contextDestroyed, tell);
      cairo_surface_set_user_data(cairo_get_target(cr), &told, &surfaceDestroyed, tell);
      throw std::runtime_error("a drawing that fails");
    };
    EXPECT_THROW(
        drawIntoFile((folder / (std::string("c") + extension)).string(), 300, 200, 1, drawThenFail, "c"),
        std::runtime_error);
    EXPECT_TRUE(contextDestroyed);
    EXPECT_TRUE(surfaceDestroyed);
    EXPECT_TRUE(fs::is_empty(folder));
  }
  fs::remove_all(folder);
}

// A number that rounds to zero is written 0, whichever side of zero it was.
TEST(Numbers, NoneIsWrittenAsMinusZero) {
  struct Case {
    double value;
    int decimals;
    const char* written;
  };
  const Case cases[] = {{-0.3, 0, "  0"},    {-0.5, 0, "  0"},     {-0.6, 0, " -1"},
                        {-0.004, 2, "0.00"}, {-0.006, 2, "-0.01"}, {0.3, 0, "  0"}};
  for (const Case& c : cases) {
    std::string text;
    appendFixedWidth(text, c.value, c.decimals, 3);
    EXPECT_EQ(text, c.written) << c.value;
  }
}

// With --visible a phenomenon is in the calendar when either of its edges can be seen (a shadow transit
// that ends after dawn is still worth the evening), and left out only when neither can.
TEST(Calendar, APhenomenonIsKeptWhenEitherEdgeCanBeSeen) {
  const double day = astro::julianDay(2.0, 4, 2027);
  struct Case {
    bool startSeen, endSeen;
    bool kept;
  };
  for (const Case c : {Case{true, true, true}, Case{true, false, true}, Case{false, true, true},
                       Case{false, false, false}}) {
    const std::string text = writtenEvents([&](Output& out) {
      CalendarFile calendar(out, day, day, day + 1.0);
      EventContext start, end;
      start.selected = c.startSeen;
      end.selected = c.endSeen;
      calendar.write({day + 0.1, 1, EventKind::shadow, Edge::start}, start);
      calendar.write({day + 0.2, 1, EventKind::shadow, Edge::end}, end);
      calendar.write({day + 0.3, 0, EventKind::redSpotMeridian, Edge::passage},
                     {});  // so that one entry is there
      calendar.finish();
    });
    EXPECT_EQ(text.find("Io shadow transit") != std::string::npos, c.kept) << c.startSeen << c.endSeen;
  }
}

}  // namespace
}  // namespace jovian::almanac

namespace jovian::almanac {
namespace {

// Read back from the picture alone: the two letters above the plot (W the wider), and Callisto's curve at an
// instant when it is far to the east of Jupiter (its right ascension the larger: x < -15). In every view
// it is drawn on the side of the letter E; the naked eye and the telescope put E on opposite sides, the
// telescope and the star diagonal on the same (they differ in north and south).
TEST(Chart, EachViewDrawsAnEasternSatelliteOnTheSideLabelledEast) {
  const double from = astro::julianDay(1.0, 4, 2027);
  ephemeris::JupiterSystem system;
  double east = 0.0;  // an instant with Callisto far east
  for (double jd = from + 0.5; jd < from + 9.5 && east == 0.0; jd += 0.25) {
    if (satelliteContactsOf(system.frameAt(jd))[4].x < -15.0) east = jd;
  }
  ASSERT_NE(east, 0.0);
  std::map<ChartView, bool> eastOnTheLeft;
  for (const ChartView view : {ChartView::nakedEye, ChartView::telescope, ChartView::mirror}) {
    SCOPED_TRACE(static_cast<int>(view));
    ChartRequest request;
    request.from = from;
    request.to = from + 10.0;
    request.view = view;
    request.output = testing::ownFilePath("east.png");
    ASSERT_NO_THROW(drawChart(request));
    const jovian::testing::Picture picture(request.output);
    const ChartFrame frame = chartFrameOf(request);
    const auto letters =
        jovian::testing::lettersIn(picture, static_cast<int>(frame.top - 26 * frame.scale),
                                   static_cast<int>(frame.top - 3 * frame.scale),
                                   static_cast<int>(frame.left), static_cast<int>(frame.left + frame.width));
    ASSERT_EQ(letters.size(), 2u) << "E and W above the plot";
    const auto widthOf = [](const std::pair<int, int>& run) { return run.second - run.first; };
    const auto& eastLetter = widthOf(letters[0]) < widthOf(letters[1]) ? letters[0] : letters[1];
    const double middle = frame.left + frame.width / 2.0;
    // Callisto's colour in the row of that instant.
    const int row = static_cast<int>(std::lround(frame.yAt(east)));
    int callisto = -1;
    for (int x = static_cast<int>(frame.left); x < static_cast<int>(frame.left + frame.width) && callisto < 0;
         ++x) {
      const unsigned c = picture.at(x, row), want = chartColours[4];
      int difference = 0;
      for (const int shift : {16, 8, 0})
        difference +=
            std::abs(static_cast<int>((c >> shift) & 0xFF) - static_cast<int>((want >> shift) & 0xFF));
      if (difference < 90) callisto = x;
    }
    ASSERT_GE(callisto, 0) << "Callisto's curve in row " << row;
    EXPECT_EQ(callisto < middle, eastLetter.first < middle) << "Callisto at column " << callisto;
    eastOnTheLeft[view] = eastLetter.first < middle;
  }
  EXPECT_TRUE(eastOnTheLeft[ChartView::nakedEye]);
  EXPECT_FALSE(eastOnTheLeft[ChartView::telescope]);
  EXPECT_FALSE(eastOnTheLeft[ChartView::mirror]);
}

}  // namespace
}  // namespace jovian::almanac

namespace jovian::almanac {
namespace {

// A command line run in the process, its output gathered.
std::string outputOf(const std::vector<std::string>& arguments) {
  const auto read = readCommandLine(arguments, astro::julianDay(24.0, 12, 2026));
  const Request request = std::get<Request>(read);
  return writtenEvents([&](Output& out) { writeEvents(request, out); });
}

// Each entry of a calendar file read back by libical: its UID, summary, description, start and end.
struct Entry {
  std::string uid, summary, description;
  icaltimetype start, end;
};
std::vector<Entry> entriesOf(const std::string& text) {
  std::vector<Entry> entries;
  icalcomponent* calendar = icalparser_parse_string(text.c_str());
  EXPECT_NE(calendar, nullptr) << text.substr(0, 200);
  if (calendar == nullptr) return entries;
  for (icalcomponent* entry = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT);
       entry != nullptr; entry = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT)) {
    const char* description = icalcomponent_get_description(entry);
    entries.push_back({icalcomponent_get_uid(entry), icalcomponent_get_summary(entry),
                       description ? description : "", icalcomponent_get_dtstart(entry),
                       icalcomponent_get_dtend(entry)});
  }
  icalcomponent_free(calendar);
  return entries;
}

// A phenomenon keeps its UID when the calendar is made again from elsewhere or with the Red Spot a degree on
// (as observers update it monthly), so that importing the new file updates the old entries.
TEST(Calendar, AnEntryKeepsItsIdentityWhenTheCalendarIsMadeAgain) {
  const auto uids = [](const std::vector<std::string>& range) {
    std::vector<std::string> arguments{"jovian-almanac", "events"};
    arguments.insert(arguments.end(), range.begin(), range.end());
    arguments.insert(arguments.end(), {"--format", "ics"});
    std::set<std::string> set;
    for (const auto& e : entriesOf(outputOf(arguments))) set.insert(e.uid);
    return set;
  };
  const auto first = uids({"--from", "2027-01-10", "--for", "3d", "--red-spot", "48"});
  const auto shifted = uids({"--from", "2027-01-10T07:13:20", "--for", "3d", "--red-spot", "48"});
  const auto updated = uids({"--from", "2027-01-10", "--for", "3d", "--red-spot", "49"});
  ASSERT_GT(first.size(), 20u);
  std::vector<std::string> inBoth;
  std::set_intersection(first.begin(), first.end(), shifted.begin(), shifted.end(),
                        std::back_inserter(inBoth));
  EXPECT_GE(inBoth.size() + 4, first.size()) << "only what the shifted range leaves out may differ";
  EXPECT_EQ(first, updated) << "a degree of Red Spot longitude renames nothing";
}

// The header says which Red Spot the passages are for, what that rests on and how far it may be off; past
// 60 days from the newest measurement, how to give a newer one. A calendar's Red Spot passage says the
// same, shorter, for its own instant.
TEST(RedSpotNote, SaysTheLongitudeWhatItRestsOnAndHowFarItMayBeOff) {
  struct Case {
    std::vector<std::string> options;
    const char* header;
  };
  const Case cases[] = {
      {{"--from", "2025-09-15"},
       "# Red Spot: System II 76.0 at the start, ±1° (±2 minutes of its passages)\n"
       "#   measured 2025-08-25 (ALPO-Japan), 21 days ago, carried on at +1.5°/month\n"},
      {{"--from", "2026-12-15"},
       "# Red Spot: System II 97.9 at the start, ±4° (±7 minutes of its passages)\n"
       "#   measured 2025-08-25 (ALPO-Japan), 16 months ago, carried on at +1.5°/month\n"
       "#   a newer measurement: jovian-almanac red-spot add --at DATE --longitude LON (--red-spot LON for "
       "one "
       "run)\n"},
      {{"--from", "2018-08-01"},
       "# Red Spot: System II 291.2 at the start, ±1° (±2 minutes of its passages)\n"
       "#   between its measurements of 2018-06-01 (JUPOS) and 2018-11-01 (JUPOS)\n"},
      {{"--from", "2024-01-31"},
       "# Red Spot: System II 50.0 at the start, ±1° (±2 minutes of its passages)\n"
       "#   measured 2024-01-31 (ALPO-Japan)\n"},
      {{"--from", "1980-08-01"},
       "# Red Spot: System II 27.0 at the start, ±32° (±53 minutes of its passages)\n"
       "#   held at its first measurement here, 1990-12-01 (Sky & Telescope), 10 years later\n"},
      {{"--from", "2027-01-01", "--red-spot", "48", "--red-spot-drift", "1.5"},
       "# Red Spot: System II 48.0 (--red-spot), drifting +1.5°/month from 2027-01-01T00:00:00Z (the start: "
       "no --red-spot-epoch given)\n"},
      {{"--from", "2027-01-01", "--theory", "low"},
       "# Red Spot: System I 0, the window program's mark, not the real spot; --red-spot LON for that\n"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> arguments{"jovian-almanac", "events", "--for", "1h"};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    SCOPED_TRACE(arguments[5]);
    const Request request = requestOf(arguments);
    EXPECT_EQ(redSpotHeader(request.redSpot, request.from), c.header);
  }
  int passages = 0;
  for (const auto& e : entriesOf(outputOf(
           {"jovian-almanac", "events", "--from", "2026-12-15", "--for", "1d", "--format", "ics"}))) {
    if (e.summary.find("(RS CM)") == std::string::npos) continue;
    ++passages;
    EXPECT_NE(e.description.find("\nRed Spot: System II 9"), std::string::npos) << e.description;
    EXPECT_NE(
        e.description.find(", measured 2025-08-25 (ALPO-Japan), 16 months ago, carried on at +1.5°/month."),
        std::string::npos)
        << e.description;
  }
  EXPECT_GE(passages, 2);
}

// --- The observer's Red Spot measurements -----------------------------------------------------------

constexpr double christmas2026 = 2461399.5;  // 2026-12-25, "now" for the measurements' dates

// Adds and removals change their own line alone: the others stay as the observer wrote them (blanks,
// quotes, Windows line ends), a new one goes before the first later date (after the last one, before the
// blank lines that end the file), one of the same date is replaced in place.
TEST(RedSpotFile, AChangeTouchesItsOwnLineAloneAndKeepsTheDatesInOrder) {
  const testing::Folder folder;
  const std::string path = (folder.path / "red-spot.csv").string();
  std::ofstream(path) << "date,longitude_system_ii,source\r\n2024-01-01, 412 ,\"re-measured, carefully\"\r\n"
                         "2026-06-01,90,me\r\n\r\n";
  EXPECT_FALSE(
      addToRedSpotFile(path, {astro::julianDay(1.0, 1, 2025), 65.0, "club", true}, christmas2026, false));
  EXPECT_FALSE(
      addToRedSpotFile(path, {astro::julianDay(1.0, 12, 2026), 460.5, "", true}, christmas2026, false));
  const auto replaced = addToRedSpotFile(path, {astro::julianDay(1.0, 6, 2026), 91.0, "me, \"again\"", true},
                                         christmas2026, false);
  ASSERT_TRUE(replaced);
  EXPECT_EQ(replaced->longitude, 90.0);
  EXPECT_EQ(replaced->source, "me");
  EXPECT_EQ(testing::readWhole(path),
            "date,longitude_system_ii,source\r\n2024-01-01, 412 ,\"re-measured, "
            "carefully\"\r\n2025-01-01,65,club\r\n"
            "2026-06-01,91,\"me, \"\"again\"\"\"\r\n2026-12-01,460.5,\r\n\r\n");
  const auto read = readRedSpotFile(path, christmas2026, false);
  ASSERT_EQ(read.size(), 4u);
  EXPECT_EQ(read[0].source, "re-measured, carefully");
  EXPECT_EQ(read[0].longitude, 412.0);
  EXPECT_EQ(read[2].source, "me, \"again\"");
  EXPECT_TRUE(read[3].own);
  EXPECT_EQ(removeFromRedSpotFile(path, astro::julianDay(1.0, 1, 2024), christmas2026).longitude, 412.0);
  EXPECT_EQ(testing::readWhole(path),
            "date,longitude_system_ii,source\r\n2025-01-01,65,club\r\n2026-06-01,91,\"me, \"\"again\"\"\"\r\n"
            "2026-12-01,460.5,\r\n\r\n");
  // A first measurement makes the file, and the default file's folders (the observer's own, 0700).
  const std::string made = (folder.path / "data/jovian/red-spot.csv").string();
  addToRedSpotFile(made, {astro::julianDay(1.0, 6, 2026), 90.0, "", true}, christmas2026, true);
  EXPECT_EQ(testing::readWhole(made), "date,longitude_system_ii,source\n2026-06-01,90,\n");
  EXPECT_EQ(std::filesystem::status(folder.path / "data").permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_all);
}

// A measurement later than all goes after the last one and before every blank line that ends the file,
// however many (the observer's own spacing kept), never between two of them.
TEST(RedSpotFile, ANewLastMeasurementGoesBeforeAllTheBlankLinesAtTheEnd) {
  const testing::Folder folder;
  const std::string path = (folder.path / "red-spot.csv").string();
  const std::string header = "date,longitude_system_ii,source\n", first = "2026-06-01,90,me\n";
  for (const std::string ending : {"", "\n", "\n\n", "\n  \n\t\n", "\n\n\n\n"}) {
    SCOPED_TRACE(::testing::PrintToString(ending));
    std::ofstream(path, std::ios::trunc) << header << first << ending;
    addToRedSpotFile(path, {astro::julianDay(1.0, 12, 2026), 100.0, "club", true}, christmas2026, false);
    EXPECT_EQ(testing::readWhole(path), header + first + "2026-12-01,100,club\n" + ending);
  }
}

// Every way a line can be damaged, refused with the file and the line, by reading and by changing alike,
// the file left as it was.
TEST(RedSpotFile, ADamagedLineIsRefusedWithTheFileAndTheLine) {
  const testing::Folder folder;
  const std::string path = (folder.path / "red-spot.csv").string();
  const std::string header = "date,longitude_system_ii,source\n", good = "2026-11-01,98,me\n";
  struct Case {
    std::string text;
    const char* said;
  };
  const Case cases[] = {
      {header + good + "2026-13-01,100,x\n", "line 3: the date \"2026-13-01\" has no month 13"},
      {header + good + "01/12/2026,100,x\n", "line 3: the date \"01/12/2026\" is not a date of the form"},
      {header + good + "2026-12-01,720.5,x\n", "line 3: the longitude \"720.5\" is not a number of degrees"},
      {header + good + "2026-12-01,-1,x\n", "line 3: the longitude \"-1\""},
      {header + good + "2026-12-01,100E,x\n", "line 3: the longitude \"100E\""},
      {header + "2026-12-01,100,\"x\n" + good, "line 2 has a quoted field that does not end"},
      {header + "2026-12-01,100,\"x\"y\n", "line 2 has text after a quoted field"},
      {header + "2026-12-01,10\"0,x\n", "line 2 has a double quote in a field not in quotes"},
      {header + "2026-12-01;100;x\n", "line 2 has 1 field, not date,longitude_system_ii,source"},
      {header + "2026-12-01,100,x,y\n", "line 2 has 4 fields"},
      {header + "2026-12-27,100,x\n", "line 2: the date \"2026-12-27\" lies in the future"},
      {header + "1829-12-31,100,x\n", "line 2: the date \"1829-12-31\" is before 1830"},
      {header + good + "\n2026-11-01,101,y\n", "line 4 measures 2026-11-01 again (line 2 did)"},
      {"date;longitude;source\n" + good, "line 1 is not the header \"date,longitude_system_ii,source\""},
      {header + "2026-12-01,100,a\x1b[2Jb\n", "line 2: the source holds a control character"},
      {header + "2026-12-01,100,a\xC2\x9B"
                "2Jb\n",
       "line 2: the source holds a control character"},  // C1 CSI
      {header + "2026-12-01,100,gnp.\u202eexe\n",
       "line 2: the source holds a control character or a mark that turns"},
      {header + "2026-12-01,100,M\xfcller\n", "line 2: the source is not UTF-8 text"},  // Latin-1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.said);
    std::ofstream(path, std::ios::trunc) << c.text;
    const auto refusedWith = [&](const std::function<void()>& change) {
      try {
        change();
      } catch (const Refusal& refusal) {
        return std::string(refusal.what());
      }
      return std::string("nothing refused");
    };
    const std::string expected = inQuotes(path) + " " + c.said;
    EXPECT_EQ(refusedWith([&] { readRedSpotFile(path, christmas2026, false); }).substr(0, expected.size()),
              expected);
    EXPECT_EQ(
        refusedWith([&] {
          addToRedSpotFile(path, {astro::julianDay(2.0, 12, 2026), 1.0, "", true}, christmas2026, false);
        }).substr(0, expected.size()),
        expected);
    EXPECT_EQ(refusedWith([&] {
                removeFromRedSpotFile(path, astro::julianDay(1.0, 11, 2026), christmas2026);
              }).substr(0, expected.size()),
              expected);
    EXPECT_EQ(testing::readWhole(path), c.text);
  }
  // Blanks around a field, blank lines, a byte order mark and an empty file are no damage.
  std::ofstream(path, std::ios::trunc) << "\xEF\xBB\xBF" << header << " 2026-11-01 , 98 , me \n  \n";
  EXPECT_EQ(readRedSpotFile(path, christmas2026, false).at(0).source, "me");
  std::ofstream(path, std::ios::trunc) << "";
  EXPECT_TRUE(readRedSpotFile(path, christmas2026, false).empty());
}

// No add makes the file larger than its reader takes (a megabyte), which would leave a file that every
// command refuses, remove too: the add that would is refused, the file as it was, still read and changed.
TEST(RedSpotFile, AnAddThatWouldPassTheReadersMegabyteIsRefused) {
  const testing::Folder folder;
  const std::string path = (folder.path / "red-spot.csv").string();
  std::string text = "date,longitude_system_ii,source\n";
  const std::string source(180, 's');
  for (double day = astro::julianDay(1.0, 1, 1900); text.size() < (1 << 20) - 200; day += 1.0)
    text += isoUtc(day).substr(0, 10) + ",100," + source + "\n";
  std::ofstream(path) << text;
  const double date = astro::julianDay(1.0, 12, 2026);
  try {
    addToRedSpotFile(path, {date, 100.0, source, true}, christmas2026, false);
    ADD_FAILURE() << "an add past a megabyte was made";
  } catch (const Refusal& refusal) {
    EXPECT_EQ(
        std::string(refusal.what()),
        inQuotes(path) + " would be larger than a file of measurements can be (a megabyte); it is as it was");
  }
  EXPECT_EQ(testing::readWhole(path), text);
  EXPECT_FALSE(addToRedSpotFile(path, {date, 100.0, "", true}, christmas2026, false)) << "a short one fits";
  EXPECT_EQ(removeFromRedSpotFile(path, date, christmas2026).longitude, 100.0);
  EXPECT_EQ(testing::readWhole(path), text);
}

// The default file follows the XDG base directories: XDG_DATA_HOME where it is an absolute path, else the
// home folder's .local/share, and none where neither is absolute (a relative one would name a folder
// under wherever the run began).
TEST(RedSpotFile, TheDefaultFileFollowsTheXdgRuleAndARelativeHomeIsNone) {
  struct Case {
    const char *dataHome, *home;  // nullptr: not set
    const char* file;
  };
  const Case cases[] = {
      {"/srv/data", "/home/ann", "/srv/data/jovian/red-spot.csv"},
      {"/srv/data/", "/home/ann", "/srv/data/jovian/red-spot.csv"},
      {"/", "/home/ann", "/jovian/red-spot.csv"},
      {"data", "/home/ann", "/home/ann/.local/share/jovian/red-spot.csv"},
      {"", "/home/ann/", "/home/ann/.local/share/jovian/red-spot.csv"},
      {nullptr, "/", "/.local/share/jovian/red-spot.csv"},
      {nullptr, "home/ann", ""},
      {"data", ".", ""},
      {nullptr, "", ""},
      {nullptr, nullptr, ""},
  };
  const std::string dataHomeBefore = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
  const std::string homeBefore = std::getenv("HOME") ? std::getenv("HOME") : "";
  const auto set = [](const char* name, const char* value) {
    if (value != nullptr) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.dataHome ? c.dataHome : "(unset)") + " " + (c.home ? c.home : "(unset)"));
    set("XDG_DATA_HOME", c.dataHome);
    set("HOME", c.home);
    EXPECT_EQ(defaultRedSpotFile(), c.file);
  }
  ::setenv("XDG_DATA_HOME", dataHomeBefore.c_str(), 1);
  ::setenv("HOME", homeBefore.c_str(), 1);
}

// A file that is a folder, a link (never followed), a pipe (never waited on) or unreadable is refused by
// name; a missing one holds nothing only where it may be missing (the default file, not yet made).
TEST(RedSpotFile, WhatIsNotAPlainFileOfItsOwnIsRefused) {
  const testing::Folder folder;
  const std::filesystem::path good = folder.path / "good.csv";
  std::ofstream(good) << "date,longitude_system_ii,source\n2026-11-01,98,me\n";
  std::filesystem::create_directory(folder.path / "folder.csv");
  std::filesystem::create_symlink(good, folder.path / "link.csv");
  ASSERT_EQ(::mkfifo((folder.path / "pipe.csv").c_str(), 0600), 0);
  struct Case {
    std::string path;
    const char* said;
  };
  const Case cases[] = {
      {(folder.path / "folder.csv").string(), "is a folder"},
      {(folder.path / "link.csv").string(), "is a link"},
      {(folder.path / "pipe.csv").string(), "is not a plain file"},
      {"/dev/zero", "is not a plain file"},
      {(folder.path / "missing.csv").string(), "cannot be read: No such file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    try {
      readRedSpotFile(c.path, christmas2026, false);
      ADD_FAILURE() << "not refused";
    } catch (const Refusal& refusal) {
      EXPECT_EQ(std::string(refusal.what()).rfind(inQuotes(c.path) + " " + c.said, 0), 0u) << refusal.what();
    }
  }
  EXPECT_TRUE(readRedSpotFile((folder.path / "missing.csv").string(), christmas2026, true).empty());
  EXPECT_THROW(addToRedSpotFile((folder.path / "link.csv").string(), {christmas2026, 1.0, "", true},
                                christmas2026, false),
               Refusal);
  EXPECT_EQ(testing::readWhole(good.string()), "date,longitude_system_ii,source\n2026-11-01,98,me\n");
  if (::geteuid() != 0) {  // the superuser reads what it likes
    std::filesystem::permissions(good, std::filesystem::perms::none);
    EXPECT_THROW(readRedSpotFile(good.string(), christmas2026, false), Refusal);
  }
}

// With a site, each Red Spot passage says when it can be seen (within 50 minutes of the meridian, Jupiter
// up in a dark sky): the text on the zone's clocks to the minute, json and csv in UT, and the calendar's
// entry covers that span; one in daylight has none, its entry the whole window, said not to be seen.
TEST(RedSpotSpan, TheListsAndTheCalendarSayWhenAPassageCanBeSeen) {
  const std::vector<std::string> night{"jovian-almanac", "events",      "--from", "2027-04-05T12:00",
                                       "--for",          "1d",          "--site", "48.85,2.35,35",
                                       "--time-zone",    "Europe/Paris"};
  const auto with = [&](std::vector<std::string> more) {
    more.insert(more.begin(), night.begin(), night.end());
    return outputOf(more);
  };
  const std::string text = with({});
  EXPECT_NE(text.find("\n17:07:59  RS   CM     Jupiter  21  Sun  31\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\n03:03:43  RS   CM     Jupiter  24  Sun -33  visible 02:14-03:54\n"),
            std::string::npos)
      << text;
  const std::string json = with({"--format", "json"});
  EXPECT_NE(json.find("\"visibleFrom\":null,\"visibleTo\":null"), std::string::npos) << json;
  EXPECT_NE(json.find("\"visibleFrom\":\"2027-04-06T00:13:43Z\",\"visibleTo\":\"2027-04-06T01:53:43Z\""),
            std::string::npos)
      << json;
  EXPECT_NE(with({"--format", "csv"}).find(",2027-04-06T00:13:43Z,2027-04-06T01:53:43Z\n"),
            std::string::npos);
  std::map<std::string, Entry> passages;
  for (const auto& e : entriesOf(with({"--format", "ics"}))) {
    if (e.summary.find("(RS CM)") != std::string::npos) passages.emplace(e.uid, e);
  }
  int seen = 0, unseen = 0;
  for (const auto& [uid, e] : passages) {
    const long long minutes = (icaltime_as_timet(e.end) - icaltime_as_timet(e.start)) / 60;
    if (e.description.find("Not seen from the site") != std::string::npos) {
      ++unseen;
      EXPECT_EQ(minutes, 100);
      continue;
    }
    ++seen;
    EXPECT_NE(e.description.find("Seen from the site all through this entry"), std::string::npos);
    if (e.start.hour == 0 && e.start.day == 6) {
      EXPECT_EQ(e.start.minute, 13);
      EXPECT_EQ(e.start.second, 43);
      EXPECT_EQ(minutes, 100);
    }
  }
  EXPECT_GT(seen, 0);
  EXPECT_GT(unseen, 0);
}

// Phenomena cut by either end of the range are in the calendar whole; times are given on the zone's
// clocks as well as in UT.
TEST(Calendar, HoldsPhenomenaTheRangeCutsWholeWithTheZonesTimes) {
  const auto entries =
      entriesOf(outputOf({"jovian-almanac", "events", "--from", "2026-12-26T00:00Z", "--to",
                          "2026-12-26T02:30Z", "--format", "ics", "--time-zone", "Europe/Paris"}));
  std::set<std::string> summaries;
  for (const auto& e : entries) summaries.insert(e.summary);
  for (const char* expected :
       {"Europa shadow transit (II Sh)", "Io shadow transit (I Sh)", "Io transit (I Tr)"})
    EXPECT_EQ(summaries.count(expected), 1u) << expected;
  for (const auto& e : entries) {
    EXPECT_NE(e.description.find("+01:00"), std::string::npos) << e.description;
    EXPECT_NE(e.description.find("Z)"), std::string::npos) << "and in UT: " << e.description;
  }
}

TEST(Calendar, ARangeWithNoPhenomenonIsRefused) {
  EXPECT_THROW(outputOf({"jovian-almanac", "events", "--from", "2027-04-02T00:00", "--for", "1m", "--format",
                         "ics", "--site", "48.85,2.35", "--visible"}),
               Refusal);
}

// A --visible list with nothing in it says why: no dark sky at all (midsummer at 78 degrees north), or
// Jupiter below the limit whenever it is dark (Paris at Jupiter's conjunction with the Sun); a calendar,
// which cannot be empty, is refused with the reason.
TEST(Events, AVisibleListWithNothingInItSaysWhy) {
  struct Case {
    const char* from;
    const char* site;
    const char* why;
  };
  const Case cases[] = {
      {"2027-06-20", "78.2,15.6",
       "there is no dark sky at the site in the range: the Sun is never as low as -6"},
      {"2026-07-29T12:00", "48.85,2.35", "Jupiter is never as high as 5 degrees while the sky is dark"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.site);
    const std::vector<std::string> list{"jovian-almanac", "events", "--from",   c.from, "--for", "2d",
                                        "--site",         c.site,   "--visible"};
    const std::string text = outputOf(list);
    EXPECT_NE(text.find(std::string("\n# ") + c.why), std::string::npos) << text;
    auto calendar = list;
    calendar.insert(calendar.end(), {"--format", "ics"});
    try {
      outputOf(calendar);
      ADD_FAILURE() << "an empty calendar was written";
    } catch (const Refusal& refusal) {
      EXPECT_NE(std::string(refusal.what()).find(c.why), std::string::npos) << refusal.what();
    }
  }
  const std::string seen = outputOf({"jovian-almanac", "events", "--from", "2027-04-05T12:00", "--for", "1d",
                                     "--site", "48.85,2.35", "--visible"});
  for (const char* why : {"never as", "nothing in the range"})
    EXPECT_EQ(seen.find(why), std::string::npos) << "a list with something in it says nothing more";
}

}  // namespace
}  // namespace jovian::almanac

namespace jovian::almanac {
namespace {

// With a zone, an instant without an offset is on its clocks, and today and tonight are its own.
TEST(Instants, WithAZoneAreOnItsClocks) {
  const TimeZone sydney = TimeZone::named("Australia/Sydney");             // +11:00 in January
  const double now = astro::julianDay(24.0 + 11.95 / 24, 12, 2026);        // 22:57 in Sydney
  const double morning = astro::julianDay(24.0 + 20.0 / 24, 12, 2026);     // 07:00 in Sydney the next day
  const double beforeDawn = astro::julianDay(24.0 + 18.5 / 24, 12, 2026);  // 05:30 in Sydney
  struct Case {
    const char* text;
    double now;
    double jd;
  };
  const Case cases[] = {
      {"2027-01-01", now, astro::julianDay(31.0 + 13.0 / 24, 12, 2026)},
      {"2027-01-01T21:30", now, astro::julianDay(1.0 + 10.5 / 24, 1, 2027)},
      {"2027-01-01T21:30Z", now, astro::julianDay(1.0 + 21.5 / 24, 1, 2027)},  // an offset still counts
      {"today", now, astro::julianDay(23.0 + 13.0 / 24, 12, 2026)},
      {"21:30", now, astro::julianDay(24.0 + 10.5 / 24, 12, 2026)},   // today on Sydney's clocks
      {"tonight", now, astro::julianDay(24.0 + 1.0 / 24, 12, 2026)},  // this noon, begun
      {"tonight", beforeDawn,
       astro::julianDay(24.0 + 1.0 / 24, 12, 2026)},  // before 06:00: the night in progress
      {"tonight", morning, astro::julianDay(25.0 + 1.0 / 24, 12, 2026)},  // the morning come: the next
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(isoUtc(c.now));
    EXPECT_NEAR(readInstant("--from", c.text, InstantContext(c.now, &sydney)), c.jd, 1e-9) << c.text;
  }
  // With a site the morning comes with the Sun (PyEphem: its centre rises in Sydney at 05:44 on
  // 2026-12-25 and at 07:01 on 2027-06-21), without one at 06:00.
  struct AtSite {
    bool site;
    double now;
    double jd;
  };
  const double december25Noon = astro::julianDay(25.0 + 1.0 / 24, 12, 2026);
  const double june20Noon = astro::julianDay(20.0 + 2.0 / 24, 6, 2027);
  const AtSite atSites[] = {
      {true, astro::julianDay(24.0 + 18.5 / 24, 12, 2026), december25Noon - 1.0},    // 05:30, before sunrise
      {true, astro::julianDay(24.0 + 18.84 / 24, 12, 2026), december25Noon},         // 05:50, the Sun up
      {false, astro::julianDay(24.0 + 18.84 / 24, 12, 2026), december25Noon - 1.0},  // 05:50, before 06:00
      {true, astro::julianDay(20.0 + 20.5 / 24, 6, 2027), june20Noon},               // 06:30, before sunrise
      {false, astro::julianDay(20.0 + 20.5 / 24, 6, 2027), june20Noon + 1.0},        // 06:30, after 06:00
  };
  // Just after a day of 23 hours (summer time began in Paris on 2027-03-28), at 00:30 on the 29th: the
  // night begun at noon on the 28th, not a day earlier (the day before is counted on the clocks).
  const TimeZone paris = TimeZone::named("Europe/Paris");
  EXPECT_NEAR(
      readInstant("--from", "tonight", InstantContext(astro::julianDay(28.0 + 22.5 / 24, 3, 2027), &paris)),
      astro::julianDay(28.0 + 10.0 / 24, 3, 2027), 1e-9);
  for (const auto& c : atSites) {
    SCOPED_TRACE(isoUtc(c.now) + (c.site ? " at the site" : " without a site"));
    std::vector<std::string> arguments{"jovian-almanac", "events",      "--from",
                                       "tonight",        "--time-zone", "Australia/Sydney"};
    if (c.site) arguments.insert(arguments.end(), {"--site", "-33.87,151.21"});
    EXPECT_NEAR(requestOf(arguments, c.now).from, c.jd, 1e-9);
  }
  const Request night =
      requestOf({"jovian-almanac", "events", "--from", "tonight", "--time-zone", "Australia/Sydney"}, now);
  EXPECT_NEAR(night.from, astro::julianDay(24.0 + 1.0 / 24, 12, 2026), 1e-9);
  EXPECT_NEAR(night.to, astro::julianDay(25.0 + 1.0 / 24, 12, 2026), 1e-9) << "to the next noon";
}

// A time the zone's clocks skip is refused with the change, named by the option it was given to; of one
// they show twice the first is taken and a note says so; a date alone whose midnight is skipped begins
// where the clocks go on.
TEST(Instants, ATimeTheClocksSkipIsRefusedAndOneTheyShowTwiceIsSaid) {
  const auto refusalOf = [](const std::vector<std::string>& arguments) -> std::string {
    try {
      readCommandLine(arguments, astro::julianDay(1.0, 1, 2027));
    } catch (const Refusal& refusal) {
      return refusal.what();
    }
    return "";
  };
  struct Refused {
    std::vector<std::string> arguments;
    const char* refusal;
  };
  const Refused refused[] = {
      {{"jovian-almanac", "view", "--at", "2027-03-28T02:30", "--time-zone", "Europe/Paris"},
       "--at \"2027-03-28T02:30\" is not a time on the clocks of Europe/Paris: the clocks skip from 02:00 to "
       "03:00 that night"},
      {{"jovian-almanac", "chart", "--from", "2027-03-28T02:10", "--to", "2027-03-28T02:50", "--output",
        "c.svg", "--time-zone", "Europe/Paris"},
       "--from \"2027-03-28T02:10\" is not a time on the clocks of Europe/Paris: the clocks skip"},
      {{"jovian-almanac", "events", "--from", "2027-03-28T01:00", "--to", "2027-03-28T02:59:59",
        "--time-zone", "Europe/Paris"},
       "--to \"2027-03-28T02:59:59\" is not a time"},
      // Samoa passed over a whole day to the other side of the date line.
      {{"jovian-almanac", "events", "--from", "2011-12-30", "--for", "1d", "--time-zone", "Pacific/Apia"},
       "--from \"2011-12-30\" is not a date on the clocks of Pacific/Apia: the clocks skip from "
       "2011-12-30T00:00 to 2011-12-31T00:00"},
  };
  for (const auto& c : refused)
    EXPECT_EQ(refusalOf(c.arguments).substr(0, std::strlen(c.refusal)), c.refusal);

  const Request autumn =
      requestOf({"jovian-almanac", "view", "--at", "2027-10-31T02:30", "--time-zone", "Europe/Paris"});
  EXPECT_NEAR(autumn.from, astro::julianDay(31.0 + 0.5 / 24, 10, 2027), 1e-9) << "02:30 +02:00, the first";
  ASSERT_EQ(autumn.notes.size(), 1u);
  EXPECT_NE(autumn.notes[0].find("--at \"2027-10-31T02:30\" is shown twice by the clocks of Europe/Paris "
                                 "that night: taken as the first, \"2027-10-31T02:30+02:00\" (the second "
                                 "is \"2027-10-31T02:30+01:00\")"),
            std::string::npos)
      << autumn.notes[0];
  const Request second =
      requestOf({"jovian-almanac", "view", "--at", "2027-10-31T02:30+01:00", "--time-zone", "Europe/Paris"});
  EXPECT_NEAR(second.from, astro::julianDay(31.0 + 1.5 / 24, 10, 2027), 1e-9);
  EXPECT_TRUE(second.notes.empty()) << "the offset says which";
  // Cuba's summer time begins at midnight: that day begins at 01:00.
  const Request havana = requestOf(
      {"jovian-almanac", "events", "--from", "2027-03-14", "--for", "1d", "--time-zone", "America/Havana"});
  EXPECT_NEAR(havana.from, astro::julianDay(14.0 + 5.0 / 24, 3, 2027), 1e-9);
}

// The zone's clock and the offset printed beside it agree with UT to the second, also where the offset
// has seconds (the mean solar times zones kept before standard time), and what is printed reads back.
TEST(LocalTime, TheClockAgreesWithTheOffsetPrintedToItsSecond) {
  struct Case {
    const char* zone;
    double jd;
    const char* iso;  // empty: only read back
  };
  const Case cases[] = {
      {"Europe/Paris", astro::julianDay(1.0 + (39 * 60 + 54) / 86400.0, 1, 1890),
       "1890-01-01T00:49:15+00:09:21"},
      {"Europe/Paris", astro::julianDay(2.75, 4, 2027), "2027-04-02T20:00:00+02:00"},
      {"America/Sitka", astro::julianDay(1.3, 6, 1850), ""},
      {"Asia/Kolkata", astro::julianDay(1.3, 6, 1850), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.zone) + " " + isoUtc(c.jd));
    const TimeZone zone = TimeZone::named(c.zone);
    const LocalTime local = zone.at(c.jd);
    if (*c.iso != '\0') {
      EXPECT_EQ(local.iso, c.iso);
    }
    EXPECT_NEAR(readInstant("--from", local.iso, InstantContext(c.jd)), c.jd, 0.5 / 86400.0) << local.iso;
    EXPECT_NEAR(readInstant("--from", local.iso.substr(0, 19), InstantContext(c.jd, &zone)), c.jd,
                0.5 / 86400.0)
        << local.iso;
  }
}

// Where the zone's clocks change in the range, the list says so on a line of its own; a time in the hour
// the clocks show twice carries its offset.
TEST(Events, TheListSaysWhereTheZonesClocksChange) {
  const std::string spring = outputOf({"jovian-almanac", "events", "--from", "2027-03-27T12:00", "--for",
                                       "1d", "--time-zone", "Europe/Paris"});
  EXPECT_NE(spring.find("(the clocks change from +01:00 to +02:00 at 2027-03-28T03:00:00+02:00)"),
            std::string::npos)
      << spring;
  const std::string autumn = outputOf({"jovian-almanac", "events", "--from", "2027-10-30T12:00", "--for",
                                       "1d", "--time-zone", "Europe/Paris"});
  EXPECT_NE(autumn.find("(the clocks change from +02:00 to +01:00 at 2027-10-31T02:00:00+01:00)"),
            std::string::npos)
      << autumn;
  EXPECT_NE(autumn.find("02:28:53+02:00  I    Oc  R"), std::string::npos) << "the first 02:29 of that night";
}

}  // namespace
}  // namespace jovian::almanac

#include "almanac/plan/plan_command.hpp"
#include "almanac/plan/plan_writers.hpp"

namespace jovian::almanac {
namespace {

// --- The night's plan ---------------------------------------------------------------------------------

using jovian::testing::linesOf;

// A capture is named by its middle in UT to the nearest tenth of a minute (6 s), the carry taken into the
// minute, the hour, the day and the year.
TEST(CaptureStem, IsTheMiddleInUniversalTimeToATenthOfAMinute) {
  struct Case {
    const char* utc;
    const char* stem;
  };
  const Case cases[] = {
      {"2026-01-10T18:20:18", "2026-01-10-1820_3"}, {"2026-01-10T18:20:20", "2026-01-10-1820_3"},
      {"2026-01-10T18:20:21", "2026-01-10-1820_4"},  // 3.5 tenths: up
      {"2026-01-10T18:20:02", "2026-01-10-1820_0"}, {"2026-01-10T18:20:57", "2026-01-10-1821_0"},
      {"2026-01-10T09:59:58", "2026-01-10-1000_0"}, {"2026-02-28T23:59:58", "2026-03-01-0000_0"},
      {"2026-12-31T23:59:57", "2027-01-01-0000_0"}, {"2026-12-31T23:59:56", "2026-12-31-2359_9"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(captureStem(readInstant("--at", c.utc, InstantContext(0.0))), c.stem) << c.utc;
  }
}

std::vector<std::string> eveningsOf(const std::vector<std::string>& range) {
  std::vector<std::string> arguments{"jovian-almanac", "plan", "--site", "48.85,2.35"};
  arguments.insert(arguments.end(), range.begin(), range.end());
  const Request request = requestOf(arguments, readInstant("--at", "2026-10-20T22:00", InstantContext(0.0)));
  std::vector<std::string> evenings;
  for (const NightSpan& night : nightsOf(request)) evenings.push_back(isoUtc(night.from));
  return evenings;
}

// A range plans the nights whose midnights it holds; one that holds none, the night it falls in; --from
// alone one night. Nights begin at the zone's noon, or the site's mean solar noon (11:50:36 UT at Paris).
TEST(Plan, TheNightsOfARangeAreThoseWhoseMidnightsItHolds) {
  struct Case {
    std::vector<std::string> range;
    std::vector<std::string> starts;
  };
  const Case cases[] = {
      {{"--from", "2026-10-20", "--for", "2d"}, {"2026-10-20T11:50:36Z", "2026-10-21T11:50:36Z"}},
      {{"--from", "2026-10-20", "--for", "2d", "--time-zone", "Europe/Paris"},
       {"2026-10-20T10:00:00Z", "2026-10-21T10:00:00Z"}},
      {{"--from", "tonight", "--time-zone", "Europe/Paris"}, {"2026-10-20T10:00:00Z"}},
      {{"--from", "2026-10-20T20:00", "--for", "3h"}, {"2026-10-20T11:50:36Z"}},
      {{"--from", "2026-10-21T03:00", "--for", "1h"}, {"2026-10-20T11:50:36Z"}},
      {{"--from", "now", "--for", "1d"}, {"2026-10-20T11:50:36Z"}},
      {{"--from", "2026-10-24", "--for", "2d", "--time-zone", "Europe/Paris"},
       {"2026-10-24T10:00:00Z"}},  // 48 hours: the clocks went back, the second midnight is an hour on
      {{"--from", "2026-10-24", "--to", "2026-10-26", "--time-zone", "Europe/Paris"},
       {"2026-10-24T10:00:00Z", "2026-10-25T11:00:00Z"}},
      // --from alone: a date's night is that of its evening (it was refused, wanting --to or --for), an
      // instant's the one it falls in; across the clocks' change too (a day of 25 hours).
      {{"--from", "2026-10-20"}, {"2026-10-20T11:50:36Z"}},
      {{"--from", "today"}, {"2026-10-20T11:50:36Z"}},
      {{"--from", "2026-10-21T03:00"}, {"2026-10-20T11:50:36Z"}},
      {{"--from", "2026-10-20T22:00"}, {"2026-10-20T11:50:36Z"}},
      {{"--from", "2026-10-25", "--time-zone", "Europe/Paris"}, {"2026-10-25T11:00:00Z"}},
      {{"--from", "2026-10-24", "--time-zone", "Europe/Paris"}, {"2026-10-24T10:00:00Z"}},
  };
  for (const auto& c : cases) {
    std::string typed;
    for (const auto& a : c.range) typed += a + " ";
    EXPECT_EQ(eveningsOf(c.range), c.starts) << typed;
  }
}

// Optics that no camera has, slots too short to capture and options that need others are refused with
// what is expected; a polar day is not refused.
TEST(Plan, ImpossibleOpticsAndSlotsAreRefusedWithTheUnitExpected) {
  struct Case {
    std::vector<std::string> options;
    const char* told;
  };
  const Case cases[] = {
      {{"--focal", "0", "--pixel", "2.9"}, "--focal \"0\" is not an effective focal length in millimetres"},
      {{"--focal", "1e9", "--pixel", "2.9"},
       "--focal \"1e9\" is not an effective focal length in millimetres"},
      {{"--focal", "4000", "--pixel", "0.1"}, "--pixel \"0.1\" is not a camera's pixel in micrometres"},
      {{"--focal", "4000", "--pixel", "1e9"}, "--pixel \"1e9\" is not a camera's pixel in micrometres"},
      {{"--focal", "4000", "--pixel", "2.9um"}, "in micrometres: give it in micrometres"},
      {{"--focal", "4000", "--pixel", "2.9", "--aperture", "0"},
       "--aperture \"0\" is not an aperture in millimetres"},
      {{"--focal", "4000", "--pixel", "2.9", "--aperture", "1e9"}, "millimetres, from 10 to 20000"},
      {{"--focal", "4000"}, "--focal and --pixel go together"},
      {{"--aperture", "203"}, "--focal and --pixel go together"},
      {{"--every", "5s"}, "--every \"5s\" is shorter than 10 seconds"},
      {{"--every", "0.1"}, "--every \"0.1\" is shorter than 10 seconds"},
      {{"--every", "0"}, "--every \"0\" is not a positive number of minutes"},
      {{"--every", "ten"}, "--every \"ten\" is not a number of minutes"},
      {{"--every", "2d"}, "longer than a night"},
      {{"--min-altitude", "95"}, "degrees from -90 to 90"},
      {{"--format", "ics", "--to", "3001-01-01", "--theory", "low"}, "1582-10-16 to 3000-12-31"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> arguments{"jovian-almanac", "plan",   "--from",
                                       "2026-10-20",     "--site", "48.85,2.35"};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    if (std::find(arguments.begin(), arguments.end(), "--to") == arguments.end())
      arguments.insert(arguments.end(), {"--for", "1d"});
    try {
      readCommandLine(arguments, 2461334.0);
      ADD_FAILURE() << c.told << ": accepted";
    } catch (const Refusal& refusal) {
      EXPECT_NE(std::string(refusal.what()).find(c.told), std::string::npos) << refusal.what();
    }
  }
  const Request ten = requestOf({"jovian-almanac", "plan", "--from", "2026-10-20", "--for", "1d", "--site",
                                 "48.85,2.35", "--every", "10s"});
  EXPECT_NEAR(ten.slotDays.value_or(0.0) * 86400.0, 10.0, 1e-9) << "ten seconds will do";
  const Request minutes = requestOf({"jovian-almanac", "plan", "--from", "2026-10-20", "--for", "1d",
                                     "--site", "48.85,2.35", "--every", "2.5"});
  EXPECT_NEAR(minutes.slotDays.value_or(0.0) * 1440.0, 2.5, 1e-9) << "a number is minutes";
}

std::string planOf(const std::vector<std::string>& options) {
  std::vector<std::string> arguments{"jovian-almanac", "plan", "--site", "48.85,2.35,35"};
  arguments.insert(arguments.end(), options.begin(), options.end());
  const Request request = requestOf(arguments, 2461334.0);
  return writtenEvents([&](Output& out) { writePlan(request, out); });
}

// The capture's length and a pixel's angle keep two figures: a long focal length on a small pixel allows
// 0.27 s, which was printed "capture 0 s", and its pixel of 0.001" "0.00"; a common camera's stay whole
// seconds and hundredths of an arcsecond.
TEST(Plan, AShortCaptureKeepsTwoFigures) {
  struct Case {
    const char* focal;
    const char* pixel;
    const char* line;
  };
  const Case cases[] = {{"100000", "0.5", "  capture 0.27 s at most (0.0010\" a pixel)"},
                        {"4000", "2.9", "  capture 39 s at most (0.15\" a pixel)"},
                        {"20000", "2.9", "  capture 7.8 s at most (0.030\" a pixel)"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.focal);
    const std::string plan = planOf(
        {"--from", "2027-01-08", "--focal", c.focal, "--pixel", c.pixel, "--time-zone", "Europe/Paris"});
    bool found = false;
    for (const std::string& line : linesOf(plan)) found = found || line == c.line;
    EXPECT_TRUE(found) << plan;
  }
  struct Figures {
    double value;
    int figures, decimals;
    const char* text;
  };
  for (const Figures& f :
       {Figures{0.26914, 2, 0, "0.27"}, Figures{39.4, 2, 0, "39"}, Figures{3.44, 2, 0, "3.4"},
        Figures{0.00103, 2, 2, "0.0010"}, Figures{0.153, 2, 2, "0.15"}, Figures{0.0, 2, 1, "0.0"},
        Figures{-0.0004, 2, 0, "-0.00040"}, Figures{1e-30, 2, 0, "0.000000000"}})
    EXPECT_EQ(significantText(f.value, f.figures, f.decimals), f.text) << f.value;
}

// A site's longitude counted east to 360 is the same place as the one west of Greenwich, in every
// command: taken as -180 to 180, its nights begun at the same noon and named by the same dates.
TEST(Plan, ASiteCountedEastTo360IsThePlaceWestOfGreenwich) {
  struct Case {
    const char *typed, *west;
    double longitude;
  };
  const Case cases[] = {{"19.8,204.5", "19.8,-155.5", -155.5},
                        {"0,360", "0,0", 0.0},
                        {"-33.9,-341.5", "-33.9,18.5", 18.5},
                        {"40,180", "40,180", 180.0},
                        {"40,-180", "40,-180", -180.0}};
  const std::vector<std::string> range{"--from", "2027-03-01", "--to", "2027-03-03"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    for (const char* command : {"events", "highlights", "plan", "view", "chart"}) {
      std::vector<std::string> arguments{"jovian-almanac", command, "--site", c.typed};
      if (std::string(command) == "view") {
        arguments.insert(arguments.end(), {"--at", "2027-03-01"});
      } else {
        arguments.insert(arguments.end(), range.begin(), range.end());
      }
      if (std::string(command) == "chart") arguments.insert(arguments.end(), {"--output", "c.svg"});
      const Request request = requestOf(arguments, 2461334.0);
      const auto site = std::string(command) == "chart"  ? request.chart.site
                        : std::string(command) == "view" ? request.view.site
                                                         : request.site;
      ASSERT_TRUE(site) << command;
      EXPECT_EQ(site->longitude, c.longitude) << command;
    }
    const auto plan = [&](const char* site) {
      std::vector<std::string> arguments{"jovian-almanac", "plan", "--site", site};
      arguments.insert(arguments.end(), range.begin(), range.end());
      const Request request = requestOf(arguments, 2461334.0);
      return writtenEvents([&](Output& out) { writePlan(request, out); });
    };
    EXPECT_EQ(plan(c.typed), plan(c.west));
  }
}

// In the hour the clocks show twice (Paris, 27 October 2024, 03:00 back to 02:00) a plan's times carry
// their offsets, as the event lists give them, so that its slots read 02:00+02:00, 02:30+02:00,
// 02:00+01:00, 02:30+01:00; the others are written as ever.
TEST(Plan, TimesInTheHourTheClocksShowTwiceCarryTheirOffsets) {
  const std::string text =
      planOf({"--from", "2024-10-26T12:00", "--for", "1d", "--time-zone", "Europe/Paris", "--every", "30"});
  for (const char* slot : {"\n    01:30  2024-10-26-2345_0", "\n    02:00+02:00  2024-10-27-0015_0",
                           "\n    02:30+02:00  2024-10-27-0045_0", "\n    02:00+01:00  2024-10-27-0115_0",
                           "\n    02:30+01:00  2024-10-27-0145_0", "\n    03:00  2024-10-27-0215_0"})
    EXPECT_NE(text.find(slot), std::string::npos) << slot << "\n" << text;
  EXPECT_NE(text.find(" 02:44+02:00 III Sh E,"), std::string::npos) << "a phenomenon in that hour too";
}

// Every csv row has the header's columns, a night with a window, one without and each slot's row alike;
// json has every field of a night in each object, null where it does not apply.
TEST(Plan, CsvRowsHaveEveryColumnAndJsonObjectsEveryField) {
  const std::vector<std::string> range{"--from", "2026-07-24T12:00", "--to", "2026-07-25T12:00"};
  const std::vector<std::string> windowed{
      "--from", "2026-04-15T12:00", "--for", "1d",      "--focal", "4000", "--pixel",
      "2.9",    "--aperture",       "203",   "--every", "20"};
  for (const auto& options : {range, windowed}) {
    std::vector<std::string> csv = options;
    csv.insert(csv.end(), {"--format", "csv"});
    const auto lines = linesOf(planOf(csv));
    ASSERT_GE(lines.size(), 2u);
    const auto columns = std::count(lines[0].begin(), lines[0].end(), ',');
    for (const auto& line : lines) EXPECT_EQ(std::count(line.begin(), line.end(), ','), columns) << line;
  }
  const auto none = linesOf(planOf({"--from", "2026-07-25T12:00", "--for", "1d", "--format", "json"}));
  ASSERT_EQ(none.size(), 1u);
  EXPECT_NE(none[0].find("\"start\":null"), std::string::npos) << none[0];
  EXPECT_NE(none[0].find("\"noWindow\":\"jupiterTooLow\""), std::string::npos) << none[0];
  std::vector<std::string> json = windowed;
  json.insert(json.end(), {"--format", "json", "--time-zone", "Europe/Paris"});
  const auto nights = linesOf(planOf(json));
  ASSERT_EQ(nights.size(), 1u);
  for (const char* field : {"\"night\":\"2026-04-15\"",
                            "\"start\":\"2026-04-15T19:56:29Z\"",
                            "\"startLocal\":\"2026-04-15T21:56:29+02:00\"",
                            "\"end\":",
                            "\"best\":",
                            "\"noWindow\":null",
                            "\"bestAltitude\":",
                            "\"diameterArcsec\":37.1",
                            "\"polarDiameterArcsec\":",
                            "\"magnitude\":-2.1",
                            "\"phaseAngle\":",
                            "\"satelliteMagnitudes\":{\"io\":",
                            "\"callisto\":",
                            "\"meridianSystemIStart\":",
                            "\"meridianSystemIEnd\":",
                            "\"meridianSystemIIStart\":",
                            "\"meridianSystemIIEnd\":",
                            "\"systemIITurned\":",
                            "\"pixelArcsec\":",
                            "\"captureSeconds\":45.8",
                            "\"resolutionArcsec\":0.68",
                            "\"samplingRatio\":4.5",
                            "\"phenomena\":[{\"jd\":",
                            "\"local\":\"2026-04-16T00:03:44+02:00\"",
                            "\"hiddenBy\":\"occultation\"",
                            "\"highlights\":[",
                            "\"slots\":[{\"start\":\"2026-04-15T20:00:00Z\",\"middle\":\"2026-04-15T20:00:"
                            "23Z\",\"stem\":\"2026-04-15-2000_4\"",
                            "\"meridianSystemIII\":"})
    EXPECT_NE(nights[0].find(field), std::string::npos) << field;
}

// The calendar: an entry a night with a window, from its start to its end, its slots and phenomena in the
// description; a night without one has none, and a range with no window at all is refused.
TEST(Plan, TheCalendarHasAnEntryForEachWindow) {
  const auto entries = entriesOf(planOf({"--from", "2026-04-15", "--for", "2d", "--every", "30", "--format",
                                         "ics", "--time-zone", "Europe/Paris"}));
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].uid, "jovian-plan-2026-04-15-48.85_2.35@jovian-almanac");
  EXPECT_EQ(std::string(icaltime_as_ical_string(entries[0].start)), "20260415T195629Z");
  EXPECT_EQ(std::string(icaltime_as_ical_string(entries[0].end)), "20260415T230917Z");
  EXPECT_NE(entries[0].description.find("22:00  2026-04-15-2015_0"), std::string::npos)
      << entries[0].description;
  EXPECT_NE(entries[0].description.find("II Ec D (hidden behind the disk)"), std::string::npos);
  EXPECT_NE(entries[0].summary.find("21:56"), std::string::npos)
      << "on the zone's clocks: " << entries[0].summary;
  EXPECT_THROW(planOf({"--from", "2026-07-25T12:00", "--for", "1d", "--format", "ics"}), Refusal);
}

}  // namespace
}  // namespace jovian::almanac
