#pragma once

namespace jovian::almanac {

inline constexpr double secondsPerDay = 86400.0;
inline constexpr double unixEpochJulianDay = 2440587.5;  // 1970-01-01T00:00:00Z

// The Julian Day (UT) of this moment, from the system's clock.
double currentJulianDay();

// The seconds since 1970-01-01T00:00:00Z of a Julian Day (UT), rounded to the nearest, as the printed
// instants are rounded.
long long unixSecondsOf(double julianDay);

}  // namespace jovian::almanac
