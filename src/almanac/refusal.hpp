#pragma once

#include <stdexcept>
#include <string>

namespace jovian::almanac {

// Input the almanac cannot use: the message names the value, says why and gives the forms it takes. It
// ends the run with exitBadInput and that one line; any other failure (an output that cannot be written)
// is a std::exception of its own and ends it with exit code 1.
class Refusal : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

inline constexpr int exitBadInput = 2;

// A text with its control characters (C0, DEL and C1, which a terminal would act on) written as \xNN, so
// that a typed value cannot move the cursor, change colours or break a message's one line.
std::string withControlsEscaped(const std::string& text);

// A value as typed, in quotes and so escaped, for a message.
std::string inQuotes(const std::string& text);

}  // namespace jovian::almanac
