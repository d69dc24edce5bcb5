#include "almanac/local_time.hpp"

#include <date/tz.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>

#include "almanac/clock.hpp"
#include "almanac/refusal.hpp"
#include "almanac/spelling.hpp"

namespace jovian::almanac {

namespace {

std::string twoDigits(long value) {
  return std::string(1, static_cast<char>('0' + value / 10)) + static_cast<char>('0' + value % 10);
}

std::string dateText(date::local_days day) {
  const date::year_month_day ymd{day};
  return date::format("%F", ymd);
}

// The database's zones whose name is near the one typed: its city alone (Sydney for Australia/Sydney) or
// the whole name mistyped.
std::vector<std::string> zonesNamedLike(const std::string& typed) {
  std::vector<std::string> names, cities;
  for (const auto& zone : date::get_tzdb().zones) {
    const std::string full(zone.name());
    names.push_back(full);
    cities.push_back(full.substr(full.rfind('/') + 1));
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
  try {
    date::get_tzdb();
  } catch (const std::exception& error) {
    throw Refusal(
        "--time-zone " + inQuotes(name) +
        " cannot be looked up: this system's time zone database cannot be read (the tzdata package, "
        "/usr/share/zoneinfo): " +
        error.what());
  }
  try {
    return TimeZone(date::locate_zone(name), name);
  } catch (const std::exception&) {
    throw Refusal("--time-zone " + inQuotes(name) +
                  " is not a time zone of this system's database (an IANA name such as Europe/Paris or UTC)" +
                  didYouMean(zonesNamedLike(name)));
  }
}

namespace {

std::string offsetText(std::chrono::seconds offset) {
  const long minutes = static_cast<long>(offset.count() / 60);
  std::string text(1, minutes < 0 ? '-' : '+');
  text.append(twoDigits(std::labs(minutes) / 60)).append(1, ':').append(twoDigits(std::labs(minutes) % 60));
  return text;
}

double julianDayOfSeconds(date::sys_seconds instant) {
  return unixEpochJulianDay + static_cast<double>(instant.time_since_epoch().count()) / secondsPerDay;
}

}  // namespace

LocalTime TimeZone::at(double julianDayUt) const {
  const date::sys_seconds instant{std::chrono::seconds(unixSecondsOf(julianDayUt))};
  const auto info = zone_->get_info(instant);
  const auto local = date::local_seconds{instant.time_since_epoch() + info.offset};
  const auto day = date::floor<date::days>(local);
  const date::hh_mm_ss<std::chrono::seconds> time{local - day};
  LocalTime result;
  result.clock = twoDigits(time.hours().count()) + ":" + twoDigits(time.minutes().count()) + ":" +
                 twoDigits(time.seconds().count());
  result.offset = offsetText(info.offset);
  result.iso = dateText(day) + "T" + result.clock + result.offset;
  // A night runs from noon to noon: the evening's date and the morning's.
  const auto evening = date::floor<date::days>(local - std::chrono::hours(12));
  result.night = "night of " + dateText(evening) + " to " + dateText(evening + date::days{1});
  result.repeated = zone_->get_info(local).result == date::local_info::ambiguous;
  result.offsetBeganJulianDay = julianDayOfSeconds(info.begin);
  return result;
}

double TimeZone::julianDayOf(int year, int month, int day, int hour, int minute, int second) const {
  const date::local_days days{date::year{year} / month / day};
  const date::local_seconds local =
      days + std::chrono::hours(hour) + std::chrono::minutes(minute) + std::chrono::seconds(second);
  return julianDayOfSeconds(zone_->to_sys(local, date::choose::earliest));
}

date::year_month_day TimeZone::dateAt(double julianDayUt) const {
  const date::sys_seconds instant{std::chrono::seconds(unixSecondsOf(julianDayUt))};
  const auto local = date::local_seconds{instant.time_since_epoch() + zone_->get_info(instant).offset};
  return date::year_month_day{date::floor<date::days>(local)};
}

double TimeZone::localTimeOfDayOf(double julianDayUt, int hour) const {
  const date::year_month_day date = dateAt(julianDayUt);
  return julianDayOf(static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
                     static_cast<int>(static_cast<unsigned>(date.day())), hour, 0, 0);
}

double TimeZone::localMidnightOf(double julianDayUt) const {
  return localTimeOfDayOf(julianDayUt, 0);
}

double TimeZone::localNoonOf(double julianDayUt) const {
  return localTimeOfDayOf(julianDayUt, 12);
}

}  // namespace jovian::almanac
