#include "almanac/time/local_time.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "almanac/files/zone_file_check.hpp"
#include "almanac/messages/refusal.hpp"
#include "almanac/messages/spelling.hpp"
#include "almanac/time/clock.hpp"
#include "almanac/time/iso_time.hpp"
#include "almanac/zones/zone_database.hpp"
#include "astro/calendar.hpp"

namespace jovian::almanac {

namespace {

std::string twoDigits(long value) {
  return std::string(1, static_cast<char>('0' + value / 10)) + static_cast<char>('0' + value % 10);
}

// The database's zones whose name is near the one typed: its city alone (Sydney for Australia/Sydney) or
// the whole name mistyped.
std::vector<std::string> zonesNamedLike(const std::string& typed) {
  std::vector<std::string> names, cities;
  const char* all = jovian_zone_names();
  for (const char* at = all; at != nullptr && *at != '\0';) {
    const char* end = at;
    while (*end != '\n' && *end != '\0') ++end;
    const std::string full(at, end);
    names.push_back(full);
    cities.push_back(full.substr(full.rfind('/') + 1));
    at = *end == '\n' ? end + 1 : end;
  }
  if (typed.find('/') != std::string::npos) return nearestNames(typed, names);
  std::vector<std::string> nearest;
  for (const auto& city : nearestNames(typed, cities, 100)) {
    for (std::size_t i = 0; i < cities.size() && nearest.size() < 3; ++i) {
      if (cities[i] == city && std::find(nearest.begin(), nearest.end(), names[i]) == nearest.end())
        nearest.push_back(names[i]);
    }
  }
  return nearest;
}

}  // namespace

TimeZone TimeZone::named(const std::string& name) {
  const char* names = nullptr;
  try {
    names = jovian_zone_names();
  } catch (const std::exception& error) {  // the almanac's own zone library is not where it belongs
    throw Refusal("--time-zone " + inQuotes(name) + " cannot be looked up: " + error.what() +
                  " (it is installed in lib/ beside the almanac's bin/)");
  }
  if (names == nullptr) {
    throw Refusal(
        "--time-zone " + inQuotes(name) +
        " cannot be looked up: this system's time zone database cannot be read (the tzdata package, "
        "/usr/share/zoneinfo): " +
        jovian_zone_failure());
  }
  const void* zone = jovian_zone_named(name.c_str());
  if (zone == nullptr) {
    throw Refusal("--time-zone " + inQuotes(name) +
                  " is not a time zone of this system's database (an IANA name such as Europe/Paris or UTC)" +
                  didYouMean(zonesNamedLike(name)));
  }
  // The zone's file is read once here, checked first, so that a damaged one is told before any output.
  const auto damaged = [&](const std::string& why) {
    return Refusal("--time-zone " + inQuotes(name) + ": the zone's data cannot be used: " + why +
                   "; reinstalling the tzdata package mends it");
  };
  if (const auto problem = zoneFileProblemOf(name)) throw damaged(*problem);
  JovianZoneStretch first{};
  if (jovian_zone_stretch_at(zone, 0, &first) == 0) throw damaged(jovian_zone_failure());
  return TimeZone(zone, name);
}

namespace {

// The offset as ISO 8601 writes it, +02:00, with its seconds where it has them (the mean solar times of
// the 19th century: Paris's +00:09:21), so that the clock and the offset printed always agree with UT.
std::string offsetText(long long offset) {
  const long seconds = std::labs(static_cast<long>(offset));
  std::string text(1, offset < 0 ? '-' : '+');
  text.append(twoDigits(seconds / 3600)).append(1, ':').append(twoDigits(seconds / 60 % 60));
  if (seconds % 60 != 0) text.append(1, ':').append(twoDigits(seconds % 60));
  return text;
}

double julianDayOfSeconds(long long seconds) {
  return unixEpochJulianDay + static_cast<double>(seconds) / secondsPerDay;
}

// The zone's stretch of one offset at an instant (seconds since 1970 UT), and how its clocks show one of
// their readings. The zone's data was read whole when it was named: a failure now is the library's.
JovianZoneStretch stretchAt(const void* zone, long long utSeconds) {
  JovianZoneStretch stretch{};
  if (jovian_zone_stretch_at(zone, utSeconds, &stretch) == 0) throw std::runtime_error(jovian_zone_failure());
  return stretch;
}

JovianClockReading readingOf(const void* zone, long long clockSeconds) {
  JovianClockReading reading{};
  if (jovian_zone_reading_of(zone, clockSeconds, &reading) == 0)
    throw std::runtime_error(jovian_zone_failure());
  return reading;
}

}  // namespace

namespace {

// A count of seconds on a clock as the Julian Day of that clock, and the text of its date and time.
double clockJulianDay(long long seconds) {
  return unixEpochJulianDay + static_cast<double>(seconds) / secondsPerDay;
}

std::string isoText(long long seconds) {
  char text[isoUtcRoom];
  return std::string(text, writeIsoDateAndTime(text, clockJulianDay(seconds)));
}

long long dayStartOf(long long seconds) {
  return seconds - ((seconds % secondsPerWholeDay) + secondsPerWholeDay) % secondsPerWholeDay;
}

// A night runs from noon to noon: the evening's date and the morning's, of a time on some clocks (seconds
// since their 1970-01-01).
std::string nightOfClock(long long seconds) {
  const long long evening = dayStartOf(seconds - secondsPerWholeDay / 2);
  const std::string eveningIso = isoText(evening), morningIso = isoText(evening + secondsPerWholeDay);
  return "night of " + eveningIso.substr(0, eveningIso.find('T')) + " to " +
         morningIso.substr(0, morningIso.find('T'));
}

}  // namespace

std::string utNightOf(double julianDayUt) {
  return nightOfClock(unixSecondsOf(julianDayUt));
}

// The zone's offset comes from the tz database; the dates on its clocks are counted as everywhere else
// in the almanac (Julian before 1582-10-15, Gregorian after), so a zone's dates and UT's always agree.
LocalTime TimeZone::at(double julianDayUt) const {
  const long long instant = unixSecondsOf(julianDayUt);
  const JovianZoneStretch info = stretchAt(zone_, instant);
  const long long local = instant + info.offset;
  LocalTime result;
  const std::string iso = isoText(local);
  result.clock = iso.substr(iso.find('T') + 1);
  result.offset = offsetText(info.offset);
  result.offsetSeconds = static_cast<long>(info.offset);
  result.iso = iso + result.offset;
  result.night = nightOfClock(local);
  result.repeated = readingOf(zone_, local).shown == jovianShownTwice;
  result.offsetBeganJulianDay = julianDayOfSeconds(info.begin);
  return result;
}

double TimeZone::julianDayOf(int year, int month, int day, int hour, int minute, int second) const {
  return shownAs(year, month, day, hour, minute, second).julianDay;
}

ClockTimeShown TimeZone::shownAs(int year, int month, int day, int hour, int minute, int second) const {
  const double clockDay = astro::julianDay(static_cast<double>(day), month, year);
  const auto seconds = static_cast<long long>(std::llround((clockDay - unixEpochJulianDay) * secondsPerDay)) +
                       hour * 3600LL + minute * 60LL + second;
  const JovianClockReading info = readingOf(zone_, seconds);
  ClockTimeShown shown;
  const auto utOf = [&](const JovianZoneStretch& in) { return julianDayOfSeconds(seconds - in.offset); };
  shown.julianDay = utOf(info.first);
  if (info.shown == jovianShownTwice) {
    shown.times = ClockTimeShown::Times::twice;
    shown.secondJulianDay = utOf(info.second);
    shown.offset = offsetText(info.first.offset);
    shown.secondOffset = offsetText(info.second.offset);
  } else if (info.shown == jovianShownNever) {
    // The clocks jump at the start of the later offset: from the earlier's reading then to the later's.
    const long long change = info.second.begin;
    shown.times = ClockTimeShown::Times::never;
    shown.julianDay = julianDayOfSeconds(info.second.begin);
    shown.skippedFrom = isoText(change + info.first.offset);
    shown.skippedTo = isoText(change + info.second.offset);
  }
  return shown;
}

double TimeZone::clockJulianDayOf(double julianDayUt) const {
  return julianDayUt +
         static_cast<double>(stretchAt(zone_, unixSecondsOf(julianDayUt)).offset) / secondsPerDay;
}

double TimeZone::localTimeOfDayOf(double julianDayUt, int hour) const {
  const long long instant = unixSecondsOf(julianDayUt);
  const long long local = instant + stretchAt(zone_, instant).offset;
  const astro::CalendarDate date =
      astro::calendarDate(clockJulianDay(dayStartOf(local)) + 0.5 / secondsPerDay);
  return julianDayOf(date.year, date.month, static_cast<int>(date.day), hour, 0, 0);
}

double TimeZone::localMidnightOf(double julianDayUt) const {
  return localTimeOfDayOf(julianDayUt, 0);
}

double TimeZone::localNoonOf(double julianDayUt) const {
  return localTimeOfDayOf(julianDayUt, 12);
}

}  // namespace jovian::almanac
