#include "platform/console.hpp"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/program_exit.hpp"

namespace jovian::platform {

namespace {

bool isBlankOrControl(char c) {
  return static_cast<unsigned char>(c) <= 32;
}
bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

constexpr std::size_t longestNumberText = 4096;
constexpr std::string_view integerExpected = "a whole number from -32768 to 32767";
constexpr std::string_view realExpected = "a number such as 12, -0.5 or 1.5e-3";

[[noreturn]] void reportMalformed(std::string_view typed, std::string_view expected) {
  std::string report = "Runtime error 106: invalid numeric format: ";
  if (typed.empty()) {
    report.append("the input ended where ");
  } else {
    report.append(1, '"').append(printable(typed)).append("\" was typed where ");
  }
  report.append(expected).append(" was expected.");
  endProgram(exitInvalidNumericFormat, std::move(report));
}

}  // namespace

std::string printable(std::string_view typed) {
  constexpr std::size_t longest = 40;
  std::string shown;
  for (std::size_t i = 0; i < typed.size() && i < longest; ++i) {
    const auto byte = static_cast<unsigned char>(typed[i]);
    if (byte >= 32 && byte < 127 && byte != '"' && byte != '\\') {
      shown += static_cast<char>(byte);
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
      shown += escaped;
    }
  }
  if (typed.size() > longest) shown += "...";
  return shown;
}

bool parseInteger16(std::string_view text, std::int16_t& value) {
  std::size_t at = 0;
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
  if (at == text.size()) return false;
  std::int32_t magnitude = 0;
  for (; at < text.size(); ++at) {
    if (!isDigit(text[at])) return false;
    magnitude = magnitude * 10 + (text[at] - '0');
    if (magnitude > 32768) return false;  // past the 16-bit range: never wrapped silently
  }
  const std::int32_t signedValue = negative ? -magnitude : magnitude;
  if (signedValue > 32767) return false;
  value = static_cast<std::int16_t>(signedValue);
  return true;
}

bool parseReal(std::string_view text, double& value) {
  // sign? (digits ('.' digits?)? | '.' digits) (('e'|'E') sign? digits)?
  std::size_t at = 0;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
  const std::size_t numberStart = at;
  std::size_t digits = 0;
  while (at < text.size() && isDigit(text[at])) ++at, ++digits;
  if (at < text.size() && text[at] == '.') {
    ++at;
    while (at < text.size() && isDigit(text[at])) ++at, ++digits;
  }
  if (digits == 0) return false;
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    ++at;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    std::size_t exponentDigits = 0;
    while (at < text.size() && isDigit(text[at])) ++at, ++exponentDigits;
    if (exponentDigits == 0) return false;
  }
  if (at != text.size()) return false;

  // from_chars reads neither a leading '+' nor a bare leading '.', so hand it a normalised copy.
  std::string normalised(text.substr(0, numberStart));
  if (!normalised.empty() && normalised[0] == '+') normalised.clear();
  if (text[numberStart] == '.') normalised += '0';
  normalised += text.substr(numberStart);
  double parsed = 0.0;
  const auto [end, error] = std::from_chars(normalised.data(), normalised.data() + normalised.size(), parsed);
  if (error == std::errc::result_out_of_range) {
    // Decided by the value, not by how it is written (1 followed by 310 zeros and e-1 is 1e309): a
    // magnitude too large for a double is no number the program can use, one too small is zero.
    errno = 0;
    const double nearest = std::strtod(normalised.c_str(), nullptr);
    if (std::isinf(nearest)) return false;
    parsed = 0.0;
  } else if (error != std::errc{} || end != normalised.data() + normalised.size()) {
    return false;
  }
  if (!std::isfinite(parsed)) return false;
  value = parsed;
  return true;
}

void Console::writeLine(std::string_view text) {
  output_ << text << '\n';
  output_.flush();
}

void Console::clrScr() {
  if (!outputIsTerminal_) return;
  output_ << "\x1b[H\x1b[2J\x1b[3J";
  output_.flush();
}

std::string Console::readNumberText() {
  std::optional<char> next = input_.peek();
  while (next && isBlankOrControl(*next)) {
    input_.take();
    next = input_.peek();
  }
  std::string text;
  while (next && !isBlankOrControl(*next)) {
    // No number is this long: a token that never ends is refused as it comes, not kept in memory.
    if (text.size() == longestNumberText) reportMalformed(text, "a number of at most 4096 characters");
    text += *next;
    input_.take();
    next = input_.peek();
  }
  return text;
}

std::int16_t Console::readInteger() {
  const std::string text = readNumberText();
  std::int16_t value = 0;
  if (text.empty() || !parseInteger16(text, value)) reportMalformed(text, integerExpected);
  return value;
}

double Console::readReal() {
  const std::string text = readNumberText();
  double value = 0.0;
  if (text.empty() || !parseReal(text, value)) reportMalformed(text, realExpected);
  return value;
}

char Console::readChar() {
  const std::optional<char> next = input_.peek();
  // At a line end (or the end of input) the character read is the carriage return; the line end itself
  // stays for the discard that follows, so an empty line answers the question.
  if (!next || *next == '\n' || *next == '\r') return carriageReturn;
  input_.take();
  return *next;
}

void Console::readLn() {
  while (const auto next = input_.take()) {
    if (*next == '\n') return;
    // A carriage return ends the line too (a terminal without ICRNL); the input queue drops the line
    // feed that may follow it, whenever it comes.
    if (*next == '\r') return;
  }
}

}  // namespace jovian::platform
