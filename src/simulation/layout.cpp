#include "simulation/layout.hpp"

#include <cctype>
#include <string>

#include "astro/angles.hpp"
#include "simulation/colours.hpp"

namespace jovian::simulation {

void plotDot(platform::GraphicsScreen& graphics, int x, int y, int colour) {
  graphics.putPixel(x, y, colour);
  graphics.putPixel(x, y + 1, colour);
}

void startGraphics(Simulation& sim) {
  sim.platform.console.clrScr();
  auto& graphics = sim.platform.graphics;
  graphics.initGraph();
  sim.state.maxX = graphics.getMaxX();
  sim.state.maxY = graphics.getMaxY();
}

void drawLayout(Simulation& sim) {
  startGraphics(sim);
  auto& s = sim.state;
  auto& graphics = sim.platform.graphics;

  // 55 radii across the width less 30 pixels hold Callisto's orbit, about 26.4 radii either side.
  s.pixelsPerRadius = (s.maxX - 30) / 55.0;
  s.centerX = static_cast<std::int16_t>(s.maxX / 2);
  s.centerY = static_cast<std::int16_t>(s.maxY / 2);
  s.rowSpacing = static_cast<std::int16_t>(s.maxY / 10);

  // In the colour graphics start with, white.
  graphics.outTextXY(s.centerX - 140, 10, "JUPITER AND THE GAILLEAN SATELLITES");
  graphics.outTextXY(100, 30, "      hour  min  day   month   year");
  graphics.outTextXY(100, 40, "DATE");
  graphics.outTextXY(70, 70, "CENTRAL LONGITUDE OF JUPITER");
  graphics.outTextXY(380, 70, "Phase Ang. (Deg.)");
  graphics.outTextXY(380, 90, "D_s. (Deg.)");
  graphics.outTextXY(380, 110, "E_s (Deg).");
  graphics.outTextXY(10, 90, "SYSTEM I  (Deg.) ");
  graphics.outTextXY(10, 100, "SYSTEM II (Deg.)");

  // The names in capitals.
  for (const int k : satelliteNumbers) {
    std::string name(satelliteNames[k]);
    for (char& letter : name) letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    graphics.setColor(satelliteColor[k]);
    graphics.outTextXY(1, rowY(s, k), name);
  }

  graphics.setColor(white);
  graphics.outTextXY(180, s.centerY + 30, "Radius");
  graphics.outTextXY(120, s.centerY + 40, "(jupiter equ. radius)");
  graphics.outTextXY(80, s.centerY + 30, "X-value");
  graphics.outTextXY(270, s.centerY + 30, "Y-value");
  graphics.outTextXY(350, s.centerY + 30, "Inf. Conj.");
  graphics.outTextXY(330, s.centerY + 40, "  (degrees)");
  graphics.outTextXY(s.maxX - 180, s.centerY + 30, "Sat. Info.");
  graphics.outTextXY(s.maxX - 80, s.centerY + 30, "Other info.");

  s.jupiterRadiusPx = static_cast<std::int16_t>(astro::truncToInt32(s.pixelsPerRadius + 0.5));

  // The compass: a lower and a left arm with arrowheads, in white.
  const int corner = s.maxX - 30;
  graphics.line(corner, 70, corner, 110);
  graphics.line(corner, 70, s.maxX - 70, 70);
  graphics.line(s.maxX - 70, 70, s.maxX - 68, 68);
  graphics.line(s.maxX - 70, 70, s.maxX - 68, 72);
  graphics.line(corner, 110, s.maxX - 32, 108);
  graphics.line(corner, 110, s.maxX - 28, 108);
  // North is down in the telescope view and up in the naked-eye view; satellite x is drawn on the sky's
  // side, so west is left in the telescope view and east is left in the naked-eye view.
  const bool telescopeView = s.settings.viewSign == 1;
  graphics.outTextXY(s.maxX - 32, 118, telescopeView ? "N" : "S");
  graphics.outTextXY(s.maxX - 79, 68, telescopeView ? "W" : "E");
}

}  // namespace jovian::simulation
