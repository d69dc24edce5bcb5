#pragma once

#include <cstddef>
#include <string>

namespace jovian::almanac {

// The instant of a Julian Day as ISO 8601 in UT, to the nearest second: 2027-04-01T22:14:05Z.
std::string isoUtc(double julianDay);
// The same, appended to `text`.
void appendIsoUtc(std::string& text, double julianDay);
// The same, written at `out`, which has room for isoUtcRoom characters; gives the end.
inline constexpr std::size_t isoUtcRoom = 48;  // a sign, a year of up to 20 digits, the other 16
char* writeIsoUtc(char* out, double julianDay);

}  // namespace jovian::almanac
