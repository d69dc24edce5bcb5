#include "ephemeris/time_scales.hpp"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace jovian::ephemeris {

namespace {
#include "ephemeris/data/delta_t.inc"

constexpr double daysPerYear = 365.25;
// J1900.0, from which the table's years are counted: 1899 December 31, 12h (1900 January 0.5).
constexpr double j1900 = 2415020.0;
}  // namespace

double deltaTDays(double julianDayUt) {
  const double year = deltaTFirstYear + (julianDayUt - j1900) / daysPerYear;
  const auto count = static_cast<double>(std::size(deltaTSeconds));
  const double at = std::clamp(year - deltaTFirstYear, 0.0, count - 1.0);
  // The last entry stands at deltaTLastYear, the others on January 1 of their years.
  const double lastGap = deltaTLastYear - (deltaTFirstYear + count - 2.0);
  const auto index = static_cast<std::size_t>(std::min(std::floor(at), count - 2.0));
  const double span = index + 2 == std::size(deltaTSeconds) ? lastGap : 1.0;
  const double fraction = std::clamp((year - deltaTFirstYear - static_cast<double>(index)) / span, 0.0, 1.0);
  const double seconds = deltaTSeconds[index] + (deltaTSeconds[index + 1] - deltaTSeconds[index]) * fraction;
  return seconds / 86400.0;
}

double terrestrialTime(double julianDayUt) {
  return julianDayUt + deltaTDays(julianDayUt);
}

}  // namespace jovian::ephemeris
