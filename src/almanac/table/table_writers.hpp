#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "almanac/format/output.hpp"
#include "almanac/table/table_fields.hpp"
#include "almanac/time/local_time.hpp"
#include "core/satellite_number.hpp"
#include "events/search/sky.hpp"

namespace jovian::almanac {

// The fields of a row: those of the instant and of Jupiter, then for each satellite shown its own, each in
// the order given.
struct TableFields {
  std::vector<SkyField> sky;
  std::vector<SatelliteField> satellite;
};

// The fields unless --columns chooses them: in text the core ones, the instant (on the zone's clocks with
// one), the meridians, the phase angle (and with a site the altitudes) and each satellite's x, y and
// phenomena, in 120 characters (132 with a site); with `wide` in text, and always in csv and json, every
// field the theory has (System III and z only the precise one; the local instant only with a zone, the
// altitudes with a site).
TableFields standardFields(Format format, bool wide, bool precise, bool zoned, bool sited = false);

// What a table shows and how.
struct TableColumns {
  TableFields fields;
  bool precise = false;  // whether the values come from the modern theory (System III and z there)
  events::Theory theory = events::Theory::low;  // which theory, for the text's first line
  PerSatellite<bool> shown{{true, true, true, true}};
  bool diagram = false;       // text: the one-line diagram after the columns, as an inverting telescope shows
  std::string redSpotNote{};  // text: the header's lines on the Red Spot, after the theory's
  std::optional<TimeZone> zone;              // the clocks of the local instant
  Precision precision = Precision::rounded;  // csv and json: how finely the numbers are written

  // Every field of that format's standard table, as the command line's defaults choose.
  static TableColumns standard(Format format, bool precise, bool wide = false) {
    TableColumns columns;
    columns.fields = standardFields(format, wide, precise, false);
    columns.precise = precise;
    columns.theory = precise ? events::Theory::precise : events::Theory::low;
    return columns;
  }
};

// A table: a header (text and csv), then one row per instant, each written straight into the output.
class TableWriter {
 public:
  virtual ~TableWriter() = default;
  virtual void header() = 0;
  virtual void row(const TableRow& row) = 0;
  // A row without a site.
  void row(const events::Sky& sky) { row(TableRow{sky, std::nullopt}); }
};

// The writer of a format: text, csv or json (ics is refused for tables by the command line).
std::unique_ptr<TableWriter> tableWriterFor(Format format, Output& out, const TableColumns& columns);

// Each format's writer.
std::unique_ptr<TableWriter> textTableWriter(Output& out, const TableColumns& columns);
std::unique_ptr<TableWriter> csvTableWriter(Output& out, const TableColumns& columns);
std::unique_ptr<TableWriter> jsonTableWriter(Output& out, const TableColumns& columns);

}  // namespace jovian::almanac
