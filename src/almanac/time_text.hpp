#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace jovian::almanac {

// An instant typed as YYYY-MM-DD[THH:MM[:SS]] (Universal Time) as a Julian Day; on failure, empty with
// `why` saying what is wrong.
std::optional<double> parseInstant(std::string_view text, std::string& why);

// A duration typed as a positive number with a unit, s, m, h or d (90s, 10m, 1.5h, 2d), in days.
std::optional<double> parseDuration(std::string_view text, std::string& why);

// The instant of a Julian Day as ISO 8601 in UT, to the nearest second: 2027-04-01T22:14:05Z.
std::string isoUtc(double julianDay);

}  // namespace jovian::almanac
