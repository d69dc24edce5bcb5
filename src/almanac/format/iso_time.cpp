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
