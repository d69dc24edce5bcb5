#include "simulation/sky.hpp"

#include <cmath>

#include "astro/angles.hpp"
#include "astro/calendar.hpp"

namespace jovian::simulation {

namespace {
// The time of day is shown to the nearest minute: half a minute is added before the date is taken apart,
// so that 10:59:45 reads 11:00 and 23:59:45 reads 0:00 of the next day, never minute 60.
constexpr double halfMinuteDays = 0.5 / 1440.0;
}  // namespace

void computeSky(SimulationState& s) {
  s.jupiter = astro::computeJupiterEphemeris(s.currentJd);
  s.satellites = astro::computeSatellites(s.jupiter);

  const astro::CalendarDate date = astro::calendarDate(s.currentJd + halfMinuteDays);
  s.currentDayWithFraction = date.day;
  s.currentMonth = date.month;
  s.currentYear = date.year;
  s.currentDay = astro::lowSixteenBits(astro::truncToInt32(s.currentDayWithFraction));
  s.hoursOfDay = (s.currentDayWithFraction - std::trunc(s.currentDayWithFraction)) * 24.0;
  s.currentHour = astro::lowSixteenBits(astro::truncToInt32(s.hoursOfDay));
  s.currentMinute =
      astro::lowSixteenBits(astro::truncToInt32((s.hoursOfDay - std::trunc(s.hoursOfDay)) * 60.0));

  for (const int k : satelliteNumbers) {
    s.satelliteDistance[k] = astro::hypotenuse(s.satellites.x[k], s.satellites.y[k]);
  }
}

}  // namespace jovian::simulation
