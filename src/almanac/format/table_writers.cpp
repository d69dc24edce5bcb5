#include "almanac/format/table_writers.hpp"

namespace jovian::almanac {

std::unique_ptr<TableWriter> tableWriterFor(Format format, Output& out, const TableColumns& columns) {
  switch (format) {
    case Format::csv:
      return csvTableWriter(out, columns);
    case Format::json:
      return jsonTableWriter(out);
    default:
      return textTableWriter(out, columns);
  }
}

std::string_view theoryLine(events::Theory theory) {
  return theory == events::Theory::precise
             ? "# precise theory: L1.2 satellites, VSOP87 Jupiter, the oblate planet; times UT\n"
             : "# low-precision theory: the window program's method; times UT\n";
}

}  // namespace jovian::almanac
