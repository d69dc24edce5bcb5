#pragma once

#include <string>

namespace date {
class time_zone;
}

namespace jovian::almanac {

// An instant as the clocks of a place show it.
struct LocalTime {
  std::string iso;    // 2027-04-02T20:09:33+02:00, to the nearest second
  std::string clock;  // 20:09:33
  std::string night;  // the night it belongs to: "night of 2027-04-02 to 2027-04-03" (noon to noon)
};

// A time zone of the system's tz database (an IANA name such as Europe/Paris), summer time included.
class TimeZone {
 public:
  // The zone of that name. A name the database does not hold, or a database that cannot be read, is
  // refused (Refusal) with the reason.
  static TimeZone named(const std::string& name);
  LocalTime at(double julianDayUt) const;
  const std::string& name() const { return name_; }

 private:
  TimeZone(const date::time_zone* zone, std::string name) : zone_(zone), name_(std::move(name)) {}
  const date::time_zone* zone_;
  std::string name_;
};

}  // namespace jovian::almanac
