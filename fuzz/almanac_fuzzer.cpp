// Any command line of jovian-almanac (the bytes split into arguments at line ends): a checked request,
// help, or a one-line refusal with exit code 2; and any text as an instant or a duration.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "almanac/command_line.hpp"
#include "almanac/sky_at.hpp"
#include "almanac/time_text.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace jovian::almanac;
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string why;
  if (const auto jd = parseInstant(text, why)) isoUtc(*jd);
  if (const auto days = parseDuration(text, why); days && !(*days > 0.0)) std::abort();

  std::vector<std::string> arguments{"jovian-almanac"};
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    arguments.push_back(text.substr(start, end - start));
  }
  arguments.push_back(text.substr(start));
  const auto read = readCommandLine(arguments);
  if (const auto* answer = std::get_if<Answer>(&read)) {
    if (answer->exitCode != 0 && answer->exitCode != exitBadInput) std::abort();
    if (answer->exitCode == exitBadInput && answer->text.find('\n') != answer->text.size() - 1) std::abort();
    return 0;
  }
  const auto& request = std::get<Request>(read);
  if (!(request.to >= request.from)) std::abort();
  if (request.command == Request::Command::table && (request.rows < 1 || !(request.stepDays > 0.0)))
    std::abort();
  skyAt(request.from, request.band);
  return 0;
}
