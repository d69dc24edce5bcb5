#include "almanac/calendar_file.hpp"

#include <libical/ical.h>

#include <cmath>
#include <cstdlib>

#include "almanac/event_notation.hpp"
#include "almanac/time_text.hpp"
#include "astro/satellite_number.hpp"

namespace jovian::almanac {

namespace {

constexpr double passageHalfWindowDays = 50.0 / 1440.0;
constexpr const char* numerals[] = {"I", "II", "III", "IV"};

icaltimetype utcTime(double julianDay) {
  const auto seconds = static_cast<time_t>(unixSecondsOf(julianDay));
  return icaltime_from_timet_with_zone(seconds, 0, icaltimezone_get_utc_timezone());
}

const char* phenomenonWords(EventKind kind) {
  return notationOf(kind).words;
}

const char* notation(EventKind kind) {
  return notationOf(kind).abbreviation;
}

std::string compactUtc(double julianDay) {
  std::string text = isoUtc(julianDay);  // 2027-04-02T20:09:33Z
  std::string compact;
  for (const char c : text) {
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

}  // namespace

struct CalendarFile::Calendar {
  icalcomponent* component;
};

CalendarFile::CalendarFile(double madeAtJulianDay)
    : calendar_(std::make_unique<Calendar>(Calendar{icalcomponent_new_vcalendar()})),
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

void CalendarFile::add(const Event& event, const EventContext& context, bool keep) {
  if (event.edge == Edge::passage) {
    if (!keep) return;
    const char* who = event.kind == EventKind::redSpotMeridian ? "RS" : "UA";
    addEntry(
        event.julianDay - passageHalfWindowDays, event.julianDay + passageHalfWindowDays,
        std::string("jovian-") + who + "-CM-" + compactUtc(event.julianDay) + "@jovian-almanac",
        std::string(phenomenonWords(event.kind)) + " (" + who + " CM)",
        "On the central meridian at " + isoUtc(event.julianDay) + ".\n" + altitudesText("Then", context));
    return;
  }
  const auto key = std::pair{event.satellite * 10 + event.by, event.kind};
  if (event.edge == Edge::maximum) {
    if (const auto found = opened_.find(key); found != opened_.end()) found->second.maximum = event;
    return;
  }
  if (event.edge == Edge::start) {
    opened_[key] = {event, context, keep, std::nullopt};
    return;
  }
  const auto found = opened_.find(key);
  if (found == opened_.end()) return;  // began before the range
  const Opened start = found->second;
  opened_.erase(found);
  if (!start.keep && !keep) return;
  const int k = event.satellite;
  std::string description =
      "From " + isoUtc(start.event.julianDay) + " to " + isoUtc(event.julianDay) + ".\n";
  if (event.by != 0) {
    // A mutual event: 1 O 2, Io occults Europa.
    const std::string code = std::to_string(event.by) + " " + notation(event.kind) + " " + std::to_string(k);
    if (start.maximum) {
      char text[160];
      std::snprintf(text, sizeof text,
                    "Greatest at %s: %.0f %% of %s's disc covered, centres %.0f km apart.\n",
                    isoUtc(start.maximum->julianDay).c_str(), 100.0 * start.maximum->covered,
                    astro::satelliteNames[k], start.maximum->minSeparationKm);
      description += text;
    }
    description += altitudesText("At the start", start.context);
    addEntry(start.event.julianDay, event.julianDay,
             "jovian-" + std::to_string(event.by) + notation(event.kind) + std::to_string(k) + "-" +
                 compactUtc(start.event.julianDay) + "@jovian-almanac",
             std::string(astro::satelliteNames[event.by]) + " " + phenomenonWords(event.kind) + " " +
                 astro::satelliteNames[k] + " (" + code + ")",
             description);
    return;
  }
  const std::string who = numerals[k - 1];
  description += altitudesText("At the start", start.context) + altitudesText("At the end", context);
  if (!start.event.observable()) description += "The start cannot be seen.\n";
  if (!event.observable()) description += "The end cannot be seen.\n";
  addEntry(start.event.julianDay, event.julianDay,
           "jovian-" + who + "-" + notation(event.kind) + "-" + compactUtc(start.event.julianDay) +
               "@jovian-almanac",
           std::string(astro::satelliteNames[k]) + " " + phenomenonWords(event.kind) + " (" + who + " " +
               notation(event.kind) + ")",
           description);
}

void CalendarFile::writeTo(Output& out) const {
  char* text = icalcomponent_as_ical_string_r(calendar_->component);
  out.append(text);
  std::free(text);
}

}  // namespace jovian::almanac
