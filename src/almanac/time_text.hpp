#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace jovian::almanac {

// The Julian Day (UT) of this moment, from the system's clock.
double currentJulianDay();

// The seconds since 1970-01-01T00:00:00Z of a Julian Day (UT), rounded to the nearest, as isoUtc rounds.
long long unixSecondsOf(double julianDay);

// An instant as a Julian Day (UT): YYYY-MM-DD[THH:MM[:SS]] in UT, or followed by Z (UT) or by an offset
// from UT (+02:00, -0530, +09) that is taken off; `now`, and `today` (0h UT of the current date), told by
// `nowJulianDay`. On failure, empty with `why` saying what is wrong.
std::optional<double> parseInstant(std::string_view text, std::string& why,
                                   double nowJulianDay = currentJulianDay());

// A duration typed as a positive number with a unit, s, m, h or d (90s, 10m, 1.5h, 2d), in days.
std::optional<double> parseDuration(std::string_view text, std::string& why);

// The instant of a Julian Day as ISO 8601 in UT, to the nearest second: 2027-04-01T22:14:05Z.
std::string isoUtc(double julianDay);
// The same, appended to `text`.
void appendIsoUtc(std::string& text, double julianDay);
// The same, written at `out`, which has room for isoUtcRoom characters; gives the end.
inline constexpr std::size_t isoUtcRoom = 48;  // a sign, a year of up to 20 digits, the other 16
char* writeIsoUtc(char* out, double julianDay);

}  // namespace jovian::almanac
