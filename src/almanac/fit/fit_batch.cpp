// A campaign at once: many curves fitted on every processor, a row a curve and event, and a summary.

#include "almanac/fit/fit_batch.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <utility>

#include "almanac/fit/curve_fit.hpp"
#include "almanac/format/csv.hpp"
#include "almanac/format/event_notation.hpp"
#include "almanac/format/numbers.hpp"
#include "almanac/messages/progress.hpp"
#include "almanac/messages/refusal.hpp"
#include "almanac/parallel/in_order.hpp"
#include "almanac/time/iso_time.hpp"

namespace jovian::almanac {

namespace {

// One row: a curve's event, or the curve alone where it could not be used.
struct Row {
  Row(std::string f, std::string e, std::string s, std::string n)
      : file(std::move(f)), event(std::move(e)), status(std::move(s)), note(std::move(n)) {}
  std::string file, event, status, note;
  bool fitted = false;
  events::FittedEvent fit;
  double ut1MinusUtcS = 0.0, chi2PerDof = 0.0, residualRms = 0.0;
  int points = 0;
};

struct CurveRows {
  std::vector<Row> rows;
  int exitCode = fitAllFitted;
};

std::string statusOf(EventRecord::Status status) {
  switch (status) {
    case EventRecord::Status::fitted:
      return "fitted";
    case EventRecord::Status::noDrop:
      return "no drop";
    case EventRecord::Status::leftOut:
      return "left out";
  }
  return "";
}

CurveRows rowsOf(const FitRequest& request, const std::string& file) {
  CurveRows result;
  try {
    const ObservedCurve curve = readObservedCurve(file, request.reading);
    const CurveFit fit = fitCurve(file, curve, {request.event, request.slope});
    std::string warnings;
    for (const auto& w : curve.warnings) warnings += (warnings.empty() ? "" : "; ") + w;
    for (const EventRecord& record : fit.events) {
      Row row{file, mutualCode(record.maximum), statusOf(record.status), record.note};
      if (!warnings.empty()) row.note = row.note.empty() ? warnings : row.note + "; " + warnings;
      row.fitted = record.status == EventRecord::Status::fitted;
      row.fit = record.fit;
      row.ut1MinusUtcS = fit.earthRotation.ut1MinusUtcS;
      row.chi2PerDof = fit.chi2PerDof;
      row.residualRms = fit.residualRms;
      row.points = fit.points;
      if (record.status == EventRecord::Status::noDrop)
        result.exitCode = std::max(result.exitCode, fitSomeWithoutResult);
      result.rows.push_back(std::move(row));
    }
  } catch (const Refusal& refusal) {
    // One curve alone is refused as every input is: in one line on standard error.
    if (!request.batch) throw;
    result.rows.push_back(Row{file, "", "refused", refusal.what()});
    result.exitCode = fitSomeRefused;
  } catch (const std::exception& failure) {
    if (!request.batch) throw;
    result.rows.push_back(Row{file, "", "no fit", failure.what()});
    result.exitCode = std::max(result.exitCode, fitSomeWithoutResult);
  }
  return result;
}

std::string fixed(double value, int decimals) {
  return fixedText(value, decimals);
}

void appendJsonString(std::string& text, const std::string& value) {
  text += '"';
  for (const char c : withControlsEscaped(value)) {
    if (c == '"' || c == '\\') text += '\\';
    text += c;
  }
  text += '"';
}

// A field of a batch's csv: the almanac's one CSV writing, its control characters escaped first.
std::string csvOf(const std::string& value) {
  return csvField(withControlsEscaped(value));
}

constexpr const char* csvHeader =
    "file,event,status,timeOffsetS,timeOffsetSigmaS,drop,dropSigma,modelDrop,leastLightObserved,"
    "leastLightComputed,ut1MinusUtcS,chi2PerDof,points,residualRms,note\n";

void appendRow(std::string& text, const Row& row, const FitRequest& request) {
  const bool figures = row.fitted || row.status == "no drop";
  const auto& f = row.fit;
  if (request.json) {
    text += "{\"file\":";
    appendJsonString(text, row.file);
    text += ",\"event\":";
    appendJsonString(text, row.event);
    text += ",\"status\":";
    appendJsonString(text, row.status);
    if (figures) {
      for (const auto& [name, value] : {std::pair{"timeOffsetS", f.timeOffsetS},
                                        {"timeOffsetSigmaS", f.timeOffsetSigmaS},
                                        {"drop", f.drop},
                                        {"dropSigma", f.dropSigma},
                                        {"modelDrop", f.modelDrop}}) {
        text += std::string(",\"") + name + "\":";
        appendJsonNumber(text, value);
      }
      text += ",\"leastLightObserved\":\"" + isoUtcTenths(f.leastLightObserved) + "\"";
      text += ",\"leastLightComputed\":\"" + isoUtcTenths(f.leastLightComputed) + "\"";
      for (const auto& [name, value] : {std::pair{"ut1MinusUtcS", row.ut1MinusUtcS},
                                        {"chi2PerDof", row.chi2PerDof},
                                        {"points", static_cast<double>(row.points)},
                                        {"residualRms", row.residualRms}}) {
        text += std::string(",\"") + name + "\":";
        appendJsonNumber(text, value);
      }
    }
    text += ",\"note\":";
    appendJsonString(text, row.note);
    text += "}\n";
    return;
  }
  if (request.csv) {
    text += csvOf(row.file) + "," + row.event + "," + row.status + ",";
    if (figures) {
      text += fixed(f.timeOffsetS, 1) + "," + fixed(f.timeOffsetSigmaS, 1) + "," + fixed(f.drop, 4) + "," +
              fixed(f.dropSigma, 4) + "," + fixed(f.modelDrop, 4) + "," + isoUtcTenths(f.leastLightObserved) +
              "," + isoUtcTenths(f.leastLightComputed) + "," + fixed(row.ut1MinusUtcS, 3) + "," +
              fixed(row.chi2PerDof, 2) + "," + std::to_string(row.points) + "," + fixed(row.residualRms, 4);
    } else {
      text += ",,,,,,,,,,";
    }
    text += "," + csvOf(row.note) + "\n";
    return;
  }
  char line[256];
  if (figures) {
    std::snprintf(line, sizeof line, "%-4s %-8s %8.1f %6.1f %7.4f %7.4f  %s  %5.2f %6d", row.event.c_str(),
                  row.status.c_str(), f.timeOffsetS, f.timeOffsetSigmaS, f.drop, f.dropSigma,
                  isoUtcTenths(f.leastLightObserved).c_str(), row.chi2PerDof, row.points);
  } else {
    std::snprintf(line, sizeof line, "%-4s %-8s %8s %6s %7s %7s  %-23s  %5s %6s", row.event.c_str(),
                  row.status.c_str(), "", "", "", "", "", "", "");
  }
  text += line + std::string("  ") + withControlsEscaped(row.file);
  if (!row.note.empty()) text += "  (" + withControlsEscaped(row.note) + ")";
  text += '\n';
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
}

// The summary per event: the curves fitted, the median O-C and its scatter (1.4826 times the median
// absolute deviation, the standard deviation where the O-Cs are normal, not thrown by a few wild ones).
std::string summaryOf(const std::map<std::string, std::vector<double>>& offsets, const FitRequest& request) {
  std::string text =
      request.json || request.csv ? "" : "\n# summary: event, curves fitted, median O-C (s), scatter (s)\n";
  if (request.csv) text += "# summary: event,curves,medianTimeOffsetS,scatterS\n";
  for (const auto& [code, values] : offsets) {
    const double middle = median(values);
    std::vector<double> deviations;
    for (const double v : values) deviations.push_back(std::fabs(v - middle));
    const double scatter = 1.4826 * median(deviations);
    if (request.json) {
      text += "{\"summary\":\"" + code + "\",\"curves\":" + std::to_string(values.size()) +
              ",\"medianTimeOffsetS\":";
      appendJsonNumber(text, middle);
      text += ",\"scatterS\":";
      appendJsonNumber(text, scatter);
      text += "}\n";
    } else if (request.csv) {
      text += "# " + code + "," + std::to_string(values.size()) + "," + fixed(middle, 1) + "," +
              fixed(scatter, 1) + "\n";
    } else {
      char line[96];
      std::snprintf(line, sizeof line, "%-4s %5zu %8.1f %6.1f\n", code.c_str(), values.size(), middle,
                    scatter);
      text += line;
    }
  }
  return text;
}

}  // namespace

std::vector<std::string> curvesOf(const std::vector<std::string>& given, bool& batch) {
  namespace fs = std::filesystem;
  std::vector<std::string> curves;
  batch = given.size() > 1;
  for (const std::string& path : given) {
    std::error_code error;
    if (!fs::is_directory(path, error)) {
      curves.push_back(path);
      continue;
    }
    batch = true;
    std::vector<std::string> inside;
    for (const auto& entry : fs::directory_iterator(path, error)) {
      const std::string name = entry.path().filename().string();
      if (!name.empty() && name[0] != '.' && entry.is_regular_file(error))
        inside.push_back(entry.path().string());
    }
    if (error) throw Refusal(inQuotes(path) + ": the folder cannot be read: " + error.message());
    if (inside.empty()) throw Refusal(inQuotes(path) + ": the folder holds no files of curves");
    std::sort(inside.begin(), inside.end());
    curves.insert(curves.end(), inside.begin(), inside.end());
  }
  return curves;
}

namespace {

// The curves' indices, the largest files first (the same sizes in their given order); a file whose size
// cannot be read counts as empty (it is refused at its turn).
std::vector<std::size_t> longestFirst(const std::vector<std::string>& curves) {
  std::vector<std::uintmax_t> sizes(curves.size());
  for (std::size_t i = 0; i < curves.size(); ++i) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(curves[i], error);
    sizes[i] = error ? 0 : size;
  }
  std::vector<std::size_t> order(curves.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return sizes[a] > sizes[b]; });
  return order;
}

}  // namespace

int writeFitBatch(const FitRequest& request, Output& out) {
  const auto count = static_cast<long long>(request.curves.size());
  const unsigned threads = usableProcessors();
  Progress progress;
  int exitCode = fitAllFitted;
  long long done = 0;
  std::map<std::string, std::vector<double>> offsets;
  // The header goes out with the first rows: a lone curve that is refused leaves standard output empty.
  std::string header = request.csv ? csvHeader : "";
  if (!request.csv && !request.json)
    header +=
        "# event status      O-C(s)  sigma    drop   sigma  least light observed (UTC)  chi2  points  file\n";
  // A curve's rows are small: every curve may be done ahead of its turn, so that a long one (thousands of
  // points) holds no processor idle while the rows before it are written. The longest are begun first
  // (a curve's work goes with its points, so with its file's size), that the last to end are short ones,
  // and the rows still written in the curves' order.
  const std::vector<std::size_t> order = longestFirst(request.curves);
  std::vector<std::optional<CurveRows>> waiting(order.size());
  std::size_t nextToWrite = 0;
  runInOrder<CurveRows>(
      count, threads, static_cast<std::size_t>(std::max<long long>(count, 1)),
      [&] {
        return [&](long long piece, CurveRows& rows) {
          rows = rowsOf(request, request.curves[order[static_cast<std::size_t>(piece)]]);
        };
      },
      [&](CurveRows& finished) {
        waiting[order[static_cast<std::size_t>(done)]] = std::move(finished);
        progress(static_cast<double>(++done) / static_cast<double>(count));
        std::string lines;
        for (; nextToWrite < waiting.size() && waiting[nextToWrite]; ++nextToWrite) {
          const CurveRows& rows = *waiting[nextToWrite];
          lines += std::exchange(header, std::string());
          for (const Row& row : rows.rows) {
            appendRow(lines, row, request);
            if (row.fitted) offsets[row.event].push_back(row.fit.timeOffsetS);
          }
          exitCode = std::max(exitCode, rows.exitCode);
          waiting[nextToWrite].reset();
        }
        if (!lines.empty()) out.append(lines);
        return out.ok();
      });
  out.append(summaryOf(offsets, request));
  return exitCode;
}

}  // namespace jovian::almanac
