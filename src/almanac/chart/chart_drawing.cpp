// The moons chart drawn with cairo: the observer's night, Jupiter's disk as a band, each satellite's
// curve (dotted where it is hidden), the shadows on the disk, the time axis, the sides of the sky, the
// title and the key.

#include <cairo.h>

#include <algorithm>
#include <vector>

#include "almanac/chart/chart.hpp"
#include "almanac/chart/chart_time_axis.hpp"
#include "almanac/picture/drawing_helpers.hpp"
#include "almanac/picture/picture_file.hpp"

namespace jovian::almanac {

namespace {

void drawNight(cairo_t* cr, const ChartFrame& frame, const std::vector<ChartSample>& samples) {
  cairo_set_source_rgb(cr, 0.88, 0.90, 0.97);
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
    const double dots[] = {2.0 * frame.scale, 3.5 * frame.scale};
    cairo_set_dash(cr, dots, hidden ? 2 : 0, 0);
    cairo_set_line_width(cr, (hidden ? 1.4 : 1.8) * frame.scale);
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
  cairo_set_line_width(cr, 3.0 * frame.scale);
  for (std::size_t i = 0; i + 1 < samples.size(); ++i) {
    if (!samples[i].shadow[k] || !samples[i + 1].shadow[k]) continue;
    cairo_move_to(cr, frame.xAt(samples[i].shadowX[k]), frame.yAt(samples[i].julianDay));
    cairo_line_to(cr, frame.xAt(samples[i + 1].shadowX[k]), frame.yAt(samples[i + 1].julianDay));
    cairo_stroke(cr);
  }
}

// East and west above the plot, where that side's satellites are drawn: x is positive toward the west.
void drawSides(cairo_t* cr, const ChartFrame& frame) {
  cairo_set_source_rgb(cr, 0, 0, 0);
  const double y = frame.top - 10.0 * frame.scale, size = 16.0 * frame.scale;
  drawText(cr, frame.xAt(-26.0), y, "E", size, Anchor::centre);
  drawText(cr, frame.xAt(26.0), y, "W", size, Anchor::centre);
}

void drawTitleAndKey(cairo_t* cr, const ChartFrame& frame, const ChartRequest& request) {
  const double s = frame.scale, middle = frame.left + frame.width / 2.0;
  cairo_set_source_rgb(cr, 0, 0, 0);
  drawText(cr, middle, 30 * s, chartTitleOf(request), 17 * s, Anchor::centre);
  const char* views[] = {"the naked eye (north up)", "an inverting telescope (north down)",
                         "a telescope with a star diagonal (north up, mirrored)"};
  drawText(cr, middle, 50 * s,
           std::string("as seen with ") + views[static_cast<int>(request.view)] +
               (request.theory == events::Theory::precise ? "; precise theory" : "; low-precision theory"),
           12 * s, Anchor::centre);
  for (const int k : satelliteNumbers) {
    const double x = frame.left + frame.width * (0.10 + 0.23 * (k - 1));
    setColour(cr, chartColours[k]);
    cairo_set_line_width(cr, 3.0 * s);
    cairo_move_to(cr, x, 74 * s);
    cairo_line_to(cr, x + 26 * s, 74 * s);
    cairo_stroke(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    drawText(cr, x + 32 * s, 78.5 * s, satelliteNames[k], 13 * s);
  }
  drawText(cr, frame.left, frame.top + frame.height + 22 * s,
           "dotted: behind the disk or in Jupiter's shadow;  black: a satellite's shadow on the disk" +
               std::string(request.site ? ";  shaded: the observer's night" : ""),
           11 * s);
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
  drawTimeAxis(cr, frame, request);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (const int k : satelliteNumbers) {
    drawCurve(cr, frame, samples, k);
    drawShadow(cr, frame, samples, k);
  }
  drawSides(cr, frame);
  drawTitleAndKey(cr, frame, request);
}

}  // namespace

ChartFrame chartFrameOf(const ChartRequest& request) {
  ChartFrame frame{};
  // Lettering and lines grow with the page, and stay legible on a small one (an A4 page is 595 points).
  frame.scale = std::max(request.width / 900.0, 0.85);
  frame.left = 110.0 * frame.scale;
  frame.top = 112.0 * frame.scale;
  frame.width = request.width - frame.left - 24.0 * frame.scale;
  frame.height = request.height - frame.top - 44.0 * frame.scale;
  frame.from = request.from;
  frame.to = request.to;
  frame.westSign = westSignOf(request.view);
  return frame;
}

void drawChart(const ChartRequest& request) {
  drawIntoFile(
      request.output, request.width, request.height, 1, [&](cairo_t* cr, int) { drawContent(cr, request); },
      "the chart");
}

}  // namespace jovian::almanac
