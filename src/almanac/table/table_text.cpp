// The text table: a column for each field, under a line of labels; the satellites' fields in a group for
// each, under its name. A number ends under the end of its label; an instant and a word start under its.

#include <algorithm>

#include "almanac/format/diagram.hpp"
#include "almanac/format/numbers.hpp"
#include "almanac/format/theory_line.hpp"
#include "almanac/table/table_writers.hpp"
#include "almanac/time/iso_time.hpp"

namespace jovian::almanac {

namespace {

constexpr const char* diagramHeading = "as an inverting telescope shows them: W left, E right";

void appendRightAligned(std::string& line, std::string_view text, std::size_t width) {
  line.append(width - std::min(width, text.size()), ' ');
  line += text;
}

void appendLeftAligned(std::string& line, std::string_view text, std::size_t width) {
  line += text;
  line.append(width - std::min(width, text.size()), ' ');
}

std::size_t widthOf(const FieldLook& look) {
  return static_cast<std::size_t>(look.width);
}

// A field's text and the room before it: the first column and a flag after a flag start at once, an
// instant or a run of flags a blank after the column before; numbers and words are right- and
// left-aligned in their width, which holds the blank before them.
template <typename Field>
std::size_t blankBefore(const std::vector<Field>& fields, std::size_t i) {
  const FieldKind kind = lookOf(fields[i]).kind;
  if (kind == FieldKind::instant || kind == FieldKind::flag)
    return i > 0 && !(kind == FieldKind::flag && lookOf(fields[i - 1]).kind == FieldKind::flag) ? 1 : 0;
  return 0;
}

// What a group of a satellite's fields takes, its name's room included.
std::size_t groupWidth(const TableFields& fields, std::string_view name) {
  std::size_t width = 0;
  for (std::size_t i = 0; i < fields.satellite.size(); ++i)
    width += (i == 0 ? 1 : blankBefore(fields.satellite, i)) + widthOf(lookOf(fields.satellite[i]));
  return std::max(width, name.size() + 2);
}

void appendLabel(std::string& line, const FieldLook& look, std::size_t blank) {
  line.append(blank, ' ');
  if (look.kind == FieldKind::instant || look.kind == FieldKind::flag) {
    appendLeftAligned(line, look.label, widthOf(look));
  } else if (look.kind == FieldKind::word) {
    appendLeftAligned(line, std::string(" ").append(look.label), widthOf(look));
  } else {
    appendRightAligned(line, look.label, widthOf(look));
  }
}

class TextTableWriter final : public TableWriter {
 public:
  TextTableWriter(Output& out, const TableColumns& columns) : out_(out), columns_(columns) {
    const auto& sky = columns_.fields.sky;
    for (std::size_t i = 0; i < sky.size(); ++i) skyBlanks_.push_back(blankBefore(sky, i));
    const auto& satellite = columns_.fields.satellite;
    for (std::size_t i = 0; i < satellite.size(); ++i)
      satelliteBlanks_.push_back(i == 0 ? 1 : blankBefore(satellite, i));
    for (const int k : satelliteNumbers) groupWidths_[k] = groupWidth(columns_.fields, satelliteNames[k]);
  }

  void header() override {
    std::string line = theoryLine(columns_.theory, columns_.zone);
    line += columns_.redSpotNote;
    const std::size_t start = line.size();
    const auto& sky = columns_.fields.sky;
    for (std::size_t i = 0; i < sky.size(); ++i) appendLabel(line, lookOf(sky[i]), skyBlanks_[i]);
    const std::size_t skyWidth = line.size() - start;
    const bool groups = !columns_.fields.satellite.empty();
    for (const int k : satelliteNumbers) {
      if (!columns_.shown[k] || !groups) continue;
      // The names over the groups; the fields' labels on a line of their own below.
      line += ' ';
      appendLeftAligned(line, satelliteNames[k], groupWidths_[k] - 1);
    }
    if (columns_.diagram) line.append("  ").append(diagramHeading);
    while (line.back() == ' ') line.pop_back();
    line += '\n';
    if (groups) {
      line.append(skyWidth, ' ');
      for (const int k : satelliteNumbers) {
        if (!columns_.shown[k]) continue;
        const std::size_t groupStart = line.size();
        forEachSatelliteField([&](std::size_t i, std::size_t blank) {
          appendLabel(line, lookOf(columns_.fields.satellite[i]), blank);
        });
        line.append(groupWidths_[k] - (line.size() - groupStart), ' ');
      }
      while (line.back() == ' ') line.pop_back();
      line += '\n';
    }
    out_.append(line);
  }

  void row(const TableRow& at) override {
    const events::Sky& sky = at.sky;
    out_.appendWith([&](std::string& line) {
      const auto& fields = columns_.fields.sky;
      for (std::size_t i = 0; i < fields.size(); ++i) appendSkyField(line, at, fields[i], skyBlanks_[i]);
      for (const int k : satelliteNumbers) {
        if (!columns_.shown[k] || columns_.fields.satellite.empty()) continue;
        const std::size_t groupStart = line.size();
        forEachSatelliteField([&](std::size_t i, std::size_t blank) {
          appendSatelliteField(line, sky.satellites[k], columns_.fields.satellite[i], blank);
        });
        line.append(groupWidths_[k] - (line.size() - groupStart), ' ');
      }
      if (columns_.diagram) line.append("  ").append(diagramLine(sky, -1));
      while (line.back() == ' ') line.pop_back();
      line += '\n';
    });
  }

 private:
  // A satellite's group: a blank, then each field with the room before it.
  template <typename Append>
  void forEachSatelliteField(const Append& append) const {
    for (std::size_t i = 0; i < satelliteBlanks_.size(); ++i) append(i, satelliteBlanks_[i]);
  }

  void appendSkyField(std::string& line, const TableRow& at, SkyField field, std::size_t blank) const {
    const FieldLook& look = lookOf(field);
    line.append(blank, ' ');
    if (field == SkyField::utc) {
      appendIsoUtc(line, at.sky.julianDay);
    } else if (field == SkyField::local) {
      appendLeftAligned(line, columns_.zone->at(at.sky.julianDay).iso, widthOf(look));
    } else {
      appendFixedWidth(line, valueOf(at, field), look.decimals, widthOf(look));
    }
  }

  static void appendSatelliteField(std::string& line, const events::SatelliteSky& s, SatelliteField field,
                                   std::size_t blank) {
    const FieldLook& look = lookOf(field);
    line.append(blank, ' ');
    if (look.kind == FieldKind::flag) {
      line += flagOf(s, field) ? look.label.front() : '.';
    } else if (look.kind == FieldKind::word) {
      const std::string_view words = configurationOf(s);
      appendLeftAligned(line, std::string(" ").append(words.empty() ? "-" : words), widthOf(look));
    } else {
      appendFixedWidth(line, valueOf(s, field), look.decimals, widthOf(look));
    }
  }

  Output& out_;
  TableColumns columns_;
  std::vector<std::size_t> skyBlanks_, satelliteBlanks_;  // the room before each field
  PerSatellite<std::size_t> groupWidths_{};
};

}  // namespace

std::unique_ptr<TableWriter> textTableWriter(Output& out, const TableColumns& columns) {
  return std::make_unique<TextTableWriter>(out, columns);
}

}  // namespace jovian::almanac
