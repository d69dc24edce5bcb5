#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "almanac/format/event_writers.hpp"

namespace jovian::almanac {

// The event list as an iCalendar file (RFC 5545, written by libical): one VEVENT a phenomenon from its
// start to its end, a meridian passage as the window of passageHalfWindowDays either side of it; the
// summary in words and in the observers' notation, the altitudes at the site in the description when a
// site is given, times in UTC, a UID made of the satellite, the phenomenon and its start (the same for the
// same phenomenon in every file), DTSTAMP when the file was made. A phenomenon under way at the start or
// the end of the range has only one edge in it and is left out.
class CalendarFile final : public EventWriter {
 public:
  explicit CalendarFile(Output& out, double madeAtJulianDay);
  ~CalendarFile() override;
  CalendarFile(const CalendarFile&) = delete;
  CalendarFile& operator=(const CalendarFile&) = delete;

  void header() override {}
  void write(const events::Event& event, const EventContext& context) override;
  void finish() override;

 private:
  struct Opened {
    events::Event event;
    EventContext context;
    std::optional<events::Event> maximum;  // of a mutual event
  };
  void addEntry(double start, double end, const std::string& uid, const std::string& summary,
                const std::string& description);
  void addPassage(const events::Event& event, const EventContext& context);
  void addPhenomenon(const Opened& start, const events::Event& end, const EventContext& context);

  struct Calendar;
  Output& out_;
  std::unique_ptr<Calendar> calendar_;
  double madeAt_;
  std::map<std::pair<int, events::EventKind>, Opened> opened_;
};

// A meridian passage in a calendar: the time either side of it that the feature is well placed, 50
// minutes (some 30 degrees of rotation, where the foreshortening is still small).
inline constexpr double passageHalfWindowDays = 50.0 / 1440.0;

}  // namespace jovian::almanac
