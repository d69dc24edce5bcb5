#pragma once

#include <cstdint>

namespace jovian::astro {

// A calendar date with the time of day folded into the day: 15.5 is the 15th at 12:00.
struct CalendarDate {
  double day;          // day of the month with the time of day as its fraction
  std::int16_t month;  // 1 = January .. 12 = December
  std::int16_t year;   // astronomical numbering: 0 is the year before 1, -1 the year before 0
};

// The Julian Day of a calendar date, by Meeus's algorithm: Julian calendar before 1582 October 15,
// Gregorian from then on. `day` carries the time of day as a fraction. Nothing is validated: month 13
// or day 0 give what the formulas give (day 0 is the last day of the month before; month 13 is January
// of the next year), and the ten dates skipped by the reform are converted in the Julian calendar.
double julianDay(double day, int month, int year);

// The calendar date of a Julian Day, the inverse of julianDay for every Julian Day of 0 or more.
// The year is stored in 16 bits (its low 16 bits, for Julian Days far outside the usual range).
CalendarDate calendarDate(double julianDayNumber);

}  // namespace jovian::astro
