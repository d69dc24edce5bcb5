#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "almanac/events.hpp"
#include "almanac/output.hpp"

namespace jovian::almanac {

// The event list as an iCalendar file (RFC 5545, written by libical): one VEVENT a phenomenon from its
// start to its end, a meridian passage as the 50 minutes either side of it; the summary in words and in
// the observers' notation, the altitudes at the site in the description when a site is given, times in
// UTC, a UID made of the satellite, the phenomenon and its start (the same for the same phenomenon in
// every file), DTSTAMP when the file was made. A phenomenon under way at the start or the end of the range
// has only one edge in it and is left out.
class CalendarFile {
 public:
  explicit CalendarFile(double madeAtJulianDay);
  ~CalendarFile();
  CalendarFile(const CalendarFile&) = delete;
  CalendarFile& operator=(const CalendarFile&) = delete;

  // `keep` tells whether the phenomenon (its start or its end) is worth a calendar entry.
  void add(const Event& event, const EventContext& context, bool keep);
  void writeTo(Output& out) const;

 private:
  struct Opened {
    Event event;
    EventContext context;
    bool keep;
    std::optional<Event> maximum;  // of a mutual event
  };
  void addEntry(double start, double end, const std::string& uid, const std::string& summary,
                const std::string& description);

  struct Calendar;
  std::unique_ptr<Calendar> calendar_;
  double madeAt_;
  std::map<std::pair<int, EventKind>, Opened> opened_;
};

}  // namespace jovian::almanac
