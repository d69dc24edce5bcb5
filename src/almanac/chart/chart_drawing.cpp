// The moons chart drawn with cairo: the observer's night, Jupiter's disk as a band, each satellite's
// curve (dotted where it is hidden), the shadows on the disk, the day lines, the title and the key.

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "almanac/chart/chart.hpp"
#include "almanac/format/iso_time.hpp"
#include "almanac/local_time.hpp"

namespace jovian::almanac {

namespace {

void setColour(cairo_t* cr, unsigned rgb, double alpha = 1.0) {
  cairo_set_source_rgba(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0,
                        alpha);
}

void drawText(cairo_t* cr, double x, double y, const std::string& text, double size, bool centred = false) {
  cairo_set_font_size(cr, size);
  cairo_text_extents_t extents;
  cairo_text_extents(cr, text.c_str(), &extents);
  cairo_move_to(cr, centred ? x - extents.width / 2.0 - extents.x_bearing : x, y);
  cairo_show_text(cr, text.c_str());
}

// The day lines: each midnight of UT, or of the zone's clocks.
void drawDays(cairo_t* cr, const ChartFrame& frame, const ChartRequest& request) {
  std::optional<TimeZone> zone;
  if (request.timeZone) zone = TimeZone::named(*request.timeZone);
  // Every whole hour of UT is looked at (a zone's midnight falls on one; those of India's and Nepal's
  // half-hour zones are drawn at the hour before).
  const double firstMidnight = std::floor(request.from - 1.0) + 0.5;
  const auto hours = static_cast<long>((request.to - firstMidnight) * 24.0) + 48;
  for (long hour = 0; hour < hours; ++hour) {
    const double jd = firstMidnight + static_cast<double>(hour) / 24.0;
    if (jd < request.from - 1e-9 || jd > request.to + 1e-9) continue;
    std::string label;
    if (zone) {
      const LocalTime local = zone->at(jd);
      if (local.clock.substr(0, 2) != "00") continue;
      label = local.iso.substr(0, 10);
    } else {
      if (hour % 24 != 0) continue;
      label = isoUtc(jd).substr(0, 10);
    }
    const double y = frame.yAt(jd);
    cairo_set_source_rgb(cr, 0.75, 0.75, 0.75);
    cairo_set_line_width(cr, 0.6);
    cairo_move_to(cr, frame.left, y);
    cairo_line_to(cr, frame.left + frame.width, y);
    cairo_stroke(cr);
    cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
    drawText(cr, 8, y + 4, label, 11);
  }
}

void drawNight(cairo_t* cr, const ChartFrame& frame, const std::vector<ChartSample>& samples) {
  cairo_set_source_rgb(cr, 0.90, 0.92, 0.97);
  for (std::size_t i = 0; i + 1 < samples.size(); ++i) {
    if (!samples[i].night) continue;
    const double y0 = frame.yAt(samples[i].julianDay), y1 = frame.yAt(samples[i + 1].julianDay);
    cairo_rectangle(cr, frame.left, y0, frame.width, y1 - y0 + 0.3);
  }
  cairo_fill(cr);
}

// One path a run of samples that are all seen or all hidden, so that the dots run on along it.
void drawCurve(cairo_t* cr, const ChartFrame& frame, const std::vector<ChartSample>& samples, int k) {
  for (std::size_t start = 0; start + 1 < samples.size();) {
    const bool hidden = samples[start].hidden[k];
    std::size_t end = start + 1;
    while (end + 1 < samples.size() && samples[end].hidden[k] == hidden) ++end;
    setColour(cr, chartColours[k]);
    const double dots[] = {2.0, 3.5};
    cairo_set_dash(cr, dots, hidden ? 2 : 0, 0);
    cairo_set_line_width(cr, hidden ? 1.4 : 1.8);
    cairo_move_to(cr, frame.xAt(samples[start].x[k]), frame.yAt(samples[start].julianDay));
    for (std::size_t i = start + 1; i <= end; ++i)
      cairo_line_to(cr, frame.xAt(samples[i].x[k]), frame.yAt(samples[i].julianDay));
    cairo_stroke(cr);
    start = end;
  }
  cairo_set_dash(cr, nullptr, 0, 0);
}

// A satellite's shadow on the disk: a dark mark along the shadow's track.
void drawShadow(cairo_t* cr, const ChartFrame& frame, const std::vector<ChartSample>& samples, int k) {
  cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
  cairo_set_line_width(cr, 3.0);
  for (std::size_t i = 0; i + 1 < samples.size(); ++i) {
    if (!samples[i].shadow[k] || !samples[i + 1].shadow[k]) continue;
    cairo_move_to(cr, frame.xAt(samples[i].shadowX[k]), frame.yAt(samples[i].julianDay));
    cairo_line_to(cr, frame.xAt(samples[i + 1].shadowX[k]), frame.yAt(samples[i + 1].julianDay));
    cairo_stroke(cr);
  }
  cairo_set_line_width(cr, 1.8);
}

// The title, east and west as the chosen view shows them, and the key.
void drawTitleAndKey(cairo_t* cr, const ChartFrame& frame, const ChartRequest& request) {
  cairo_set_source_rgb(cr, 0, 0, 0);
  const std::string zone = request.timeZone ? *request.timeZone : std::string("UT");
  drawText(cr, request.width / 2.0, 28,
           "Jupiter's Galilean satellites, " + isoUtc(request.from).substr(0, 10) + " to " +
               isoUtc(request.to).substr(0, 10) + " (" + zone + ")",
           17, true);
  const char* views[] = {"naked eye", "inverting telescope", "star diagonal"};
  drawText(cr, request.width / 2.0, 48,
           std::string("as seen with the ") + views[static_cast<int>(request.view)] +
               (request.theory == events::Theory::precise ? "; precise theory" : "; low-precision theory"),
           11, true);
  drawText(cr, frame.xAt(-frame.westSign * 26.0), frame.top - 8, "E", 15, true);
  drawText(cr, frame.xAt(frame.westSign * 26.0), frame.top - 8, "W", 15, true);
  for (const int k : satelliteNumbers) {
    const double x = frame.left + frame.width * (0.12 + 0.22 * (k - 1));
    setColour(cr, chartColours[k]);
    cairo_set_line_width(cr, 3.0);
    cairo_move_to(cr, x, 72);
    cairo_line_to(cr, x + 24, 72);
    cairo_stroke(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    drawText(cr, x + 30, 76, satelliteNames[k], 12);
  }
  drawText(cr, frame.left, request.height - 10.0,
           "dotted: behind the disk or in Jupiter's shadow; black: a satellite's shadow on the disk" +
               std::string(request.site ? "; shaded: the observer's night" : ""),
           10);
}

void drawContent(cairo_t* cr, const ChartRequest& request) {
  cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  const ChartFrame frame = chartFrameOf(request);
  const auto samples = chartSamplesOf(request);
  drawNight(cr, frame, samples);
  // Jupiter's disk: a band of its true width.
  cairo_set_source_rgb(cr, 0.95, 0.86, 0.68);
  cairo_rectangle(cr, frame.xAt(-1.0), frame.top, frame.xAt(1.0) - frame.xAt(-1.0), frame.height);
  cairo_fill(cr);
  drawDays(cr, frame, request);
  cairo_set_line_width(cr, 1.8);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (const int k : satelliteNumbers) {
    drawCurve(cr, frame, samples, k);
    drawShadow(cr, frame, samples, k);
  }
  drawTitleAndKey(cr, frame, request);
}

}  // namespace

ChartFrame chartFrameOf(const ChartRequest& request) {
  ChartFrame frame{};
  frame.left = 100;
  frame.top = 110;
  frame.width = request.width - 120.0;
  frame.height = request.height - 140.0;
  frame.from = request.from;
  frame.to = request.to;
  frame.westSign = request.view == ChartView::telescope ? -1 : +1;
  return frame;
}

void drawChart(const ChartRequest& request) {
  namespace fs = std::filesystem;
  const fs::path target(request.output);
  const std::string extension = target.extension().string();
  const fs::path partial = target.string() + ".partial";
  const auto failed = [&] {
    std::error_code ignored;
    fs::remove(partial, ignored);
    return std::runtime_error("the chart could not be written to " + request.output);
  };
  cairo_surface_t* surface = nullptr;
  if (extension == ".svg") {
    surface = cairo_svg_surface_create(partial.c_str(), request.width, request.height);
  } else if (extension == ".pdf") {
    surface = cairo_pdf_surface_create(partial.c_str(), request.width, request.height);
  } else {
    surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, request.width, request.height);
  }
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    throw failed();
  }
  cairo_t* cr = cairo_create(surface);
  drawContent(cr, request);
  cairo_destroy(cr);
  bool written = true;
  if (extension == ".png")
    written = cairo_surface_write_to_png(surface, partial.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_finish(surface);
  written = written && cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  std::error_code error;
  if (written) fs::rename(partial, target, error);
  if (!written || error) throw failed();
}

}  // namespace jovian::almanac
