#include "almanac/time_text.hpp"

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdlib>

#include "astro/calendar.hpp"

namespace jovian::almanac {

namespace {

constexpr double secondsPerDay = 86400.0;
constexpr double unixEpochJulianDay = 2440587.5;  // 1970-01-01T00:00:00Z

bool readDigits(std::string_view text, std::size_t at, std::size_t count, int& value) {
  if (at + count > text.size()) return false;
  value = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    value = value * 10 + (text[i] - '0');
  }
  return true;
}

bool isLeapYear(int year) {
  // The Gregorian rule after the reform, the Julian one before it.
  return year > 1582 ? (year % 4 == 0 && (year % 100 != 0 || year % 400 == 0)) : year % 4 == 0;
}

int daysInMonth(int month, int year) {
  constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && isLeapYear(year) ? 29 : days[month - 1];
}

}  // namespace

long long unixSecondsOf(double julianDay) {
  return static_cast<long long>(std::floor((julianDay - unixEpochJulianDay) * secondsPerDay + 0.5));
}

double currentJulianDay() {
  const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
  return unixEpochJulianDay + std::chrono::duration<double>(sinceEpoch).count() / secondsPerDay;
}

namespace {

// A zone designator after the time of day: Z, or +HH:MM, -HH:MM, +HHMM, +HH; its offset from UT in days.
std::optional<double> zoneOffsetDays(std::string_view zone) {
  if (zone == "Z") return 0.0;
  if (zone.size() < 3 || (zone[0] != '+' && zone[0] != '-')) return std::nullopt;
  int hours = 0, minutes = 0;
  if (!readDigits(zone, 1, 2, hours)) return std::nullopt;
  if (zone.size() == 6 && zone[3] == ':') {
    if (!readDigits(zone, 4, 2, minutes)) return std::nullopt;
  } else if (zone.size() == 5) {
    if (!readDigits(zone, 3, 2, minutes)) return std::nullopt;
  } else if (zone.size() != 3) {
    return std::nullopt;
  }
  if (hours > 23 || minutes > 59) return std::nullopt;
  const double days = (hours * 60.0 + minutes) / 1440.0;
  return zone[0] == '-' ? -days : days;
}

}  // namespace

std::optional<double> parseInstant(std::string_view text, std::string& why, double nowJulianDay) {
  if (text == "now") return nowJulianDay;
  if (text == "today") return std::floor(nowJulianDay - 0.5) + 0.5;  // 0h UT of the current date

  why = "is not an instant of the form YYYY-MM-DD[THH:MM[:SS]][Z|+HH:MM], now or today";
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  const bool datePart = text.size() >= 10 && readDigits(text, 0, 4, year) && text[4] == '-' &&
                        readDigits(text, 5, 2, month) && text[7] == '-' && readDigits(text, 8, 2, day);
  if (!datePart) return std::nullopt;
  std::size_t at = 10;
  double offsetDays = 0.0;
  if (text.size() > at) {
    if (!(text[at] == 'T' || text[at] == ' ') || !readDigits(text, at + 1, 2, hour) || text.size() < at + 6 ||
        text[at + 3] != ':' || !readDigits(text, at + 4, 2, minute)) {
      return std::nullopt;
    }
    at += 6;
    if (text.size() > at && text[at] == ':') {
      if (!readDigits(text, at + 1, 2, second)) return std::nullopt;
      at += 3;
    }
    if (text.size() > at) {
      const auto offset = zoneOffsetDays(text.substr(at));
      if (!offset) return std::nullopt;
      offsetDays = *offset;
    }
  }
  if (month < 1 || month > 12) {
    why = "has no month " + std::to_string(month);
    return std::nullopt;
  }
  if (day < 1 || day > daysInMonth(month, year)) {
    why = "has no day " + std::to_string(day) + " in its month";
    return std::nullopt;
  }
  if (year == 1582 && month == 10 && day > 4 && day < 15) {
    why = "is one of the days the Gregorian reform skipped";
    return std::nullopt;
  }
  if (hour > 23 || minute > 59 || second > 59) {
    why = "has no such time of day";
    return std::nullopt;
  }
  const double dayWithFraction = day + (hour * 3600.0 + minute * 60.0 + second) / secondsPerDay;
  // A local time ahead of UT by the offset: UT is that much earlier.
  return astro::julianDay(dayWithFraction, month, year) - offsetDays;
}

std::optional<double> parseDuration(std::string_view text, std::string& why) {
  why = "is not a duration such as 90s, 10m, 1.5h or 2d";
  if (text.size() < 2) return std::nullopt;
  double unitDays = 0.0;
  switch (text.back()) {
    case 's':
      unitDays = 1.0 / secondsPerDay;
      break;
    case 'm':
      unitDays = 1.0 / 1440.0;
      break;
    case 'h':
      unitDays = 1.0 / 24.0;
      break;
    case 'd':
      unitDays = 1.0;
      break;
    default:
      return std::nullopt;
  }
  const std::string_view number = text.substr(0, text.size() - 1);
  double value = 0.0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (error != std::errc{} || end != number.data() + number.size() || !std::isfinite(value))
    return std::nullopt;
  if (value <= 0.0) {
    why = "is not a positive duration";
    return std::nullopt;
  }
  return value * unitDays;
}

namespace {

// `value` (not negative) in decimal with zeros in front up to `width` digits, at `out`; gives the end.
char* writeDigits(char* out, long value, int width) {
  char digits[24];
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value > 0 && count < 20);
  for (int pad = count; pad < width; ++pad) *out++ = '0';
  while (count > 0) *out++ = digits[--count];
  return out;
}

}  // namespace

char* writeIsoUtc(char* out, double julianDay) {
  // Half a second is added so that the seconds are rounded, with the carry into the minute and the day.
  const astro::CalendarDate date = astro::calendarDate(julianDay + 0.5 / secondsPerDay);
  const double wholeDay = std::floor(date.day);
  const auto secondsOfDay = static_cast<long>((date.day - wholeDay) * secondsPerDay);
  if (date.year < 0) *out++ = '-';
  out = writeDigits(out, std::labs(date.year), 4);
  *out++ = '-';
  out = writeDigits(out, date.month, 2);
  *out++ = '-';
  out = writeDigits(out, static_cast<long>(wholeDay), 2);
  *out++ = 'T';
  out = writeDigits(out, secondsOfDay / 3600, 2);
  *out++ = ':';
  out = writeDigits(out, secondsOfDay / 60 % 60, 2);
  *out++ = ':';
  out = writeDigits(out, secondsOfDay % 60, 2);
  *out++ = 'Z';
  return out;
}

void appendIsoUtc(std::string& text, double julianDay) {
  char instant[isoUtcRoom];
  text.append(instant, writeIsoUtc(instant, julianDay));
}

std::string isoUtc(double julianDay) {
  std::string text;
  appendIsoUtc(text, julianDay);
  return text;
}

}  // namespace jovian::almanac
