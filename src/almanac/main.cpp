// jovian-almanac: the astronomy of jovian printed as tables and event lists, for planning a night.

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "almanac/calendar_file.hpp"
#include "almanac/command_line.hpp"
#include "almanac/events.hpp"
#include "almanac/local_time.hpp"
#include "almanac/output.hpp"
#include "almanac/sky_at.hpp"

namespace {

using namespace jovian::almanac;

// How long a run goes before it shows its progress: a second, or JOVIAN_PROGRESS_AFTER_MS milliseconds
// (the tests set 0, so that they need not know how fast the machine is).
std::chrono::milliseconds progressDelay() {
  const char* setting = std::getenv("JOVIAN_PROGRESS_AFTER_MS");
  if (setting == nullptr) return std::chrono::seconds(1);
  char* end = nullptr;
  const long milliseconds = std::strtol(setting, &end, 10);
  return *end == '\0' && milliseconds >= 0 ? std::chrono::milliseconds(milliseconds)
                                           : std::chrono::seconds(1);
}

// Says how far a long run has come, on standard error when it is a terminal, once it has run a while.
class Progress {
 public:
  Progress()
      : shown_(isatty(STDERR_FILENO) == 1),
        delay_(progressDelay()),
        start_(std::chrono::steady_clock::now()) {}
  ~Progress() {
    if (written_) std::fputs("\r\x1b[K", stderr);
  }
  Progress(const Progress&) = delete;
  Progress& operator=(const Progress&) = delete;
  void operator()(double fraction) {
    if (!shown_ || std::chrono::steady_clock::now() - start_ < delay_) return;
    std::fprintf(stderr, "\rjovian-almanac: %3.0f %%", 100.0 * fraction);
    written_ = true;
  }

 private:
  bool shown_;
  std::chrono::milliseconds delay_;
  bool written_ = false;
  std::chrono::steady_clock::time_point start_;
};

// Observable, with Jupiter high enough and the Sun low enough at the site.
bool isVisible(const Event& event, const EventContext& context, const Request& request) {
  return event.observable() && context.altitudes && context.altitudes->jupiter >= request.minAltitude &&
         context.altitudes->sun <= request.maxSunAltitude;
}

int run(const Request& request) {
  if (request.command == Request::Command::chart) {
    if (const auto failure = drawChart(request.chart)) {
      std::fprintf(stderr, "jovian-almanac: %s\n", failure->c_str());
      return 1;
    }
    return 0;
  }
  Output out(stdout);
  {
    Progress progress;
    if (request.command == Request::Command::table) {
      TableWriter table(out, request.format,
                        {request.wide, request.theory == Theory::precise, request.shown});
      table.header();
      SkySource sky(request.theory);
      for (long long n = 0; n < request.rows && out.ok(); ++n) {
        table.row(sky.at(request.from + static_cast<double>(n) * request.stepDays, request.band));
        if (n % 65536 == 0) progress(static_cast<double>(n) / static_cast<double>(request.rows));
      }
    } else {
      EventWriter writer(out, request.format, request.theory, request.timeZone.value_or(""));
      std::optional<CalendarFile> calendar;
      if (request.format == Format::ics) {
        calendar.emplace(currentJulianDay());
      } else {
        writer.header();
      }
      std::string why;
      const auto zone = request.timeZone ? TimeZone::named(*request.timeZone, why) : std::nullopt;
      jovian::astro::precise::JupiterSkyModel siteModel;
      findEvents(
          request.search,
          [&](const Event& event) {
            EventContext context;
            if (request.site)
              context.altitudes =
                  jovian::astro::precise::altitudesAt(event.julianDay, *request.site, siteModel);
            if (zone) context.local = zone->at(event.julianDay);
            const bool kept = !request.visibleOnly || isVisible(event, context, request);
            if (calendar) {
              calendar->add(event, context, kept);
            } else if (kept) {
              writer.write(event, context);
            }
          },
          [&](double fraction) { progress(fraction); });
      if (calendar) calendar->writeTo(out);
    }
  }
  out.flush();
  if (!out.ok()) {
    std::fputs("jovian-almanac: the output could not be written\n", stderr);
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const auto read = readCommandLine(std::vector<std::string>(argv, argv + argc));
    if (const auto* answer = std::get_if<Answer>(&read)) {
      std::FILE* stream = answer->exitCode == 0 ? stdout : stderr;
      if (std::fputs(answer->text.c_str(), stream) < 0 || std::fflush(stream) != 0) {
        if (stream == stdout) std::fputs("jovian-almanac: the output could not be written\n", stderr);
        return 1;
      }
      return answer->exitCode;
    }
    return run(std::get<Request>(read));
  } catch (const std::exception& error) {
    std::fprintf(stderr, "jovian-almanac: %s\n", error.what());
    return 1;
  }
}
