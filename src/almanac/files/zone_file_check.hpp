#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace jovian::almanac {

// What is wrong with a compiled time zone file (TZif, RFC 8536), if anything: its header, the sizes it
// announces against the file's, and the indices of its tables, checked before the time zone library
// reads it (which trusts them). Empty when the file is sound.
std::optional<std::string> zoneFileProblem(std::string_view bytes);

// The same for the file of a zone the database names, read from the system's zone folder; empty too when
// no such file is found there (the library then looks for itself).
std::optional<std::string> zoneFileProblemOf(const std::string& zoneName);

}  // namespace jovian::almanac
