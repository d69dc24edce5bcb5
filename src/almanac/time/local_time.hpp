#pragma once

#include <string>

namespace jovian::almanac {

// An instant as the clocks of a place show it.
struct LocalTime {
  std::string iso;              // 2027-04-02T20:09:33+02:00, to the nearest second
  std::string clock;            // 20:09:33
  std::string offset;           // +02:00, the zone's offset from UT then (+00:09:21 where it has seconds)
  long offsetSeconds = 0;       // the same offset, seconds ahead of UT
  std::string night;            // the night it belongs to: "night of 2027-04-02 to 2027-04-03" (noon to noon)
  bool repeated = false;        // the clock shows this time twice that night (summer time ending)
  double offsetBeganJulianDay;  // when the zone's clocks last changed to this offset (UT)
};

// How a zone's clocks show a calendar date and time of day: once; twice, where summer time ends (the
// first instant and the second, told apart by their offsets); or never, where the clocks skip it (what they
// show just before the change and just after it).
struct ClockTimeShown {
  enum class Times { once, twice, never } times = Times::once;
  double julianDay = 0.0;        // UT: of a time shown twice the first, of one skipped the change's instant
  double secondJulianDay = 0.0;  // UT: of a time shown twice, the second
  std::string offset, secondOffset;    // twice: the offsets of the first and of the second (+02:00)
  std::string skippedFrom, skippedTo;  // never: 2027-03-28T02:00:00 and 2027-03-28T03:00:00
};
// The night (noon to noon) an instant belongs to on UT's clocks, as LocalTime::night writes it.
std::string utNightOf(double julianDayUt);

// A time zone of the system's tz database (an IANA name such as Europe/Paris), summer time included.
class TimeZone {
 public:
  // The zone of that name. A name the database does not hold, or a database that cannot be read, is
  // refused (Refusal) with the reason.
  static TimeZone named(const std::string& name);
  LocalTime at(double julianDayUt) const;
  // The instant (UT) the zone's clocks show as this calendar date and time of day: of a time the clocks
  // show twice, the first; of one they skip, the instant they skip from.
  double julianDayOf(int year, int month, int day, int hour, int minute, int second) const;
  // The same, with how often the clocks show it.
  ClockTimeShown shownAs(int year, int month, int day, int hour, int minute, int second) const;
  // The Julian Day the zone's clocks show at an instant (UT): their date with the time of day as its
  // fraction.
  double clockJulianDayOf(double julianDayUt) const;
  // The instants (UT) of the zone's midnight and noon on the date its clocks show at an instant.
  double localMidnightOf(double julianDayUt) const;
  double localNoonOf(double julianDayUt) const;
  const std::string& name() const { return name_; }

 private:
  TimeZone(const void* zone, std::string name) : zone_(zone), name_(std::move(name)) {}
  double localTimeOfDayOf(double julianDayUt, int hour) const;
  const void* zone_;  // the zone library's (see zone_database.hpp)
  std::string name_;
};

}  // namespace jovian::almanac
