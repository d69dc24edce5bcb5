#pragma once

#include <optional>
#include <string>

#include "ephemeris/observer.hpp"
#include "events/event.hpp"

namespace jovian::almanac {

// Writes a mutual event's light curve into `folder`, named by the instant and the pair
// (2026-12-02T10-48-09_3E1): .csv, the light every 2 s from two minutes before the first contact to two
// after the last (jd, utc, light as a fraction of the light before); .png, the curve with the contacts
// and the least light marked and, with a site, the altitudes of Jupiter and the Sun then. `maximum` is
// the event's maximum. Each file is written whole or not at all; a failure is thrown (runtime_error).
void writeLightCurve(const std::string& folder, const events::Event& maximum,
                     const std::optional<ephemeris::Site>& site);

}  // namespace jovian::almanac
