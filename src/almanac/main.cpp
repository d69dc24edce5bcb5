// jovian-almanac: the astronomy of jovian printed as tables, event lists and charts, for planning a night.

#include <cstdio>
#include <exception>

#include "almanac/cli/command_line.hpp"
#include "almanac/format/event_writers.hpp"
#include "almanac/format/red_spot_note.hpp"
#include "almanac/format/table_writers.hpp"
#include "almanac/progress.hpp"
#include "almanac/refusal.hpp"
#include "ephemeris/observer.hpp"

namespace {

using namespace jovian::almanac;
namespace events = jovian::events;
namespace ephemeris = jovian::ephemeris;

void writeTable(const Request& request, Output& out) {
  Progress progress;
  const auto table = tableWriterFor(request.format, out,
                                    {request.wide, request.theory == events::Theory::precise, request.shown});
  table->header();
  events::SkySource sky(request.theory);
  for (long long n = 0; n < request.rows && out.ok(); ++n) {
    table->row(sky.at(request.from + static_cast<double>(n) * request.stepDays, request.band));
    if (n % 65536 == 0) progress(static_cast<double>(n) / static_cast<double>(request.rows));
  }
}

void writeEvents(const Request& request, Output& out) {
  Progress progress;
  EventListSettings settings;
  settings.theory = request.theory;
  settings.zoneName = request.timeZone.value_or("");
  settings.madeAtJulianDay = currentJulianDay();
  settings.redSpotNote = redSpotNote(request);
  const auto writer = eventWriterFor(request.format, out, settings);
  writer->header();
  const auto zone = request.timeZone ? std::optional(TimeZone::named(*request.timeZone)) : std::nullopt;
  ephemeris::JupiterSystem siteSystem;
  events::findEvents(
      request.search,
      [&](const events::Event& event) {
        EventContext context;
        if (request.site)
          context.altitudes = ephemeris::altitudesAt(event.julianDay, *request.site, siteSystem);
        if (zone) context.local = zone->at(event.julianDay);
        // Observable, with Jupiter high enough and the Sun low enough at the site.
        context.selected =
            !request.visibleOnly || (event.observable() && context.altitudes &&
                                     ephemeris::isDarkWithJupiterUp(*context.altitudes, request.limits));
        writer->write(event, context);
      },
      [&](double fraction) { progress(fraction); });
  writer->finish();
}

int run(const Request& request) {
  if (request.command == Request::Command::chart) {
    drawChart(request.chart);
    return 0;
  }
  Output out(stdout);
  if (request.command == Request::Command::table) {
    writeTable(request, out);
  } else {
    writeEvents(request, out);
  }
  out.flush();
  if (!out.ok()) {
    std::fputs("jovian-almanac: the output could not be written\n", stderr);
    return 1;
  }
  return 0;
}

// Help and version on standard output; one that cannot be written fails like any output.
int printHelp(const HelpText& help) {
  if (std::fputs(help.text.c_str(), stdout) < 0 || std::fflush(stdout) != 0) {
    std::fputs("jovian-almanac: the output could not be written\n", stderr);
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const auto read = readCommandLine(std::vector<std::string>(argv, argv + argc));
    if (const auto* help = std::get_if<HelpText>(&read)) return printHelp(*help);
    return run(std::get<Request>(read));
  } catch (const Refusal& refusal) {
    std::fprintf(stderr, "jovian-almanac: %s\n", refusal.what());
    return exitBadInput;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "jovian-almanac: %s\n", error.what());
    return 1;
  }
}
