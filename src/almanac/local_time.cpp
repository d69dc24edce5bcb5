#include "almanac/local_time.hpp"

#include <date/tz.h>

#include <chrono>
#include <cmath>
#include <cstdlib>

#include "almanac/clock.hpp"
#include "almanac/refusal.hpp"

namespace jovian::almanac {

namespace {

std::string twoDigits(long value) {
  return std::string(1, static_cast<char>('0' + value / 10)) + static_cast<char>('0' + value % 10);
}

std::string dateText(date::local_days day) {
  const date::year_month_day ymd{day};
  return date::format("%F", ymd);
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
                  " is not a time zone of this system's database (an IANA name such as Europe/Paris or UTC)");
  }
}

LocalTime TimeZone::at(double julianDayUt) const {
  using namespace std::chrono;
  const auto seconds = unixSecondsOf(julianDayUt);
  const date::sys_seconds instant{std::chrono::seconds(seconds)};
  const auto info = zone_->get_info(instant);
  const auto local = date::local_seconds{instant.time_since_epoch() + info.offset};
  const auto day = date::floor<date::days>(local);
  const date::hh_mm_ss<std::chrono::seconds> time{local - day};
  LocalTime result;
  result.clock = twoDigits(time.hours().count()) + ":" + twoDigits(time.minutes().count()) + ":" +
                 twoDigits(time.seconds().count());
  const long offsetMinutes = static_cast<long>(info.offset.count() / 60);
  result.iso = dateText(day) + "T" + result.clock + (offsetMinutes < 0 ? "-" : "+") +
               twoDigits(std::labs(offsetMinutes) / 60) + ":" + twoDigits(std::labs(offsetMinutes) % 60);
  // A night runs from noon to noon: the evening's date and the morning's.
  const auto evening = date::floor<date::days>(local - std::chrono::hours(12));
  result.night = "night of " + dateText(evening) + " to " + dateText(evening + date::days{1});
  return result;
}

}  // namespace jovian::almanac
