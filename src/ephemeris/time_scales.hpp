#pragma once

namespace jovian::ephemeris {

// The years the precise theory is used for: the satellites' series and the observed Delta T hold there.
inline constexpr double firstValidJulianDay = 2415020.5;  // 1900-01-01
inline constexpr double lastValidJulianDay = 2488069.5;   // 2100-01-01

// Delta T = TT - UT in days at a Julian Day of UT: the observed yearly values (USNO, IERS) from 1900,
// interpolated, and held at the last one observed (69 s and a little) for the years after it.
double deltaTDays(double julianDayUt);

// Terrestrial Time of an instant of UT (UT1 taken as UT), as a Julian Day. TDB differs from it by less
// than 2 ms and is taken as the same.
double terrestrialTime(double julianDayUt);

}  // namespace jovian::ephemeris
