#include "almanac/format/calendar_file.hpp"

#include <libical/ical.h>

#include <cmath>
#include <cstdlib>

#include "almanac/clock.hpp"
#include "almanac/format/event_notation.hpp"
#include "almanac/format/iso_time.hpp"

namespace jovian::almanac {

namespace {

using events::Edge;
using events::Event;
using events::EventKind;

icaltimetype utcTime(double julianDay) {
  const auto seconds = static_cast<time_t>(unixSecondsOf(julianDay));
  return icaltime_from_timet_with_zone(seconds, 0, icaltimezone_get_utc_timezone());
}

const char* notation(EventKind kind) {
  return notationOf(kind).abbreviation;
}

std::string compactUtc(double julianDay) {
  std::string compact;
  for (const char c : isoUtc(julianDay)) {  // 2027-04-02T20:09:33Z
    if (c != '-' && c != ':') compact += c;
  }
  return compact;
}

std::string altitudesText(const char* when, const EventContext& context) {
  if (!context.altitudes) return "";
  char text[128];
  std::snprintf(text, sizeof text, "%s: Jupiter %.0f degrees up, the Sun %.0f.\n", when,
                context.altitudes->jupiter, context.altitudes->sun);
  return text;
}

std::string greatestText(const Event& maximum) {
  char text[160];
  std::snprintf(text, sizeof text, "Greatest at %s: %.0f %% of %s's disc covered, centres %.0f km apart.\n",
                isoUtc(maximum.julianDay).c_str(), 100.0 * maximum.covered, satelliteNames[maximum.satellite],
                maximum.minSeparationKm);
  return text;
}

}  // namespace

struct CalendarFile::Calendar {
  icalcomponent* component;
};

CalendarFile::CalendarFile(Output& out, double madeAtJulianDay)
    : out_(out),
      calendar_(std::make_unique<Calendar>(Calendar{icalcomponent_new_vcalendar()})),
      madeAt_(madeAtJulianDay) {
  icalcomponent_add_property(calendar_->component, icalproperty_new_version("2.0"));
  icalcomponent_add_property(calendar_->component, icalproperty_new_prodid("-//Jovian//jovian-almanac//EN"));
}

CalendarFile::~CalendarFile() {
  icalcomponent_free(calendar_->component);
}

void CalendarFile::addEntry(double start, double end, const std::string& uid, const std::string& summary,
                            const std::string& description) {
  icalcomponent* entry = icalcomponent_new_vevent();
  icalcomponent_add_property(entry, icalproperty_new_uid(uid.c_str()));
  icalcomponent_add_property(entry, icalproperty_new_dtstamp(utcTime(madeAt_)));
  icalcomponent_add_property(entry, icalproperty_new_dtstart(utcTime(start)));
  icalcomponent_add_property(entry, icalproperty_new_dtend(utcTime(end)));
  icalcomponent_add_property(entry, icalproperty_new_summary(summary.c_str()));
  if (!description.empty())
    icalcomponent_add_property(entry, icalproperty_new_description(description.c_str()));
  icalcomponent_add_component(calendar_->component, entry);
}

void CalendarFile::addPassage(const Event& event, const EventContext& context) {
  const std::string who = whoOf(event);
  addEntry(event.julianDay - passageHalfWindowDays, event.julianDay + passageHalfWindowDays,
           "jovian-" + who + "-CM-" + compactUtc(event.julianDay) + "@jovian-almanac",
           std::string(notationOf(event.kind).words) + " (" + who + " CM)",
           "On the central meridian at " + isoUtc(event.julianDay) + ".\n" + altitudesText("Then", context));
}

void CalendarFile::addPhenomenon(const Opened& start, const Event& event, const EventContext& context) {
  const int k = event.satellite;
  std::string description =
      "From " + isoUtc(start.event.julianDay) + " to " + isoUtc(event.julianDay) + ".\n";
  if (event.by != 0) {
    if (start.maximum) description += greatestText(*start.maximum);
    description += altitudesText("At the start", start.context);
    addEntry(start.event.julianDay, event.julianDay,
             "jovian-" + mutualCode(event, "") + "-" + compactUtc(start.event.julianDay) + "@jovian-almanac",
             std::string(satelliteNames[event.by]) + " " + notationOf(event.kind).words + " " +
                 satelliteNames[k] + " (" + mutualCode(event) + ")",
             description);
    return;
  }
  const std::string who = satelliteNumerals[k];
  description += altitudesText("At the start", start.context) + altitudesText("At the end", context);
  if (!start.event.observable()) description += "The start cannot be seen.\n";
  if (!event.observable()) description += "The end cannot be seen.\n";
  addEntry(start.event.julianDay, event.julianDay,
           "jovian-" + who + "-" + notation(event.kind) + "-" + compactUtc(start.event.julianDay) +
               "@jovian-almanac",
           std::string(satelliteNames[k]) + " " + notationOf(event.kind).words + " (" + who + " " +
               notation(event.kind) + ")",
           description);
}

void CalendarFile::write(const Event& event, const EventContext& context) {
  if (event.edge == Edge::passage) {
    if (context.selected) addPassage(event, context);
    return;
  }
  const auto key = std::pair{event.satellite * 10 + event.by, event.kind};
  if (event.edge == Edge::maximum) {
    if (const auto found = opened_.find(key); found != opened_.end()) found->second.maximum = event;
    return;
  }
  if (event.edge == Edge::start) {
    opened_[key] = {event, context, std::nullopt};
    return;
  }
  const auto found = opened_.find(key);
  if (found == opened_.end()) return;  // began before the range
  const Opened start = found->second;
  opened_.erase(found);
  if (start.context.selected || context.selected) addPhenomenon(start, event, context);
}

void CalendarFile::finish() {
  char* text = icalcomponent_as_ical_string_r(calendar_->component);
  out_.append(text);
  std::free(text);
}

std::unique_ptr<EventWriter> calendarEventWriter(Output& out, const EventListSettings& settings) {
  return std::make_unique<CalendarFile>(out, settings.madeAtJulianDay);
}

}  // namespace jovian::almanac
