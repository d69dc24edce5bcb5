// The table command's checks: the step, the fields of a row, the rows counted.

#include <cstdint>
#include <limits>

#include "almanac/cli/request_checks.hpp"
#include "almanac/messages/refusal.hpp"
#include "almanac/table/table_columns.hpp"
#include "almanac/table/table_command.hpp"
#include "astro/time_steps.hpp"

namespace jovian::almanac {

void checkTable(const TypedOptions& typed, Request& request, double now) {
  request.command = Request::Command::table;
  if (request.format == Format::ics) throw Refusal("--format ics is for events, not tables");
  request.stepDays = readDuration("--step", typed.step);
  // Julian Days near 2.4 million tell instants apart to some microseconds: a step must be longer.
  if (request.stepDays < 0.001 / 86400.0) {
    throw Refusal("--step " + inQuotes(typed.step) +
                  " is shorter than a millisecond, too short to tell instants apart");
  }
  request.band = readNumber("--band", typed.band);
  request.diagram = typed.diagram;
  if (request.diagram && request.format != Format::text)
    throw Refusal("--diagram is for text tables: csv and json carry x and y themselves");
  const bool precise = events::isPrecise(request.theory);
  if (typed.siteOption->count() > 0) request.site = readSite(typed.site);
  const bool sited = request.site.has_value();
  if (typed.columnsOption->count() > 0) {
    if (typed.wide) throw Refusal("--wide and --columns both say which fields a row has: give one");
    request.fields = readColumns(typed.columns, precise, request.timeZone.has_value(), sited);
  } else {
    request.fields = standardFields(request.format, typed.wide, precise, request.timeZone.has_value(), sited);
  }
  request.precision = typed.precision == "full" ? Precision::full : Precision::rounded;
  if (request.precision == Precision::full && request.format == Format::text)
    throw Refusal("--precision is for csv and json: the text's columns have their own decimals");
  checkRedSpot(typed, request, now);
  if (typed.satellitesOption->count() > 0) request.shown = readSatellites(typed.satellites);
  const auto limit = typed.allowLarge ? std::numeric_limits<std::int64_t>::max() / 2 : largestRun;
  const auto rows = astro::instantsThrough(request.from, request.to, request.stepDays, limit);
  if (!rows) {
    if (typed.allowLarge)
      throw Refusal("--step " + inQuotes(typed.step) + " gives more rows than can be counted");
    throw Refusal(
        "that is more than ten million rows; ask for them with --allow-large, or choose a longer --step");
  }
  request.rows = *rows;
}

}  // namespace jovian::almanac
