// The moons chart drawn with cairo: the observer's night, Jupiter's disk as a band, each satellite's
// curve (dotted where it is hidden), the shadows on the disk, the time axis, the sides of the sky, the
// title and the key.

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "almanac/chart/chart.hpp"
#include "almanac/chart/chart_time_axis.hpp"
#include "almanac/picture/drawing_helpers.hpp"
#include "almanac/picture/picture_file.hpp"

namespace jovian::almanac {

namespace {

// The margins round the plot, in the lettering's units: the time axis's labels on the left, the title,
// the satellites' names and the sides of the sky above, the key's first line below (each more adds its
// height).
constexpr double leftMargin = 110.0, rightMargin = 24.0, topMargin = 112.0, bottomMargin = 44.0;
// The smallest lettering that stays legible (an A4 page is 595 points wide), and the least plot: 160 of
// the lettering's units tall, and 1.75 pixels or points a day, as a year's chart has on the shortest
// page (US letter, 792 points), so that Io's swings stay apart.
constexpr double smallestScale = 0.85, leastPlotUnits = 160.0, leastPlotPerDay = 1.75;
// The satellites' names above the plot: each a line and its name, at these fractions of its width.
constexpr double nameSize = 13.0, namesFirst = 0.10, namesApart = 0.23;

void selectChartFont(cairo_t* cr) {
  cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
}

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

constexpr double keySize = 11.0, keyLineHeight = 14.0;  // at a scale of 1

// The key under the plot in as many lines as the plot's width needs: its phrases side by side while they
// fit, one too long for a line of its own broken between its words.
std::vector<std::string> keyLinesOf(const ChartRequest& request, double width, double scale) {
  std::vector<std::string> phrases{"dotted: behind the disk or in Jupiter's shadow",
                                   "black: a satellite's shadow on the disk"};
  if (request.site) phrases.emplace_back("shaded: the observer's night");
  const std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)> surface(
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1), cairo_surface_destroy);
  const std::unique_ptr<cairo_t, void (*)(cairo_t*)> cr(cairo_create(surface.get()), cairo_destroy);
  selectChartFont(cr.get());
  cairo_set_font_size(cr.get(), keySize * scale);
  const auto fits = [&](const std::string& text) {
    cairo_text_extents_t extents;
    cairo_text_extents(cr.get(), text.c_str(), &extents);
    return extents.x_advance <= width;
  };
  std::vector<std::string> lines(1);
  const auto add = [&](const std::string& piece, const char* between) {
    if (lines.back().empty() || fits(lines.back() + between + piece)) {
      lines.back() += (lines.back().empty() ? "" : between) + piece;
    } else {
      lines.push_back(piece);
    }
  };
  for (const std::string& phrase : phrases) {
    if (fits(phrase)) {
      add(phrase, ";  ");
      continue;
    }
    std::istringstream words(phrase);
    bool first = true;
    for (std::string word; words >> word; first = false) add(word, first ? ";  " : " ");
  }
  return lines;
}

}  // namespace

TitlePlace titlePlaceOf(double width, double pageWidth, double plotMiddle, double margin) {
  const double room = pageWidth - 2.0 * margin;
  if (width > room) return {pageWidth / 2.0, room / width};
  return {std::clamp(plotMiddle, margin + width / 2.0, pageWidth - margin - width / 2.0), 1.0};
}

namespace {

void drawTitleAndKey(cairo_t* cr, const ChartFrame& frame, const ChartRequest& request) {
  const double s = frame.scale;
  // The title and the line under it centred over the plot and kept within the page's margins (as wide as
  // the plot's on the right): moved toward the page's middle where they would pass the right one, and
  // smaller where the page is too narrow for them (a long zone's name on a small page).
  const auto centred = [&](double y, const std::string& text, double size) {
    cairo_set_font_size(cr, size);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    const TitlePlace place =
        titlePlaceOf(extents.x_advance, request.width, frame.left + frame.width / 2.0, rightMargin * s);
    drawText(cr, place.middle, y, text, size * place.shrink, Anchor::centre);
  };
  cairo_set_source_rgb(cr, 0, 0, 0);
  centred(30 * s, chartTitleOf(request), 17 * s);
  const char* views[] = {"the naked eye (north up)", "an inverting telescope (north down)",
                         "a telescope with a star diagonal (north up, mirrored)"};
  centred(50 * s,
          std::string("as seen with ") + views[static_cast<int>(request.view)] +
              (events::isPrecise(request.theory) ? "; precise theory" : "; low-precision theory"),
          12 * s);
  for (const int k : satelliteNumbers) {
    const double x = frame.left + frame.width * (namesFirst + namesApart * (k - 1));
    setColour(cr, chartColours[k]);
    cairo_set_line_width(cr, 3.0 * s);
    cairo_move_to(cr, x, 74 * s);
    cairo_line_to(cr, x + 26 * s, 74 * s);
    cairo_stroke(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    drawText(cr, x + 32 * s, 78.5 * s, satelliteNames[k], nameSize * s);
  }
  double y = frame.top + frame.height + 22 * s;
  for (const std::string& line : keyLinesOf(request, request.width - frame.left - 8 * s, s)) {
    drawText(cr, frame.left, y, line, keySize * s);
    y += keyLineHeight * s;
  }
}

void drawContent(cairo_t* cr, const ChartRequest& request) {
  selectChartFont(cr);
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

// The margin under the plot at a scale, in the lettering's units: the key's lines, as many as the page's
// width needs at that scale (the fewer, the smaller the lettering).
double bottomUnits(const ChartRequest& request, double scale) {
  const auto lines = static_cast<double>(
      keyLinesOf(request, request.width - leftMargin * scale - 8.0 * scale, scale).size());
  return bottomMargin + keyLineHeight * (lines - 1.0);
}

double leastPlotForRange(const ChartRequest& request) {
  return leastPlotPerDay * (request.to - request.from);
}

}  // namespace

int smallestChartWidth() {
  // The satellites' names measured at the smallest lettering on a scratch surface: each (its line, the
  // gap, the name) before the next one starts, the last within the page. The title shrinks to the page.
  const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> scratch(
      cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1), cairo_surface_destroy);
  const std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(scratch.get()), cairo_destroy);
  selectChartFont(cr.get());
  cairo_set_font_size(cr.get(), nameSize * smallestScale);
  const double s = smallestScale;
  double plot = 0.0;
  for (const int k : satelliteNumbers) {
    cairo_text_extents_t extents;
    cairo_text_extents(cr.get(), satelliteNames[k], &extents);
    const double entry = (32.0 + 8.0) * s + extents.x_advance;
    plot = std::max(plot, entry / namesApart);
    if (k == 4) plot = std::max(plot, (entry - rightMargin * s) / (1.0 - namesFirst - 3.0 * namesApart));
  }
  return static_cast<int>(std::ceil((leftMargin + rightMargin) * s + plot));
}

int smallestChartHeight(const ChartRequest& request) {
  const double s = smallestScale;
  return static_cast<int>(std::ceil((topMargin + bottomUnits(request, s)) * s +
                                    std::max(leastPlotUnits * s, leastPlotForRange(request))));
}

ChartFrame chartFrameOf(const ChartRequest& request) {
  ChartFrame frame{};
  // Lettering and lines grow with the page's width, stay legible on a small one, and grow no larger than
  // leaves the plot its least height on a short one (at a smaller scale the key needs no more lines).
  const double byWidth = std::max(request.width / 900.0, smallestScale), height = request.height;
  const double margins = topMargin + bottomUnits(request, byWidth);
  const double fitting =
      std::min(height / (margins + leastPlotUnits), (height - leastPlotForRange(request)) / margins);
  frame.scale = std::max(std::min(byWidth, fitting), smallestScale);
  frame.left = leftMargin * frame.scale;
  frame.top = topMargin * frame.scale;
  frame.width = request.width - frame.left - rightMargin * frame.scale;
  frame.height = request.height - frame.top - bottomUnits(request, frame.scale) * frame.scale;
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
