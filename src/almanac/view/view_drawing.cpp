// The view as a picture: the satellites' field across the top, the disk close up below (its belts, the
// Red Spot, the dark limb, the shadows and the satellites over it), the lines of the text form under them.
// Everything is placed on the sky (north and east) as the chosen view turns it, the planet tilted by its
// pole's position angle.

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <sstream>
#include <vector>

#include "almanac/format/numbers.hpp"
#include "almanac/picture/drawing_helpers.hpp"
#include "almanac/picture/picture_file.hpp"
#include "almanac/time/iso_time.hpp"
#include "almanac/view/label_placement.hpp"
#include "almanac/view/view.hpp"
#include "core/constants.hpp"
#include "core/degrees.hpp"
#include "ephemeris/constants.hpp"
#include "events/search/sky_view.hpp"

namespace jovian::almanac {

namespace {

using events::SatelliteSky;
using events::SkyView;

// How a panel maps Jupiter's frame (x toward the sky's west along the equator, y toward the projected
// north, in equatorial radii) onto the page: turned by the pole's position angle onto the sky, less the
// field's turn (the parallactic angle on an alt-azimuth mount, which puts the zenith where the sky's north
// was), then by the view (west on its side, north up or down).
struct Panel {
  double centreX, centreY, scale;  // pixels a radius
  double cosP, sinP, turn, cosTurn, sinTurn;
  int westSign, northDown;

  Panel(double x, double y, double pixelsPerRadius, double positionAngle, double fieldTurn, ChartView view)
      : centreX(x),
        centreY(y),
        scale(pixelsPerRadius),
        cosP(std::cos((positionAngle - fieldTurn) * radiansPerDegree)),
        sinP(std::sin((positionAngle - fieldTurn) * radiansPerDegree)),
        turn(fieldTurn),
        cosTurn(std::cos(fieldTurn * radiansPerDegree)),
        sinTurn(std::sin(fieldTurn * radiansPerDegree)),
        westSign(westSignOf(view)),
        northDown(view == ChartView::telescope ? 1 : -1) {}

  double pageX(double x, double y) const { return centreX + scale * westSign * (cosP * x - sinP * y); }
  double pageY(double x, double y) const { return centreY + scale * northDown * (sinP * x + cosP * y); }
  // The same as a cairo transformation, for what is drawn in Jupiter's frame.
  cairo_matrix_t matrix() const {
    cairo_matrix_t m;
    cairo_matrix_init(&m, scale * westSign * cosP, scale * northDown * sinP, -scale * westSign * sinP,
                      scale * northDown * cosP, centreX, centreY);
    return m;
  }
  // The field's ends lie east and west but where the field is turned.
  bool sidesEastAndWest() const { return turn == 0.0; }
  // Where the sky's north and east point on the page (unit vectors).
  std::pair<double, double> north() const { return {westSign * sinTurn, northDown * cosTurn}; }
  std::pair<double, double> east() const { return {-westSign * cosTurn, northDown * sinTurn}; }
};

constexpr unsigned diskColour = 0xF0DDB0u, beltColour = 0xB98A5Au, spotColour = 0xC04A2Eu;

// The belts as soft bands, planetographic latitudes (degrees): the equatorial ones dark, the temperate
// ones lighter, the polar regions shaded.
struct Band {
  double south, north, alpha;
};
constexpr Band bands[] = {{7.0, 18.0, 0.55},   {-20.0, -7.0, 0.55}, {24.0, 29.0, 0.3},
                          {-30.0, -26.0, 0.3}, {45.0, 90.0, 0.25},  {-90.0, -45.0, 0.25}};

double bandY(double latitude, double earthDeclination) {
  return std::sin((latitude - earthDeclination) * radiansPerDegree);
}

// Jupiter's disk in its own frame: the body, the belts, the Red Spot, the limb the Sun does not light.
void drawDisk(cairo_t* cr, const Panel& panel, const SkyView& view) {
  const double apparentPolarToEquatorial = view.polarRadiusArcsec / view.equatorialRadiusArcsec;
  cairo_save(cr);
  const cairo_matrix_t m = panel.matrix();
  cairo_transform(cr, &m);
  cairo_save(cr);
  cairo_scale(cr, 1.0, apparentPolarToEquatorial);
  cairo_new_path(cr);
  cairo_arc(cr, 0.0, 0.0, 1.0, 0.0, 2.0 * pi);
  cairo_restore(cr);
  cairo_clip_preserve(cr);
  setColour(cr, diskColour);
  cairo_fill(cr);
  for (const Band& band : bands) {
    const double y0 = bandY(band.south, view.sky.earthDeclination) * apparentPolarToEquatorial;
    const double y1 = bandY(band.north, view.sky.earthDeclination) * apparentPolarToEquatorial;
    setColour(cr, beltColour, band.alpha);
    cairo_rectangle(cr, -1.1, y0, 2.2, y1 - y0);
    cairo_fill(cr);
  }
  if (view.redSpot) {
    const double across = std::sqrt(std::max(0.0, 1.0 - view.redSpot->x * view.redSpot->x));
    cairo_save(cr);
    cairo_translate(cr, view.redSpot->x, view.redSpot->y);
    cairo_scale(cr, 0.10 * std::max(across, 0.15), 0.06 * apparentPolarToEquatorial);
    cairo_new_path(cr);
    cairo_arc(cr, 0.0, 0.0, 1.0, 0.0, 2.0 * pi);
    cairo_restore(cr);
    setColour(cr, spotColour, 0.9);
    cairo_fill(cr);
  }
  // The dark limb: the half of the disk away from the Sun, less the lit part up to the terminator, a
  // half-ellipse cos(phase) wide.
  const double lit = std::cos(view.sky.phaseAngle * radiansPerDegree);
  cairo_save(cr);
  cairo_scale(cr, 1.0, apparentPolarToEquatorial);
  cairo_rotate(cr, view.sunward * radiansPerDegree);
  cairo_new_path(cr);
  cairo_arc(cr, 0.0, 0.0, 1.0, 0.5 * pi, 1.5 * pi);
  for (int i = 0; i <= 40; ++i) {
    const double v = -1.0 + i / 20.0;
    cairo_line_to(cr, -lit * std::sqrt(std::max(0.0, 1.0 - v * v)), v);
  }
  cairo_close_path(cr);
  cairo_restore(cr);
  cairo_set_source_rgba(cr, 0.1, 0.08, 0.05, 0.55);
  cairo_fill(cr);
  cairo_restore(cr);
}

double satelliteRadiusPixels(const Panel& panel, int k, double least) {
  return std::max(least,
                  ephemeris::satelliteRadiusKm[k] / ephemeris::jupiterEquatorialRadiusKm * panel.scale);
}

// A satellite where it is seen: its colour, or grey in Jupiter's shadow; not at all behind the disk.
void drawSatellite(cairo_t* cr, const Panel& panel, int k, const SatelliteSky& s, double least) {
  if (s.phenomena.occulted) return;
  const double x = panel.pageX(s.x, s.y), y = panel.pageY(s.x, s.y);
  const double r = satelliteRadiusPixels(panel, k, least);
  cairo_new_path(cr);
  cairo_arc(cr, x, y, r, 0.0, 2.0 * pi);
  if (s.phenomena.inEclipse) {
    cairo_set_source_rgb(cr, 0.55, 0.55, 0.55);
  } else {
    setColour(cr, chartColours[k]);
  }
  cairo_fill_preserve(cr);
  setColour(cr, chartColours[k]);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
}

void drawShadows(cairo_t* cr, const Panel& panel, const SkyView& view) {
  for (const int k : satelliteNumbers) {
    const SatelliteSky& s = view.sky.satellites[k];
    if (!s.phenomena.inShadow || !s.shadowX) continue;
    const double y = s.shadowY.value_or(s.y);
    cairo_new_path(cr);
    cairo_arc(cr, panel.pageX(*s.shadowX, y), panel.pageY(*s.shadowX, y),
              satelliteRadiusPixels(panel, k, 2.5), 0.0, 2.0 * pi);
    cairo_set_source_rgb(cr, 0.0, 0.0, 0.0);
    cairo_fill(cr);
  }
}

// The planet and its satellites in a panel: those behind it first, the disk, the shadows on it, then those
// in front.
void drawSystem(cairo_t* cr, const Panel& panel, const SkyView& view, double least) {
  const auto inFront = [&](const SatelliteSky& s) { return s.z ? *s.z > 0.0 : s.phenomena.inTransit; };
  for (const int k : satelliteNumbers) {
    if (!inFront(view.sky.satellites[k])) drawSatellite(cr, panel, k, view.sky.satellites[k], least);
  }
  drawDisk(cr, panel, view);
  drawShadows(cr, panel, view);
  for (const int k : satelliteNumbers) {
    if (inFront(view.sky.satellites[k])) drawSatellite(cr, panel, k, view.sky.satellites[k], least);
  }
}

// North and east arrows at (x, y), as the view shows the sky.
void drawCompass(cairo_t* cr, const Panel& panel, double x, double y, double length) {
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, 1.5);
  for (const auto& [direction, name] : {std::pair{panel.north(), "N"}, std::pair{panel.east(), "E"}}) {
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + direction.first * length, y + direction.second * length);
    cairo_stroke(cr);
    drawText(cr, x + direction.first * (length + 12.0), y + direction.second * (length + 12.0) + 5.0, name,
             14.0, Anchor::centre);
  }
}

// A bar of `arcseconds` at (x, y).
void drawScaleBar(cairo_t* cr, const Panel& panel, const SkyView& view, double x, double y,
                  double arcseconds) {
  const double length = arcseconds / view.equatorialRadiusArcsec * panel.scale;
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, 2.0);
  cairo_move_to(cr, x, y);
  cairo_line_to(cr, x + length, y);
  cairo_stroke(cr);
  std::ostringstream label;
  label << arcseconds << "\"";
  drawText(cr, x + length / 2.0, y - 6.0, label.str(), 12.0, Anchor::centre);
}

std::string viewWords(const ViewRequest& request, double turn) {
  if (request.mount == Mount::equatorial) {
    switch (request.view) {
      case ChartView::nakedEye:
        return "as the naked eye sees it (north up, west on the right)";
      case ChartView::mirror:
        return "as a telescope with a star diagonal shows it (north up, west on the left)";
      default:
        return "as an inverting telescope shows it (north down, west on the left)";
    }
  }
  const std::string turned = "parallactic angle " + fixedText(turn, 1) + " degrees)";
  switch (request.view) {
    case ChartView::nakedEye:
      return "as the naked eye sees it on an alt-azimuth mount (zenith up; " + turned;
    case ChartView::mirror:
      return "as a star diagonal on an alt-azimuth mount shows it (zenith up, mirrored; " + turned;
    default:
      return "as an inverting telescope on an alt-azimuth mount shows it (zenith down; " + turned;
  }
}

// The page is laid out 900 by 1100, scaled by `scale` to fit the one asked for and centred on it
// (`left`, `top`); the field of all the satellites across its top (80 to 270 down), the disk close up
// below, two and a half radii either side.
constexpr double pageWidth = 900.0, pageHeight = 1100.0, margin = 30.0;
struct Layout {
  double scale, left, top;
  Panel field, close;
};

Layout layoutOf(const ViewRequest& request, const SkyView& view, double turn) {
  const double scale = std::min(request.width / pageWidth, request.height / pageHeight);
  // The field as large as the panel lets every satellite be.
  const Panel unit(0.0, 0.0, 1.0, view.polePositionAngle, turn, request.view);
  double across = 4.0, down = 1.0;
  for (const int k : satelliteNumbers) {
    const SatelliteSky& sat = view.sky.satellites[k];
    across = std::max(across, std::fabs(unit.pageX(sat.x, sat.y)) + 2.0);
    down = std::max(down, std::fabs(unit.pageY(sat.x, sat.y)) + 0.5);
  }
  const double fieldScale = std::min((pageWidth - 2.0 * margin) / (2.0 * across), 70.0 / down);
  return {scale, (request.width - pageWidth * scale) / 2.0, (request.height - pageHeight * scale) / 2.0,
          Panel(pageWidth / 2.0, 180.0, fieldScale, view.polePositionAngle, turn, request.view),
          Panel(pageWidth / 2.0, 560.0, (pageWidth - 2.0 * margin) / (2.0 * 2.6), view.polePositionAngle,
                turn, request.view)};
}

// The ink of a text as drawText draws it, a pixel round it.
LabelBox textBoxOf(cairo_t* cr, double x, double y, const std::string& text, double size, Anchor anchor) {
  cairo_set_font_size(cr, size);
  cairo_text_extents_t extents;
  cairo_text_extents(cr, text.c_str(), &extents);
  const double left = anchor == Anchor::start    ? x + extents.x_bearing
                      : anchor == Anchor::centre ? x - extents.width / 2.0
                                                 : x - extents.width;
  return {left - 1.0, y + extents.y_bearing - 1.0, left + extents.width + 1.0,
          y + extents.y_bearing + extents.height + 1.0};
}

// Where the panels' other marks are, in the page's layout: the field's E and W, the close-up's frame,
// compass and scale.
constexpr double fieldTop = 66.0, fieldBottom = 286.0, closeTop = 290.0, closeBottom = 830.0;
constexpr double sidesY = 110.0, sidesSize = 18.0;
constexpr double compassX = pageWidth - margin - 60.0, compassY = 360.0, compassLength = 36.0;
constexpr double scaleBarX = margin + 20.0, scaleBarY = 810.0, scaleBarArcseconds = 10.0;
constexpr double labelSize = 13.0;
// A turned field's own compass, in its corner where the sides' letters are in an unturned one.
constexpr double fieldCompassX = pageWidth - margin - 40.0, fieldCompassY = 110.0, fieldCompassLength = 18.0;

// The box round a compass's arrows and letters.
LabelBox compassBox(const Panel& panel, double x, double y, double length) {
  const auto [northX, northY] = panel.north();
  const auto [eastX, eastY] = panel.east();
  const double reach = length + 22.0;
  return {x + std::min({0.0, northX, eastX}) * reach - 8.0, y + std::min({0.0, northY, eastY}) * reach - 8.0,
          x + std::max({0.0, northX, eastX}) * reach + 8.0, y + std::max({0.0, northY, eastY}) * reach + 8.0};
}

const char* eastOrWest(const Panel& field, bool left) {
  return (field.westSign > 0) == left ? "E" : "W";
}

// The satellites' labels of a panel, placed clear of the disk, the satellites and the panel's other marks:
// in the field their names, close up their numerals (of those in the frame).
PanelLabels labelsOf(cairo_t* cr, const Panel& panel, const SkyView& view, bool field) {
  PanelLabels labels;
  const double least = field ? 4.0 : 3.0;
  labels.bodies.push_back({panel.centreX, panel.centreY, panel.scale});
  std::vector<WantedLabel> wanted;
  if (field) {
    labels.bounds = {margin, fieldTop, pageWidth - margin, fieldBottom};
    labels.obstacles =
        panel.sidesEastAndWest()
            ? std::vector{textBoxOf(cr, margin, sidesY, eastOrWest(panel, true), sidesSize, Anchor::start),
                          textBoxOf(cr, pageWidth - margin, sidesY, eastOrWest(panel, false), sidesSize,
                                    Anchor::end)}
            : std::vector{compassBox(panel, fieldCompassX, fieldCompassY, fieldCompassLength)};
  } else {
    labels.bounds = {margin + 1.0, closeTop + 1.0, pageWidth - margin - 1.0, closeBottom - 1.0};
    labels.obstacles = {
        compassBox(panel, compassX, compassY, compassLength),
        {scaleBarX - 2.0, scaleBarY - 20.0,
         scaleBarX + scaleBarArcseconds / view.equatorialRadiusArcsec * panel.scale + 2.0, scaleBarY + 2.0}};
  }
  for (const int k : satelliteNumbers) {
    const SatelliteSky& s = view.sky.satellites[k];
    const RoundBody body{panel.pageX(s.x, s.y), panel.pageY(s.x, s.y),
                         satelliteRadiusPixels(panel, k, least) + 1.0};
    if (s.phenomena.occulted || body.x < labels.bounds.left || body.x > labels.bounds.right ||
        body.y < labels.bounds.top || body.y > labels.bounds.bottom)
      continue;
    labels.bodies.push_back(body);
    const std::string text = field ? satelliteNames[k] : satelliteNumerals[k];
    const LabelBox ink = textBoxOf(cr, 0.0, 0.0, text, labelSize, Anchor::start);
    wanted.push_back({body, ink.right - ink.left, ink.bottom - ink.top});
    labels.texts.push_back(text);
  }
  labels.placed = placeLabels(wanted, labels.bodies, labels.obstacles, labels.bounds);
  return labels;
}

// The labels where they were placed, each with its leader line if it stands off its satellite.
void drawLabels(cairo_t* cr, const PanelLabels& labels) {
  for (std::size_t i = 0; i < labels.placed.size(); ++i) {
    const PlacedLabel& label = labels.placed[i];
    if (label.leader) {
      cairo_set_source_rgb(cr, 0.45, 0.45, 0.45);
      cairo_set_line_width(cr, 0.8);
      cairo_move_to(cr, label.leaderFrom[0], label.leaderFrom[1]);
      cairo_line_to(cr, label.leaderTo[0], label.leaderTo[1]);
      cairo_stroke(cr);
    }
    // The text's ink a pixel inside its box.
    const LabelBox ink = textBoxOf(cr, 0.0, 0.0, labels.texts[i], labelSize, Anchor::start);
    cairo_set_source_rgb(cr, 0, 0, 0);
    drawText(cr, label.box.left - ink.left, label.box.top - ink.top, labels.texts[i], labelSize);
  }
}

// The title's instant on the clocks the observer asked for: the zone's, with its offset, or UT.
std::string titleInstant(const ViewRequest& request, double julianDay) {
  if (request.timeZone) {
    const LocalTime local = request.timeZone->at(julianDay);
    return local.iso.substr(0, 10) + ' ' + local.clock + ' ' + local.offset;
  }
  std::string instant = isoUtc(julianDay);
  instant[10] = ' ';
  return instant.substr(0, 19) + " UT";
}

void drawPage(cairo_t* cr, const ViewRequest& request, const SkyView& view, ViewLines& text) {
  const double turn = fieldTurnOf(request, view.sky.julianDay);
  const Layout layout = layoutOf(request, view, turn);
  cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_translate(cr, layout.left, layout.top);
  cairo_scale(cr, layout.scale, layout.scale);
  cairo_set_source_rgb(cr, 0, 0, 0);
  drawText(cr, pageWidth / 2.0, 36.0,
           "Jupiter and its satellites, " + titleInstant(request, view.sky.julianDay), 20.0, Anchor::centre);
  drawText(cr, pageWidth / 2.0, 58.0,
           viewWords(request, turn) +
               (events::isPrecise(request.theory) ? "; precise theory" : "; low-precision theory"),
           13.0, Anchor::centre);
  const Panel& field = layout.field;
  drawSystem(cr, field, view, 4.0);
  cairo_set_source_rgb(cr, 0, 0, 0);
  if (field.sidesEastAndWest()) {
    drawText(cr, margin, sidesY, eastOrWest(field, true), sidesSize);
    drawText(cr, pageWidth - margin, sidesY, eastOrWest(field, false), sidesSize, Anchor::end);
  } else {
    drawCompass(cr, field, fieldCompassX, fieldCompassY, fieldCompassLength);
  }
  drawLabels(cr, labelsOf(cr, field, view, true));
  const Panel& close = layout.close;
  cairo_set_source_rgb(cr, 0.3, 0.3, 0.3);
  cairo_set_line_width(cr, 0.8);
  cairo_rectangle(cr, margin, closeTop, pageWidth - 2.0 * margin, closeBottom - closeTop);
  cairo_stroke(cr);
  cairo_save(cr);
  cairo_rectangle(cr, margin, closeTop, pageWidth - 2.0 * margin, closeBottom - closeTop);
  cairo_clip(cr);
  drawSystem(cr, close, view, 3.0);
  cairo_restore(cr);
  drawLabels(cr, labelsOf(cr, close, view, false));
  drawCompass(cr, close, compassX, compassY, compassLength);
  drawScaleBar(cr, close, view, scaleBarX, scaleBarY, scaleBarArcseconds);
  // The lines of the text form.
  std::istringstream lines(text.of(view.sky));
  double y = 866.0;
  cairo_set_source_rgb(cr, 0, 0, 0);
  for (std::string line; std::getline(lines, line); y += 22.0) drawText(cr, margin, y, line, 15.0);
}

}  // namespace

double fieldTurnOf(const ViewRequest& request, double julianDay) {
  if (request.mount == Mount::equatorial || !request.site) return 0.0;
  return ephemeris::SiteSky(*request.site).parallacticAngleAt(julianDay);
}

ViewPlaces viewPlacesOf(const ViewRequest& request, const events::SkyView& view) {
  const Layout layout = layoutOf(request, view, fieldTurnOf(request, view.sky.julianDay));
  const auto onPage = [&](const Panel& panel, const SatelliteSky& s) {
    return std::array{layout.left + layout.scale * panel.pageX(s.x, s.y),
                      layout.top + layout.scale * panel.pageY(s.x, s.y)};
  };
  ViewPlaces places;
  for (const int k : satelliteNumbers) {
    places.field[k] = onPage(layout.field, view.sky.satellites[k]);
    places.close[k] = onPage(layout.close, view.sky.satellites[k]);
  }
  places.centre = {layout.left + layout.scale * layout.close.centreX,
                   layout.top + layout.scale * layout.close.centreY};
  places.pixelsPerRadius = layout.scale * layout.close.scale;
  places.eastOnTheLeft = layout.field.westSign > 0;
  return places;
}

ViewLabels viewLabelsOf(const ViewRequest& request, const events::SkyView& view) {
  const Layout layout = layoutOf(request, view, fieldTurnOf(request, view.sky.julianDay));
  // The text measured as a picture measures it.
  const std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)> surface(
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1), cairo_surface_destroy);
  const std::unique_ptr<cairo_t, void (*)(cairo_t*)> cr(cairo_create(surface.get()), cairo_destroy);
  cairo_select_font_face(cr.get(), "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  const auto onPage = [&](PanelLabels labels) {
    const auto x = [&](double value) { return layout.left + layout.scale * value; };
    const auto y = [&](double value) { return layout.top + layout.scale * value; };
    const auto box = [&](LabelBox& b) { b = {x(b.left), y(b.top), x(b.right), y(b.bottom)}; };
    for (PlacedLabel& label : labels.placed) box(label.box);
    for (LabelBox& obstacle : labels.obstacles) box(obstacle);
    box(labels.bounds);
    for (RoundBody& body : labels.bodies) body = {x(body.x), y(body.y), layout.scale * body.radius};
    return labels;
  };
  return {onPage(labelsOf(cr.get(), layout.field, view, true)),
          onPage(labelsOf(cr.get(), layout.close, view, false))};
}

std::vector<std::string> viewFiles(const ViewRequest& request) {
  namespace fs = std::filesystem;
  const fs::path output(request.output);
  if (request.count <= 1 || output.extension() == ".pdf") return {request.output};
  std::vector<std::string> files;
  for (long long n = 1; n <= request.count; ++n) {
    char number[24];
    std::snprintf(number, sizeof number, "-%03lld", n);
    fs::path file = output;
    file.replace_filename(output.stem().string() + number + output.extension().string());
    files.push_back(file.string());
  }
  return files;
}

void drawViews(const ViewRequest& request) {
  const auto files = viewFiles(request);
  ViewLines text(request);
  const auto viewAt = [&](long long n) {
    return events::skyViewAt(request.instant(n), request.theory, request.redSpot.feature);
  };
  if (files.size() == 1) {
    drawIntoFile(
        request.output, request.width, request.height, static_cast<int>(request.count),
        [&](cairo_t* cr, int page) { drawPage(cr, request, viewAt(page), text); }, "the view");
    return;
  }
  for (std::size_t n = 0; n < files.size(); ++n) {
    try {
      drawIntoFile(
          files[n], request.width, request.height, 1,
          [&](cairo_t* cr, int) { drawPage(cr, request, viewAt(static_cast<long long>(n)), text); },
          "the view");
    } catch (const std::runtime_error& failure) {
      // The strip ends there; the views before it stay, and the message says which.
      if (n == 0) throw;
      const std::string kept =
          n == 1 ? files[0] + " is kept" : files[0] + " to " + files[n - 1] + " are kept";
      throw std::runtime_error(std::string(failure.what()) + "; the views before it, " + kept);
    }
  }
}

}  // namespace jovian::almanac
