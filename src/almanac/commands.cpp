#include "almanac/commands.hpp"

#include <optional>

#include "almanac/clock.hpp"
#include "almanac/format/calendar_file.hpp"
#include "almanac/format/event_writers.hpp"
#include "almanac/format/red_spot_note.hpp"
#include "almanac/format/table_writers.hpp"
#include "almanac/progress.hpp"
#include "ephemeris/observer.hpp"

namespace jovian::almanac {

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
  settings.from = request.from;
  settings.to = request.to;
  settings.mutual = request.search.mutual;
  const auto writer = eventWriterFor(request.format, out, settings);
  // A calendar holds every phenomenon that overlaps the range: the search looks wider.
  events::EventSearch search = request.search;
  if (request.format == Format::ics) {
    search.from -= calendarMarginDays;
    search.to += calendarMarginDays;
  }
  writer->header();
  out.flush();  // the header at once, before a long search finds its first event
  const auto zone = request.timeZone ? std::optional(TimeZone::named(*request.timeZone)) : std::nullopt;
  ephemeris::JupiterSystem siteSystem;
  events::findEvents(
      search,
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
        return out.ok();  // a closed pipe or a full disk: the rest would be lost too
      },
      [&](double fraction) {
        progress(fraction);
        out.flushWhenDue();
      });
  if (out.ok()) writer->finish();
}

}  // namespace jovian::almanac
