#pragma once

#include <string>

#include "almanac/cli/request.hpp"

namespace jovian::almanac {

// The line an event list's header gives the Red Spot: the longitude its passages are for, where that
// comes from (measured, extrapolated past the last measurement, given, or the window's fixed mark) and how
// to give another.
std::string redSpotNote(const Request& request);

}  // namespace jovian::almanac
