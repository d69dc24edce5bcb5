#pragma once

#include <optional>
#include <string>

#include "almanac/local_time.hpp"
#include "almanac/sky_at.hpp"
#include "astro/precise/observer.hpp"

namespace jovian::almanac {

// How the chart is oriented east-west: as the naked eye sees the sky (west on the right), as an inverting
// telescope shows it (west on the left), or as a star diagonal's mirror shows the telescope's image (west
// on the right again).
enum class ChartView { nakedEye, telescope, mirror };

struct ChartRequest {
  double from, to;  // Julian Days, UT
  Theory theory = Theory::precise;
  ChartView view = ChartView::telescope;
  int width = 900, height = 1200;  // pixels (points for svg and pdf)
  std::optional<astro::precise::Site> site;
  std::optional<std::string> timeZone;
  std::string output;  // .svg, .png or .pdf
};

// Where the chart puts things: time runs down the page, x (Jupiter radii) across it.
struct ChartFrame {
  double left, top, width, height;  // the plot's area
  double from, to;
  double halfWidthRadii = 28.0;  // Callisto reaches 26.4
  int westSign;                  // +1: west on the right
  double xAt(double radii) const {
    return left + width / 2.0 + westSign * radii * (width / 2.0) / halfWidthRadii;
  }
  double yAt(double julianDay) const { return top + (julianDay - from) / (to - from) * height; }
};
ChartFrame chartFrameOf(const ChartRequest& request);

// The satellites' colours, readable on white paper: Io orange, Europa blue, Ganymede green, Callisto purple.
inline constexpr astro::PerSatellite<unsigned> chartColours{{0xD86A00u, 0x1F4FD0u, 0x128040u, 0x9A2AA6u}};

// Draws the chart into the file (its format from the extension). Returns empty on success, else the one
// line that says what went wrong; a file that could not be written whole is removed.
std::optional<std::string> drawChart(const ChartRequest& request);

}  // namespace jovian::almanac
