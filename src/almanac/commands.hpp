#pragma once

#include "almanac/cli/request.hpp"
#include "almanac/format/output.hpp"

namespace jovian::almanac {

// The table a request asks for, written to the output row by row.
void writeTable(const Request& request, Output& out);

// The event list (or calendar) a request asks for, written to the output as the events are found, each
// with what the observer's options add: the altitudes at the site, the zone's clock, whether --visible
// keeps it.
void writeEvents(const Request& request, Output& out);

// The view a request asks for: its text to the output, or its pictures to their files.
void writeView(const Request& request, Output& out);

}  // namespace jovian::almanac
