#pragma once

#include <cairo.h>

#include "almanac/chart/chart.hpp"

namespace jovian::almanac {

// The time axis of the chart: midnights with their dates, hours with ticks and labels, on the request's
// zone's clocks or UT's.
void drawTimeAxis(cairo_t* cr, const ChartFrame& frame, const ChartRequest& request);

}  // namespace jovian::almanac
