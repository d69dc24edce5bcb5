#include "events/red_spot.hpp"

#include <iterator>

#include "astro/calendar.hpp"
#include "core/degrees.hpp"

namespace jovian::events {

namespace {

struct MeasuredLongitude {
  int year, month, day;
  double longitude;
};

#include "events/data/red_spot_longitudes.inc"

double julianDayOf(const MeasuredLongitude& row) {
  return astro::julianDay(static_cast<double>(row.day), row.month, row.year);
}

// The mean drift over the table's last two years: from the row at least that far before the last.
double recentDriftPerDay() {
  const MeasuredLongitude& last = *(std::end(redSpotLongitudes) - 1);
  const double lastJd = julianDayOf(last);
  for (auto row = std::rbegin(redSpotLongitudes); row != std::rend(redSpotLongitudes); ++row) {
    if (lastJd - julianDayOf(*row) >= 700.0)
      return (last.longitude - row->longitude) / (lastJd - julianDayOf(*row));
  }
  return 0.0;
}

}  // namespace

Feature measuredRedSpot() {
  Feature spot{
      redSpotLongitudes[0].longitude, false, recentDriftPerDay(), julianDayOf(redSpotLongitudes[0]), {}};
  for (const MeasuredLongitude& row : redSpotLongitudes)
    spot.track.push_back({julianDayOf(row), row.longitude});
  return spot;
}

RedSpotPlace redSpotPlaceAt(double julianDay) {
  const Feature spot = measuredRedSpot();
  const LongitudeKnot& last = spot.track.back();
  const auto basis = julianDay < spot.track.front().julianDay ? RedSpotPlace::Basis::heldBeforeTheTable
                     : julianDay > last.julianDay             ? RedSpotPlace::Basis::carriedOn
                                                              : RedSpotPlace::Basis::measured;
  return {reducedDegrees(spot.longitudeAt(julianDay)), spot.driftPerDay * daysPerMonth, basis, last.julianDay,
          reducedDegrees(last.longitude)};
}

}  // namespace jovian::events
