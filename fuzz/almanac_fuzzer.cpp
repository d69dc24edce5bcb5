// Any command line of jovian-almanac (the bytes split into arguments at line ends): a checked request,
// help, or a one-line refusal; and any text as an instant or a duration.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "almanac/cli/command_line.hpp"
#include "almanac/cli/value_readers.hpp"
#include "almanac/format/iso_time.hpp"
#include "almanac/refusal.hpp"
#include "events/sky.hpp"
#include "fuzz_target.hpp"

namespace {

using namespace jovian::almanac;

// A refusal is one line.
void checkRefusal(const Refusal& refusal) {
  const std::string message = refusal.what();
  if (message.empty() || message.find('\n') != std::string::npos) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    isoUtc(readInstant("--from", text, 2461497.0));
  } catch (const Refusal& refusal) {
    checkRefusal(refusal);
  }
  try {
    if (!(readDuration("--for", text) > 0.0)) std::abort();
  } catch (const Refusal& refusal) {
    checkRefusal(refusal);
  }

  std::vector<std::string> arguments{"jovian-almanac"};
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    arguments.push_back(text.substr(start, end - start));
  }
  arguments.push_back(text.substr(start));
  try {
    const auto read = readCommandLine(arguments);
    if (std::holds_alternative<HelpText>(read)) return 0;
    const auto& request = std::get<Request>(read);
    if (!(request.to >= request.from)) std::abort();
    if (request.command == Request::Command::table && (request.rows < 1 || !(request.stepDays > 0.0)))
      std::abort();
    jovian::events::lowPrecisionSkyAt(request.from, request.band);
  } catch (const Refusal& refusal) {
    checkRefusal(refusal);
  }
  return 0;
}
