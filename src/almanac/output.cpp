#include "almanac/output.hpp"

#include <algorithm>
#include <array>
#include <cassert>
#include <cctype>
#include <cmath>
#include <cstring>

#include "almanac/event_notation.hpp"
#include "almanac/time_text.hpp"
#include "text/fixed_point.hpp"
#include "text/shortest.hpp"

namespace jovian::almanac {

namespace {

const char* configurationText(const phenomena::SatellitePhenomena& p) {
  return p.configuration ? phenomena::configurationLabel(*p.configuration).data() : nullptr;
}

void appendFixedWidth(std::string& text, double value, int decimals, std::size_t width) {
  const std::size_t start = text.size();
  text::appendFixed(text, value, decimals);
  const std::size_t written = text.size() - start;
  if (written < width) text.insert(start, width - written, ' ');
}

const char* boolText(bool value) {
  return value ? "true" : "false";
}

void appendJsonNumber(std::string& text, double value) {
  if (std::isfinite(value)) {
    appendExact(text, value);
  } else {
    text += "null";
  }
}

constexpr const char* romanNumerals[] = {"I", "II", "III", "IV"};
constexpr std::size_t isoWidth = 20;  // 2027-04-01T22:14:05Z

std::string_view theoryLine(Theory theory) {
  return theory == Theory::precise
             ? "# precise theory: L1.2 satellites, VSOP87 Jupiter, the oblate planet; times UT\n"
             : "# low-precision theory: the window program's method; times UT\n";
}

const char* edgeLetter(const Event& event) {
  if (event.edge == Edge::passage) return "";
  const EventNotation& notation = notationOf(event.kind);
  return event.edge == Edge::start ? notation.startLetter : notation.endLetter;
}

const char* edgeName(Edge edge) {
  return edge == Edge::start ? "start" : edge == Edge::maximum ? "max" : "end";
}

bool isMutual(EventKind kind) {
  return kind == EventKind::mutualOccultation || kind == EventKind::mutualEclipse;
}

const char* coveredByName(CoveredBy by) {
  return by == CoveredBy::disc ? "disc" : by == CoveredBy::umbra ? "umbra" : "penumbra";
}

}  // namespace

void Output::flush() {
  lastFlush_ = std::chrono::steady_clock::now();
  if (buffer_.empty()) return;
  if (ok_ && std::fwrite(buffer_.data(), 1, buffer_.size(), stream_) != buffer_.size()) ok_ = false;
  if (ok_ && std::fflush(stream_) != 0) ok_ = false;
  buffer_.clear();
}

void appendExact(std::string& text, double value) {
  text::appendShortest(text, value);
}

namespace {

void appendCsvHeader(std::string& line, bool precise) {
  line = precise ? "jd,utc,meridianSystemI,meridianSystemII,meridianSystemIII,phaseAngle,sunDeclination,"
                   "earthDeclination"
                 : "jd,utc,meridianSystemI,meridianSystemII,phaseAngle,sunDeclination,earthDeclination";
  for (const int k : astro::satelliteNumbers) {
    std::string prefix(astro::satelliteNames[k]);
    for (auto& c : prefix) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* field : {"x", "y", "z", "radius", "orbitalAngle", "configuration", "inTransit",
                              "inShadow", "occulted", "inEclipse"}) {
      if (!precise && std::string_view(field) == "z") continue;
      line += "," + prefix + "_" + field;
    }
  }
  line += '\n';
}

void appendRightAligned(std::string& line, std::string_view label, std::size_t width) {
  line.append(width - std::min(width, label.size()), ' ');
  line += label;
}

// Each label ends where the numbers under it end.
void appendTextHeader(std::string& line, const TableColumns& columns) {
  line = theoryLine(columns.precise ? Theory::precise : Theory::low);
  const std::size_t start = line.size();
  line += "UTC";
  line.append(isoWidth - 3, ' ');
  for (const char* label : {"CM I", "CM II", "Phase"}) appendRightAligned(line, label, 7);
  if (columns.wide) {
    if (columns.precise) appendRightAligned(line, "CM III", 7);
    for (const char* label : {"D_s", "D_E"}) appendRightAligned(line, label, 7);
  }
  const std::size_t prefix = line.size() - start;
  for (const int k : astro::satelliteNumbers) {
    if (!columns.shown[k]) continue;
    const std::string_view name = astro::satelliteNames[k];
    if (columns.wide) {
      line += " | ";
      line += name;
      appendRightAligned(line, "x", 13 - name.size());
      appendRightAligned(line, "y", 7);
      if (columns.precise) appendRightAligned(line, "z", 7);
      for (const char* label : {"radius", "angle"}) appendRightAligned(line, label, 7);
      line += " config.    TSOE";
    } else {
      line += ' ';
      line += name;
      line.append(18 - name.size(), ' ');
    }
  }
  while (line.back() == ' ') line.pop_back();
  line += '\n';
  if (columns.wide) return;
  // A second line names the narrow columns under each satellite's name.
  line.append(prefix, ' ');
  for (const int k : astro::satelliteNumbers) {
    if (!columns.shown[k]) continue;
    line += ' ';
    appendRightAligned(line, "x", 7);
    appendRightAligned(line, "y", 6);
    line += " TSOE";
  }
  line += '\n';
}

void appendFlags(std::string& line, const phenomena::SatellitePhenomena& p) {
  line += p.inTransit ? 'T' : '.';
  line += p.inShadow ? 'S' : '.';
  line += p.occulted ? 'O' : '.';
  line += p.inEclipse ? 'E' : '.';
}

// A json or csv row, built in a fixed array and handed to the output in one piece. Each piece is bounded
// (a number by shortestRoom, the instant by isoUtcRoom, names and labels by their short lengths) and a
// row has at most 30 numbers and 1,000 characters besides, so the array always has room.
class RowText {
 public:
  template <std::size_t size>
  void put(const char (&literal)[size]) {
    put(std::string_view(literal, size - 1));
  }
  void put(std::string_view piece) {
    std::memcpy(end_, piece.data(), piece.size());
    end_ += piece.size();
  }
  void put(char c) { *end_++ = c; }
  // The shortest form that reads back; infinities and NaN as the library writes them.
  void number(double value) { end_ = text::writeShortest(end_, value); }
  // A json number: the same, with null for what json cannot carry.
  void jsonNumber(double value) {
    if (std::isfinite(value)) {
      number(value);
    } else {
      put("null");
    }
  }
  void flag(bool value) {
    if (value) {
      put("true");
    } else {
      put("false");
    }
  }
  // `key` is the whole separator and name with its quotes and colon, as `,"x":`.
  template <std::size_t size>
  void jsonField(const char (&key)[size], double value) {
    put(key);
    jsonNumber(value);
  }
  template <std::size_t size>
  void jsonFlag(const char (&key)[size], bool value) {
    put(key);
    flag(value);
  }
  void instant(double julianDay) { end_ = writeIsoUtc(end_, julianDay); }
  std::string_view text() const {
    assert(end_ <= data_.data() + data_.size());
    return {data_.data(), static_cast<std::size_t>(end_ - data_.data())};
  }

 private:
  std::array<char, 4096> data_;
  char* end_ = data_.data();
};

void appendJsonRow(RowText& row, const SkyAt& sky) {
  const auto& j = sky.jupiter;
  const auto& s = sky.satellites;
  row.jsonField("{\"jd\":", sky.julianDay);
  row.put(",\"utc\":\"");
  row.instant(sky.julianDay);
  row.jsonField("\",\"meridianSystemI\":", j.meridianSystemI);
  row.jsonField(",\"meridianSystemII\":", j.meridianSystemII);
  if (sky.precise) row.jsonField(",\"meridianSystemIII\":", sky.precise->meridianSystemIII);
  row.jsonField(",\"phaseAngle\":", j.phaseAngle);
  row.jsonField(",\"sunDeclination\":", j.sunDeclination);
  row.jsonField(",\"earthDeclination\":", j.earthDeclination);
  row.put(",\"satellites\":[");
  for (const int k : astro::satelliteNumbers) {
    const auto& p = sky.phenomena[k];
    if (k > 1) row.put(',');
    row.put("{\"name\":\"");
    row.put(astro::satelliteNames[k]);
    row.jsonField("\",\"x\":", s.x[k]);
    row.jsonField(",\"y\":", s.y[k]);
    if (sky.precise) row.jsonField(",\"z\":", sky.precise->z[k]);
    row.jsonField(",\"radius\":", s.radius[k]);
    row.jsonField(",\"orbitalAngle\":", s.orbitalAngle[k]);
    if (const char* configuration = configurationText(p)) {
      row.put(",\"configuration\":\"");
      row.put(configuration);
      row.put('"');
    } else {
      row.put(",\"configuration\":null");
    }
    row.jsonFlag(",\"inTransit\":", p.inTransit);
    row.jsonFlag(",\"inShadow\":", p.inShadow);
    row.jsonFlag(",\"occulted\":", p.occulted);
    row.jsonFlag(",\"inEclipse\":", p.inEclipse);
    row.put('}');
  }
  row.put("]}\n");
}

void appendCsvRow(RowText& row, const SkyAt& sky) {
  const auto& j = sky.jupiter;
  const auto& s = sky.satellites;
  row.number(sky.julianDay);
  row.put(',');
  row.instant(sky.julianDay);
  for (const double value : {j.meridianSystemI, j.meridianSystemII}) {
    row.put(',');
    row.number(value);
  }
  if (sky.precise) {
    row.put(',');
    row.number(sky.precise->meridianSystemIII);
  }
  for (const double value : {j.phaseAngle, j.sunDeclination, j.earthDeclination}) {
    row.put(',');
    row.number(value);
  }
  for (const int k : astro::satelliteNumbers) {
    const auto& p = sky.phenomena[k];
    for (const double value : {s.x[k], s.y[k]}) {
      row.put(',');
      row.number(value);
    }
    if (sky.precise) {
      row.put(',');
      row.number(sky.precise->z[k]);
    }
    for (const double value : {s.radius[k], s.orbitalAngle[k]}) {
      row.put(',');
      row.number(value);
    }
    row.put(',');
    if (const char* configuration = configurationText(p)) row.put(configuration);
    for (const bool flag : {p.inTransit, p.inShadow, p.occulted, p.inEclipse}) {
      row.put(',');
      row.flag(flag);
    }
  }
  row.put('\n');
}

void appendTextRow(std::string& line, const SkyAt& sky, const TableColumns& columns) {
  const auto& j = sky.jupiter;
  const auto& s = sky.satellites;
  appendIsoUtc(line, sky.julianDay);
  appendFixedWidth(line, j.meridianSystemI, 1, 7);
  appendFixedWidth(line, j.meridianSystemII, 1, 7);
  appendFixedWidth(line, j.phaseAngle, 2, 7);
  if (columns.wide) {
    if (sky.precise) appendFixedWidth(line, sky.precise->meridianSystemIII, 1, 7);
    appendFixedWidth(line, j.sunDeclination, 2, 7);
    appendFixedWidth(line, j.earthDeclination, 2, 7);
  }
  for (const int k : astro::satelliteNumbers) {
    if (!columns.shown[k]) continue;
    const auto& p = sky.phenomena[k];
    if (!columns.wide) {
      line += ' ';
      appendFixedWidth(line, s.x[k], 2, 7);
      appendFixedWidth(line, s.y[k], 2, 6);  // |y| stays below 2 radii
      line += ' ';
      appendFlags(line, p);
      continue;
    }
    line += " | ";
    appendFixedWidth(line, s.x[k], 2, 13);
    appendFixedWidth(line, s.y[k], 2, 7);
    if (sky.precise) appendFixedWidth(line, sky.precise->z[k], 2, 7);
    appendFixedWidth(line, s.radius[k], 3, 7);
    appendFixedWidth(line, s.orbitalAngle[k], 1, 7);
    line += ' ';
    const char* configuration = configurationText(p);
    const std::string_view shown = configuration ? configuration : "-";
    line += shown;
    line.append(11 - std::min<std::size_t>(shown.size(), 11), ' ');
    appendFlags(line, p);
  }
  line += '\n';
}

}  // namespace

void TableWriter::header() {
  if (format_ == Format::json) return;
  if (format_ == Format::csv) {
    appendCsvHeader(line_, columns_.precise);
  } else {
    appendTextHeader(line_, columns_);
  }
  out_.append(line_);
}

void TableWriter::row(const SkyAt& sky) {
  if (format_ == Format::json || format_ == Format::csv) {
    RowText row;
    if (format_ == Format::json) {
      appendJsonRow(row, sky);
    } else {
      appendCsvRow(row, sky);
    }
    out_.append(row.text());
    return;
  }
  // text (ics is refused for tables by the command line)
  out_.appendWith([&](std::string& line) { appendTextRow(line, sky, columns_); });
}

const char* hiddenByName(HiddenBy hiddenBy) {
  return hiddenBy == HiddenBy::occultation ? "occultation"
         : hiddenBy == HiddenBy::eclipse   ? "eclipse"
                                           : nullptr;
}

void EventWriter::header() {
  if (format_ == Format::csv) {
    out_.append(
        "jd,utc,local,satellite,event,edge,observable,hiddenBy,jupiterAltitude,sunAltitude,by,"
        "minSeparationKm,"
        "covered,coveredBy\n");
  }
  if (format_ != Format::text) return;
  std::string line(theoryLine(theory_));
  if (!zoneName_.empty()) line.replace(line.rfind("UT"), 2, zoneName_);
  out_.append(line);
}

void EventWriter::write(const Event& event, const EventContext& context) {
  line_.clear();
  std::string utc;
  appendIsoUtc(utc, event.julianDay);
  const char* hidden = hiddenByName(event.hiddenBy);
  if (format_ == Format::json) {
    line_ += "{\"jd\":";
    appendExact(line_, event.julianDay);
    line_ += ",\"utc\":\"" + utc + "\"";
    if (context.local) line_ += ",\"local\":\"" + context.local->iso + "\"";
    line_ += ",\"satellite\":";
    line_ += event.satellite ? std::to_string(event.satellite) : "null";
    line_ += ",\"event\":\"";
    line_ += notationOf(event.kind).name;
    line_ += "\",\"edge\":";
    line_ += event.edge == Edge::passage ? "null" : "\"" + std::string(edgeName(event.edge)) + "\"";
    line_ += ",\"observable\":";
    line_ += boolText(event.observable());
    line_ += ",\"hiddenBy\":";
    line_ += hidden ? "\"" + std::string(hidden) + "\"" : "null";
    if (isMutual(event.kind)) {
      line_ += ",\"by\":" + std::to_string(event.by);
      if (event.edge == Edge::maximum) {
        line_ += ",\"minSeparationKm\":";
        appendJsonNumber(line_, event.minSeparationKm);
        line_ += ",\"covered\":";
        appendJsonNumber(line_, event.covered);
        line_ += ",\"coveredBy\":\"";
        line_ += coveredByName(event.coveredBy);
        line_ += '"';
      }
    }
    if (context.altitudes) {
      line_ += ",\"jupiterAltitude\":";
      appendJsonNumber(line_, context.altitudes->jupiter);
      line_ += ",\"sunAltitude\":";
      appendJsonNumber(line_, context.altitudes->sun);
    }
    line_ += "}\n";
  } else if (format_ == Format::csv) {
    appendExact(line_, event.julianDay);
    line_ += "," + utc + ",";
    if (context.local) line_ += context.local->iso;
    line_ += ",";
    if (event.satellite) line_ += std::to_string(event.satellite);
    line_ += ",";
    line_ += notationOf(event.kind).name;
    line_ += ",";
    if (event.edge != Edge::passage) line_ += edgeName(event.edge);
    line_ += ",";
    line_ += boolText(event.observable());
    line_ += ",";
    if (hidden) line_ += hidden;
    line_ += ",";
    if (context.altitudes) appendExact(line_, context.altitudes->jupiter);
    line_ += ",";
    if (context.altitudes) appendExact(line_, context.altitudes->sun);
    line_ += ",";
    if (isMutual(event.kind)) line_ += std::to_string(event.by);
    line_ += ",";
    if (event.edge == Edge::maximum) {
      appendExact(line_, event.minSeparationKm);
      line_ += ",";
      appendExact(line_, event.covered);
      line_ += ",";
      line_ += coveredByName(event.coveredBy);
    } else {
      line_ += ",,";
    }
    line_ += '\n';
  } else {
    const std::string group = context.local ? context.local->night : utc.substr(0, utc.find('T'));
    if (group != lastGroup_) {
      if (!lastGroup_.empty()) line_ += '\n';
      line_ += group + '\n';
      lastGroup_ = group;
    }
    line_ += (context.local ? context.local->clock : utc.substr(utc.find('T') + 1, 8)) + "  ";
    if (isMutual(event.kind)) {
      // Observers' notation: 1 O 2, Io occults Europa; 3 E 1, Ganymede eclipses Io.
      line_ += std::to_string(event.by) + " " + notationOf(event.kind).abbreviation + " " +
               std::to_string(event.satellite) + "    " + edgeName(event.edge);
      if (event.edge == Edge::maximum) {
        line_ += "  ";
        appendFixedWidth(line_, 100.0 * event.covered, 0, 3);
        line_ += std::string("% (") + coveredByName(event.coveredBy) + ") ";
        appendFixedWidth(line_, event.minSeparationKm, 0, 1);
        line_ += " km";
      }
    } else {
      std::string who = event.satellite ? romanNumerals[event.satellite - 1]
                                        : (event.kind == EventKind::redSpotMeridian ? "RS" : "UA");
      who.resize(4, ' ');
      line_ += who + " " + notationOf(event.kind).abbreviation;
      if (event.edge != Edge::passage) line_ += std::string("  ") + edgeLetter(event);
    }
    if (context.altitudes) {
      line_ += event.edge == Edge::passage ? "   " : "";
      line_ += "  Jupiter ";
      appendFixedWidth(line_, context.altitudes->jupiter, 0, 3);
      line_ += "  Sun ";
      appendFixedWidth(line_, context.altitudes->sun, 0, 3);
    }
    if (event.hiddenBy == HiddenBy::occultation) line_ += "  (hidden behind the disk)";
    if (event.hiddenBy == HiddenBy::eclipse) line_ += "  (hidden in Jupiter's shadow)";
    line_ += '\n';
  }
  out_.append(line_);
}

}  // namespace jovian::almanac
