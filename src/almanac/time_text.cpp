#include "almanac/time_text.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "astro/calendar.hpp"

namespace jovian::almanac {

namespace {

constexpr double secondsPerDay = 86400.0;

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

std::optional<double> parseInstant(std::string_view text, std::string& why) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  const bool datePart = text.size() >= 10 && readDigits(text, 0, 4, year) && text[4] == '-' &&
                        readDigits(text, 5, 2, month) && text[7] == '-' && readDigits(text, 8, 2, day);
  bool timePart = text.size() == 10;
  if (datePart && text.size() > 10) {
    timePart = (text[10] == 'T' || text[10] == ' ') && readDigits(text, 11, 2, hour) && text.size() >= 16 &&
               text[13] == ':' && readDigits(text, 14, 2, minute);
    if (timePart && text.size() > 16)
      timePart = text.size() == 19 && text[16] == ':' && readDigits(text, 17, 2, second);
  }
  if (!datePart || !timePart) {
    why = "is not an instant of the form YYYY-MM-DD[THH:MM[:SS]]";
    return std::nullopt;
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
  return astro::julianDay(dayWithFraction, month, year);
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

std::string isoUtc(double julianDay) {
  // Half a second is added so that the seconds are rounded, with the carry into the minute and the day.
  const astro::CalendarDate date = astro::calendarDate(julianDay + 0.5 / secondsPerDay);
  const double wholeDay = std::floor(date.day);
  const auto secondsOfDay = static_cast<long>((date.day - wholeDay) * secondsPerDay);
  char text[96];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02ld:%02ld:%02ldZ", date.year, date.month,
                static_cast<int>(wholeDay), secondsOfDay / 3600, secondsOfDay / 60 % 60, secondsOfDay % 60);
  return text;
}

}  // namespace jovian::almanac
