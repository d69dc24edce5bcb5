#include "almanac/format/iso_time.hpp"

#include <cmath>
#include <cstdlib>

#include "almanac/clock.hpp"
#include "astro/calendar.hpp"

namespace jovian::almanac {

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

CivilInstant civilInstantOf(double julianDay) {
  // Half a second is added so that the seconds are rounded, with the carry into the minute and the day.
  const astro::CalendarDate date = astro::calendarDate(julianDay + 0.5 / secondsPerDay);
  const double wholeDay = std::floor(date.day);
  const auto secondsOfDay = static_cast<int>((date.day - wholeDay) * secondsPerDay);
  return {
      date.year,        date.month, static_cast<int>(wholeDay), secondsOfDay / 3600, secondsOfDay / 60 % 60,
      secondsOfDay % 60};
}

char* writeIsoDateAndTime(char* out, double julianDay) {
  const CivilInstant t = civilInstantOf(julianDay);
  if (t.year < 0) *out++ = '-';
  out = writeDigits(out, std::labs(t.year), 4);
  *out++ = '-';
  out = writeDigits(out, t.month, 2);
  *out++ = '-';
  out = writeDigits(out, t.day, 2);
  *out++ = 'T';
  out = writeDigits(out, t.hour, 2);
  *out++ = ':';
  out = writeDigits(out, t.minute, 2);
  *out++ = ':';
  out = writeDigits(out, t.second, 2);
  return out;
}

char* writeIsoUtc(char* out, double julianDay) {
  out = writeIsoDateAndTime(out, julianDay);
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
