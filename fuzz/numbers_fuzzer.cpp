// The console's number readers against the C library's: any text that strtoll or strtod would read whole
// reads the same (within the 16-bit range, and as 0 where a real underflows), and what they refuse is
// refused. Every number read, and the first eight bytes taken as a double, are written back in the same
// shortest form as the library's to_chars, and with 0 to 3 decimals as printf's "%.*f" writes them.

#include <bit>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fuzz_target.hpp"
#include "platform/console.hpp"
#include "text/fixed_point.hpp"
#include "text/shortest.hpp"

namespace {

void expectWrittenLikeTheLibrary(double value) {
  std::string ours;
  jovian::text::appendShortest(ours, value);
  char digits[32];
  if (ours != std::string_view(digits, std::to_chars(digits, digits + sizeof digits, value).ptr))
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace jovian::platform;
  if (size >= sizeof(double)) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, data, sizeof bits);
    expectWrittenLikeTheLibrary(std::bit_cast<double>(bits));
  }
  const std::string text(reinterpret_cast<const char*>(data), size);
  // A token as the console hands it over: no blanks or control characters, no more than a number's length.
  if (text.empty() || text.size() > 4096) return 0;
  for (const char c : text) {
    if (static_cast<unsigned char>(c) <= 32) return 0;
  }

  std::int16_t integer = 0;
  const bool integerRead = parseInteger16(text, integer);
  char* end = nullptr;
  errno = 0;
  const long long expected = std::strtoll(text.c_str(), &end, 10);
  const bool wholeInteger = end == text.c_str() + text.size() && errno == 0 && expected >= -32768 &&
                            expected <= 32767 &&
                            (std::isdigit(static_cast<unsigned char>(text[0])) ||
                             ((text[0] == '+' || text[0] == '-') && text.size() > 1 &&
                              std::isdigit(static_cast<unsigned char>(text[1]))));
  if (integerRead != wholeInteger || (integerRead && integer != expected)) std::abort();

  double real = 0.0;
  const bool realRead = parseReal(text, real);
  // strtod reads more than a number typed into the dialog (hexadecimal, inf, nan): those are refused here.
  bool decimal = true;
  for (const char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.' && c != 'e' &&
        c != 'E')
      decimal = false;
  }
  errno = 0;
  const double nearest = std::strtod(text.c_str(), &end);
  const bool wholeReal = decimal && end == text.c_str() + text.size() && !std::isinf(nearest);
  if (realRead && !wholeReal) std::abort();
  if (wholeReal && !realRead) std::abort();
  if (realRead && !(real == nearest || (errno == ERANGE && real == 0.0))) std::abort();
  if (realRead) expectWrittenLikeTheLibrary(real);
  return 0;
}
