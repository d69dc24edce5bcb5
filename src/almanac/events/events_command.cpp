#include "almanac/events/events_command.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "almanac/events/event_calendar.hpp"
#include "almanac/events/event_writers.hpp"
#include "almanac/events/light_curve_files.hpp"
#include "almanac/files/files_together.hpp"
#include "almanac/files/folders.hpp"
#include "almanac/format/event_notation.hpp"
#include "almanac/format/numbers.hpp"
#include "almanac/format/red_spot_note.hpp"
#include "almanac/messages/progress.hpp"
#include "almanac/messages/refusal.hpp"
#include "almanac/parallel/in_order.hpp"
#include "almanac/parallel/pieces.hpp"
#include "almanac/time/clock.hpp"
#include "ephemeris/observer.hpp"
#include "events/mutual/event_list.hpp"
#include "events/planning/passage_span.hpp"

namespace jovian::almanac {

namespace {

// What the observer's options add to an event: the altitudes at the site, the zone's clock, whether
// --visible keeps it (observable, with Jupiter high enough and the Sun low enough at the site).
class EventDecoration {
 public:
  explicit EventDecoration(const Request& request) : request_(request) {
    if (request.site) siteSky_.emplace(*request.site);
  }
  EventContext of(const events::Event& event) {
    EventContext context;
    if (siteSky_) context.altitudes = siteSky_->altitudesAt(event.julianDay);
    if (request_.timeZone) context.local = request_.timeZone->at(event.julianDay);
    // A Red Spot passage can be seen while the spot is near the meridian, not only at the instant.
    const bool redSpot = event.kind == events::EventKind::redSpotMeridian;
    if (redSpot) {
      context.visible = siteSky_ ? events::visibleSpanOfPassage(*siteSky_, event.julianDay, request_.limits)
                                 : events::TimeSpan{event.julianDay - events::passageHalfWindowDays,
                                                    event.julianDay + events::passageHalfWindowDays};
    }
    const bool seen = redSpot ? context.visible && context.altitudes
                              : event.observable() && context.altitudes &&
                                    ephemeris::isDarkWithJupiterUp(*context.altitudes, request_.limits);
    context.selected = !request_.visibleOnly || seen;
    if (events::isMutual(event.kind) && dropOf(event) < request_.minDrop) context.selected = false;
    if (!request_.filter.keeps(event)) context.selected = false;
    return context;
  }

 private:
  const Request& request_;
  std::optional<ephemeris::SiteSky> siteSky_;
};

using DecoratedEvents = std::vector<std::pair<events::Event, EventContext>>;

// The events of a search in stretches on every processor, each stretch's events with their decoration,
// handed to `write` in order until it gives false.
void findInStretches(const Request& request, const events::EventSearch& search, unsigned threads,
                     Progress& progress, const std::function<bool(const DecoratedEvents&)>& write) {
  const auto pieces = static_cast<long long>(std::ceil((search.to - search.from) / daysPerEventPiece));
  constexpr double open = std::numeric_limits<double>::infinity();
  long long written = 0;
  runInOrder<DecoratedEvents>(
      pieces, threads, eventWindowFor(threads),
      [&] {
        auto decoration = std::make_shared<EventDecoration>(request);
        return [&, decoration](long long piece, DecoratedEvents& found) {
          const double after =
              piece == 0 ? -open : search.from + static_cast<double>(piece) * daysPerEventPiece;
          const double through =
              piece == pieces - 1 ? open : search.from + static_cast<double>(piece + 1) * daysPerEventPiece;
          events::findEventsInStretch(search, after, through, [&](const events::Event& event) {
            found.emplace_back(event, decoration->of(event));
            return true;
          });
        };
      },
      [&](DecoratedEvents& found) {
        progress(static_cast<double>(++written) / static_cast<double>(pieces));
        return write(found);
      });
}

// Why a --visible list holds nothing: what the site's sky offers over the range.
std::string whyNothingIsVisible(const Request& request) {
  const auto degrees = [](double value) {
    std::string text;
    appendExact(text, value);
    return text;
  };
  switch (ephemeris::darkSkyIn(*request.site, request.limits, request.from, request.to)) {
    case ephemeris::DarkSky::none:
      return "there is no dark sky at the site in the range: the Sun is never as low as " +
             degrees(request.limits.maxSunAltitude) + " degrees (--max-sun-altitude)";
    case ephemeris::DarkSky::withoutJupiter:
      return "Jupiter is never as high as " + degrees(request.limits.minJupiterAltitude) +
             " degrees while the sky is dark at the site in the range (--min-altitude)";
    case ephemeris::DarkSky::withJupiterUp:
      break;
  }
  return "nothing in the range can be seen from the site";
}

// A --visible list that holds nothing says why: in the text list, or on standard error beside csv and
// json; a calendar, which must hold an entry, is refused with the reason.
void sayWhyNothingIsVisible(const Request& request, Output& out) {
  const std::string why = whyNothingIsVisible(request);
  if (request.format == Format::ics)
    throw Refusal("the range holds no phenomenon to put in a calendar: " + why);
  if (request.format == Format::text) {
    out.append("# " + why + "\n");
  } else {
    tell(why);
  }
}

// With --light-curves, each listed mutual event's curve, in the folder (made first if it is not there): a
// curve that cannot be written is said and skipped, the list goes on, and its end says how many were.
class CurveWriting {
 public:
  CurveWriting(const Request& request, Progress& progress) : progress_(progress) {
    if (request.lightCurves.empty()) return;
    makeFolders(request.lightCurves);
    curves_.emplace(request.lightCurves, request.site, request.timeZone);
  }
  void hear(const events::Event& event, bool listed) {
    if (!curves_) return;
    try {
      curves_->add(event, listed);
    } catch (const FilesSkipped& skipped) {
      ++skipped_;
      progress_.tell(std::string("a light curve is skipped, neither its picture nor its table kept: ") +
                     skipped.what());
    }
  }
  // After the list: a run that skipped a curve ends as a failure, saying what it kept.
  void finish() const {
    if (skipped_ == 0) return;
    throw std::runtime_error(std::to_string(skipped_) + (skipped_ == 1 ? " light curve" : " light curves") +
                             " could not be written (said above); the list and the other curves are whole");
  }

 private:
  Progress& progress_;
  std::optional<LightCurveFiles> curves_;
  long skipped_ = 0;
};

}  // namespace

void writeEvents(const Request& request, Output& out) {
  Progress progress;
  EventListSettings settings;
  settings.theory = request.theory;
  settings.zone = request.timeZone;
  settings.madeAtJulianDay = currentJulianDay();
  settings.redSpot = request.redSpot;
  settings.from = request.from;
  settings.to = request.to;
  settings.mutual = request.search.mutual;
  const auto writer = eventWriterFor(request.format, out, settings);
  CurveWriting curves(request, progress);
  bool anySelected = false;
  const auto hear = [&](const events::Event& event, const EventContext& context) {
    anySelected = anySelected || context.selected;
    writer->write(event, context);
    curves.hear(event, context.selected);
  };
  // A calendar holds every phenomenon that overlaps the range: the search looks wider.
  events::EventSearch search = request.search;
  if (request.format == Format::ics) {
    search.from -= calendarMarginDays;
    search.to += calendarMarginDays;
  }
  writer->header();
  out.flush();  // the header at once, before a long search finds its first event
  const unsigned threads = usableProcessors();
  if (threads > 1 && search.to - search.from > daysPerEventPiece) {
    findInStretches(request, search, threads, progress, [&](const DecoratedEvents& found) {
      for (const auto& [event, context] : found) {
        hear(event, context);
        if (!out.ok()) return false;  // a closed pipe or a full disk: the rest would be lost too
      }
      out.flushWhenDue();
      return true;
    });
  } else {
    EventDecoration decoration(request);
    events::findEvents(
        search,
        [&](const events::Event& event) {
          hear(event, decoration.of(event));
          return out.ok();
        },
        [&](double fraction) {
          progress(fraction);
          out.flushWhenDue();
        });
  }
  if (!out.ok()) return;
  if (request.visibleOnly && !anySelected) sayWhyNothingIsVisible(request, out);
  writer->finish();
  out.flush();
  curves.finish();
}

}  // namespace jovian::almanac
