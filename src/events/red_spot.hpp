#pragma once

#include "events/event.hpp"

namespace jovian::events {

// The Great Red Spot as observers measured it (src/events/data/red_spot_longitudes.inc, from 1990 to
// 2022): its System II longitude interpolated between measurements, held at the first before them, and
// after the last carried on at the mean drift of the table's last two years.
Feature measuredRedSpot();

// Where the measured Red Spot stands at an instant, and on what that rests.
struct RedSpotPlace {
  double longitude;      // System II, degrees in [0, 360)
  double driftPerMonth;  // degrees of longitude a mean month, the drift it is carried on at after the table
  enum class Basis { heldBeforeTheTable, measured, carriedOn } basis;
  double lastMeasuredJulianDay;  // the table's last row
  double lastMeasuredLongitude;  // degrees in [0, 360)
};
RedSpotPlace redSpotPlaceAt(double julianDay);

// A mean month of the Gregorian calendar, as observers quote the spot's drift (365.2425 / 12, rounded).
inline constexpr double daysPerMonth = 30.44;

}  // namespace jovian::events
