#include "almanac/format/red_spot_note.hpp"

#include <cmath>
#include <cstdio>

#include "almanac/format/iso_time.hpp"
#include "core/degrees.hpp"
#include "events/red_spot.hpp"

namespace jovian::almanac {

namespace {

std::string formatted(const char* format, double a, double b = 0.0) {
  char text[96];
  std::snprintf(text, sizeof text, format, a, b);
  return text;
}

std::string measuredNote(double from) {
  const events::RedSpotPlace place = events::redSpotPlaceAt(from);
  const std::string at = formatted("# Red Spot: System II %.1f at the start", place.longitude);
  switch (place.basis) {
    case events::RedSpotPlace::Basis::measured:
      return at + ", from published measurements (JUPOS, Sky & Telescope); --red-spot LON for another\n";
    case events::RedSpotPlace::Basis::heldBeforeTheTable:
      return at + ", its first measurement here (1990-12-01) held: --red-spot LON for an older one\n";
    case events::RedSpotPlace::Basis::carriedOn:
      break;
  }
  return at + ", extrapolated from its last measurement here (" +
         formatted("%.0f", place.lastMeasuredLongitude) + ", JUPOS, " +
         isoUtc(place.lastMeasuredJulianDay).substr(0, 10) + ")\n#   at " +
         formatted("%+.2f", place.driftPerMonth) +
         " degrees a month: give a recent one with --red-spot LON (and --red-spot-drift)\n";
}

}  // namespace

std::string redSpotNote(const Request& request) {
  using Source = Request::RedSpotSource;
  const events::Feature& spot = request.search.redSpot;
  switch (request.redSpotSource) {
    case Source::measured:
      return measuredNote(request.from);
    case Source::windowsMark:
      return "# Red Spot: System I 0, the window program's mark, not the real spot; --red-spot LON for "
             "that\n";
    case Source::given:
      break;
  }
  std::string note = formatted(
      spot.systemI ? "# Red Spot: System I %.1f (--red-spot)" : "# Red Spot: System II %.1f (--red-spot)",
      reducedDegrees(spot.longitude));
  if (spot.driftPerDay != 0.0) {
    note += formatted(", drifting %+.2f degrees a month", spot.driftPerDay * events::daysPerMonth) +
            " from " + isoUtc(spot.epoch) +
            (request.redSpotEpochGiven ? "" : " (the start: no --red-spot-epoch given)");
  }
  return note + "\n";
}

}  // namespace jovian::almanac
