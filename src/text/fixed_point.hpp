#pragma once

#include <string>

namespace jovian::text {

// `value` in fixed-point with `decimals` digits after the point, appended to `text`: the same characters
// as printf's "%.*f" prints, the exact binary value rounded to nearest with ties to even, a minus sign for
// every negative value (also one that rounds to zero, and -0), "inf" and "nan" as printf writes them.
// Numbers below 1e15 in size with 0 to 3 decimals take an exact integer path; others the library's.
void appendFixed(std::string& text, double value, int decimals);

}  // namespace jovian::text
