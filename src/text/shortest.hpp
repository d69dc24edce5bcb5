#pragma once

#include <string>

namespace jovian::text {

// The shortest text that reads back as exactly `value`, appended to `text`: the same characters as
// std::to_chars(value) writes (fixed or scientific, whichever is shorter, fixed on a tie; among the
// shortest, the one nearest the value). Numbers from 0.001 to 2^40 in size, the almanac's, take an exact
// integer path; others, and those whose shortest form is scientific, the library's.
void appendShortest(std::string& text, double value);

}  // namespace jovian::text
