// The table command's run: one row for each step, worked out on every processor and written in order.

#include "almanac/table/table_command.hpp"

#include <algorithm>
#include <memory>
#include <string>

#include "almanac/messages/progress.hpp"
#include "almanac/parallel/in_order.hpp"
#include "almanac/parallel/pieces.hpp"
#include "almanac/table/table_writers.hpp"

namespace jovian::almanac {

namespace {

TableColumns columnsOf(const Request& request) {
  TableColumns columns;
  columns.fields = request.fields;
  columns.precise = events::isPrecise(request.theory);
  columns.theory = request.theory;
  columns.shown = request.shown;
  columns.diagram = request.diagram;
  columns.redSpotNote = redSpotHeader(request.redSpot, request.from);
  columns.zone = request.timeZone;
  columns.precision = request.precision;
  return columns;
}

double rowInstant(const Request& request, long long n) {
  return request.from + static_cast<double>(n) * request.stepDays;
}

// The rows of one thread: its sky, and with a site its view of the site's sky.
class RowSource {
 public:
  explicit RowSource(const Request& request) : request_(request), sky_(request.theory) {
    if (request.site) site_.emplace(*request.site);
  }
  void write(TableWriter& table, long long n) {
    const double julianDay = rowInstant(request_, n);
    const events::Sky sky = sky_.at(julianDay, request_.band);
    table.row(TableRow{sky, site_ ? std::optional(site_->altitudesAt(julianDay)) : std::nullopt});
  }

 private:
  const Request& request_;
  events::SkySource sky_;
  std::optional<ephemeris::SiteSky> site_;
};

}  // namespace

void writeTable(const Request& request, Output& out) {
  Progress progress;
  const TableColumns columns = columnsOf(request);
  tableWriterFor(request.format, out, columns)->header();
  const long long pieces = (request.rows + rowsPerPiece - 1) / rowsPerPiece;
  const unsigned threads = usableProcessors();
  if (threads <= 1 || pieces <= 1) {
    const auto table = tableWriterFor(request.format, out, columns);
    RowSource rows(request);
    for (long long n = 0; n < request.rows && out.ok(); ++n) {
      rows.write(*table, n);
      if (n % 65536 == 0) progress(static_cast<double>(n) / static_cast<double>(request.rows));
    }
    return;
  }
  long long written = 0;
  runInOrder<std::string>(
      pieces, threads, windowFor(threads),
      [&] {
        auto rows = std::make_shared<RowSource>(request);
        auto collected = std::make_shared<Output>();
        std::shared_ptr<TableWriter> table = tableWriterFor(request.format, *collected, columns);
        return [&request, rows, collected, table](long long piece, std::string& text) {
          const long long end = std::min(request.rows, (piece + 1) * rowsPerPiece);
          collected->exchangeCollected(text);  // the rows go into the memory `text` held
          for (long long n = piece * rowsPerPiece; n < end; ++n) rows->write(*table, n);
          collected->exchangeCollected(text);
        };
      },
      [&](std::string& text) {
        out.append(text);
        progress(static_cast<double>(++written) / static_cast<double>(pieces));
        return out.ok();
      });
}

}  // namespace jovian::almanac
