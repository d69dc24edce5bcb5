#pragma once

#include <cstddef>
#include <string>

namespace jovian::testing {

// A file's bytes, or nothing when it cannot be read.
std::string readWhole(const std::string& path);

// How many times `part` occurs in `text` (overlapping ones counted).
std::size_t occurrences(const std::string& text, const std::string& part);

}  // namespace jovian::testing
