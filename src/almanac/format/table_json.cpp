// The json table: one object a line, every field at full precision.

#include "almanac/format/row_text.hpp"
#include "almanac/format/table_writers.hpp"
#include "phenomena/decisions.hpp"

namespace jovian::almanac {

namespace {

void putSatellite(RowText& row, int k, const events::SatelliteSky& s) {
  row.put("{\"name\":\"");
  row.put(satelliteNames[k]);
  row.jsonField("\",\"x\":", s.x);
  row.jsonField(",\"y\":", s.y);
  if (s.z) row.jsonField(",\"z\":", *s.z);
  row.jsonField(",\"radius\":", s.radius);
  row.jsonField(",\"orbitalAngle\":", s.orbitalAngle);
  if (s.phenomena.configuration) {
    row.put(",\"configuration\":\"");
    row.put(phenomena::configurationLabel(*s.phenomena.configuration));
    row.put('"');
  } else {
    row.put(",\"configuration\":null");
  }
  row.jsonFlag(",\"inTransit\":", s.phenomena.inTransit);
  row.jsonFlag(",\"inShadow\":", s.phenomena.inShadow);
  row.jsonFlag(",\"occulted\":", s.phenomena.occulted);
  row.jsonFlag(",\"inEclipse\":", s.phenomena.inEclipse);
  row.put('}');
}

class JsonTableWriter final : public TableWriter {
 public:
  explicit JsonTableWriter(Output& out) : out_(out) {}
  void header() override {}
  void row(const events::Sky& sky) override {
    RowText row;
    row.jsonField("{\"jd\":", sky.julianDay);
    row.put(",\"utc\":\"");
    row.instant(sky.julianDay);
    row.jsonField("\",\"meridianSystemI\":", sky.meridianSystemI);
    row.jsonField(",\"meridianSystemII\":", sky.meridianSystemII);
    if (sky.meridianSystemIII) row.jsonField(",\"meridianSystemIII\":", *sky.meridianSystemIII);
    row.jsonField(",\"phaseAngle\":", sky.phaseAngle);
    row.jsonField(",\"sunDeclination\":", sky.sunDeclination);
    row.jsonField(",\"earthDeclination\":", sky.earthDeclination);
    row.put(",\"satellites\":[");
    for (const int k : satelliteNumbers) {
      if (k > 1) row.put(',');
      putSatellite(row, k, sky.satellites[k]);
    }
    row.put("]}\n");
    out_.append(row.text());
  }

 private:
  Output& out_;
};

}  // namespace

std::unique_ptr<TableWriter> jsonTableWriter(Output& out) {
  return std::make_unique<JsonTableWriter>(out);
}

}  // namespace jovian::almanac
