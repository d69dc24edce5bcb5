#pragma once

#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "almanac/time/local_time.hpp"
#include "ephemeris/observer.hpp"
#include "events/search/event.hpp"

namespace jovian::almanac {

// Writes a mutual event's light curve into `folder`, named by the instant of its (first) least light on
// the clocks of `zone` (UT without one) and its code (2026-12-03T06-47-42+0900_3E2, UT's
// 2026-12-02T21-47-42_3E2): .csv, the light every 2 s from two minutes before the first contact to two
// after the last (jd, utc, on a zone's clocks local too, light as a fraction of the light before); .png,
// the curve on the zone's clocks, its light in fractions and magnitudes, the contacts, the 1 % level and
// each least light marked and, with a site, the altitudes of Jupiter and the Sun then. `maxima` are the
// event's maxima, one for each minimum of its light. The two are written whole or not at all, together
// (see writeTogether): a name that cannot be replaced, or a failure, is thrown as FilesSkipped.
void writeLightCurve(const std::string& folder, const std::vector<events::Event>& maxima,
                     const std::optional<ephemeris::Site>& site, const std::optional<TimeZone>& zone);

// Hears an event list as it is written and writes each mutual event's curve once, at its end, when any
// of its maxima was listed.
class LightCurveFiles {
 public:
  LightCurveFiles(std::string folder, std::optional<ephemeris::Site> site, std::optional<TimeZone> zone)
      : folder_(std::move(folder)), site_(std::move(site)), zone_(std::move(zone)) {}
  void add(const events::Event& event, bool listed);

 private:
  struct Open {
    std::vector<events::Event> maxima;
    bool listed = false;
  };
  std::string folder_;
  std::optional<ephemeris::Site> site_;
  std::optional<TimeZone> zone_;
  std::map<std::tuple<int, int, events::EventKind>, Open> open_;
};

}  // namespace jovian::almanac
