#include "astro/calendar.hpp"

#include <cmath>

#include "astro/angles.hpp"

namespace jovian::astro {

namespace {

// The integer and the fractional part of a real, both truncated toward zero.
double integerPart(double x) {
  return std::trunc(x);
}
double fractionalPart(double x) {
  return x - std::trunc(x);
}

// The calendar-order key of the first Gregorian date, 1582 October 15.
constexpr double gregorianStartKey = 1582.1015;
// The first Julian Day number of the Gregorian calendar (1582 October 15).
constexpr double gregorianStartDay = 2299161.0;

}  // namespace

double julianDay(double day, int month, int year) {
  // January and February count as months 13 and 14 of the year before.
  const int shiftedYear = month > 2 ? year : year - 1;
  const int shiftedMonth = month > 2 ? month : month + 12;

  const double calendarKey =
      year >= 0 ? year + month / 100.0 + day / 10000.0 : year - month / 100.0 - day / 10000.0;
  double gregorianCorrection = 0.0;
  if (calendarKey >= gregorianStartKey) {
    const double century = integerPart(shiftedYear / 100.0);
    gregorianCorrection = 2.0 - century + integerPart(century / 4.0);
  }

  const double yearDays =
      shiftedYear < 0 ? integerPart(365.25 * shiftedYear - 0.75) : integerPart(365.25 * shiftedYear);
  const double monthDays = integerPart(30.6001 * (shiftedMonth + 1));
  return yearDays + monthDays + day + 1720994.5 + gregorianCorrection;
}

CalendarDate calendarDate(double julianDayNumber) {
  const double dayNumber = integerPart(julianDayNumber + 0.5);
  const double dayFraction = fractionalPart(julianDayNumber + 0.5);

  double correctedDay = dayNumber;
  if (dayNumber >= gregorianStartDay) {
    const double alpha = integerPart((dayNumber - 1867216.15) / 36524.25);
    correctedDay = dayNumber + 1.0 + alpha - integerPart(alpha / 4.0);
  }
  const double shifted = correctedDay + 1524.0;
  const double years = integerPart((shifted - 122.1) / 365.25);
  const double yearDays = integerPart(365.25 * years);
  const double monthIndex = integerPart((shifted - yearDays) / 30.6001);

  const double day = shifted - yearDays - integerPart(30.6001 * monthIndex) + dayFraction;
  const double month = monthIndex < 13.5 ? monthIndex - 1.0 : monthIndex - 13.0;
  const double year = month > 2.5 ? years - 4716.0 : years - 4715.0;
  return {day, lowSixteenBits(truncToInt32(month)), lowSixteenBits(truncToInt32(year))};
}

}  // namespace jovian::astro
