#include "display/system_view.hpp"

#include <cmath>

#include "astro/angles.hpp"
#include "astro/calendar.hpp"
#include "display/colours.hpp"
#include "display/layout.hpp"
#include "display/screen_mapping.hpp"

namespace jovian::display {

namespace {
// The time of day is shown to the nearest minute: half a minute is added before the date is taken apart,
// so that 10:59:45 reads 11:00 and 23:59:45 reads 0:00 of the next day, never minute 60.
constexpr double halfMinuteDays = 0.5 / 1440.0;
}  // namespace

bool isHiddenBehindDisk(double distance, double orbitalAngle) {
  return distance < 1.0 && orbitalAngle > 90.0 && orbitalAngle < 270.0;
}

void drawSystemView(run::Simulation& sim) {
  auto& s = sim.state;
  auto& graphics = sim.platform.graphics;

  graphics.setColor(white);
  graphics.circle(s.centerX, s.centerY, s.jupiterRadiusPx);

  s.satellites = astro::computeSatellites(s.currentJd);

  const astro::CalendarDate date = astro::calendarDate(s.currentJd + halfMinuteDays);
  s.currentDayWithFraction = date.day;
  s.currentMonth = date.month;
  s.currentYear = date.year;
  s.currentDay = astro::lowSixteenBits(astro::truncToInt32(s.currentDayWithFraction));
  s.hoursOfDay = (s.currentDayWithFraction - std::trunc(s.currentDayWithFraction)) * 24.0;
  s.currentHour = astro::lowSixteenBits(astro::truncToInt32(s.hoursOfDay));
  s.currentMinute =
      astro::lowSixteenBits(astro::truncToInt32((s.hoursOfDay - std::trunc(s.hoursOfDay)) * 60.0));

  for (const int k : astro::satelliteNumbers) {
    // x on the sky's side: west is drawn left in the telescope view and right in the naked-eye view.
    s.satellitePixelX[k] = mapToScreen(s.centerX, -s.settings.viewSign, s.satellites.x[k], s.pixelsPerRadius);
    s.satellitePixelY[k] = mapToScreen(s.centerY, s.settings.viewSign, s.satellites.y[k], s.pixelsPerRadius);
  }
  for (const int k : astro::satelliteNumbers) {
    s.satelliteDistance[k] = astro::hypotenuse(s.satellites.x[k], s.satellites.y[k]);
  }

  graphics.setColor(white);
  for (const int k : astro::satelliteNumbers) {
    if (isHiddenBehindDisk(s.satelliteDistance[k], s.satellites.orbitalAngle[k])) continue;
    plotDot(graphics, s.satellitePixelX[k], s.satellitePixelY[k], satelliteColor[k]);
  }
}

}  // namespace jovian::display
