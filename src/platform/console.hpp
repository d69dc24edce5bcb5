#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

#include "platform/input_queue.hpp"

namespace jovian::platform {

// The text console of the start-up dialog and of the final wait.
//
// Reading follows the rules the dialog relies on: a number first skips every character of code 32 or
// less (blanks, tabs, line ends), so it may come on a later line than its question, and ends at the next
// such character, which stays unread. A character is the next one of the current line; on an empty line
// it is the carriage return. Discarding throws away the rest of the line, its line end included.
// A malformed number, a number out of range or the end of input where a number is awaited end the program
// with exit code 106 and a report of what was typed and what was expected.
class Console {
 public:
  static constexpr char carriageReturn = '\r';

  Console(InputQueue& input, std::ostream& output, bool outputIsTerminal)
      : input_(input), output_(output), outputIsTerminal_(outputIsTerminal) {}

  void writeLine(std::string_view text);
  // Clears the terminal; a log file or a pipe receives nothing.
  void clrScr();

  std::int16_t readInteger();
  double readReal();
  char readChar();
  // Discards the rest of the current line, or waits for a line ended by Enter.
  void readLn();

 private:
  // The characters of the next number; empty when the input ended before one began.
  std::string readNumberText();

  InputQueue& input_;
  std::ostream& output_;
  bool outputIsTerminal_;
};

// The rules of the two number forms, apart from the console so that they can be tested on their own.
// Each returns false when `text` is not a number of its kind (or is out of its range).
bool parseInteger16(std::string_view text, std::int16_t& value);
bool parseReal(std::string_view text, double& value);

// What was typed, made safe to print: control and non-ASCII bytes as \xNN, long texts shortened.
std::string printable(std::string_view typed);

}  // namespace jovian::platform
