#include "display/numeric_panel.hpp"

#include <cstdio>

#include "display/colours.hpp"

namespace jovian::display {

std::string formatInteger(long value, std::size_t capacity) {
  char text[32];
  std::snprintf(text, sizeof text, "%ld", value);
  return std::string(text).substr(0, capacity);
}

std::string formatReal(double value, int decimals, std::size_t capacity) {
  char text[400];  // room for the widest double in fixed-point
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return std::string(text).substr(0, capacity);
}

void drawNumericPanel(run::Simulation& sim) {
  auto& s = sim.state;
  auto& p = s.panel;
  auto& graphics = sim.platform.graphics;

  p.monthText = formatInteger(s.currentMonth, 2);
  p.dayText = formatInteger(s.currentDay, 2);
  p.yearText = formatInteger(s.currentYear, 4);
  p.minuteText = formatInteger(s.currentMinute, 2);
  p.hourText = formatInteger(s.currentHour, 2);

  for (const int k : astro::satelliteNumbers) p.radiusText[k] = formatReal(s.satellites.radius[k], 3, 6);
  for (const int k : astro::satelliteNumbers) p.orbitalAngleText[k] = formatReal(s.satellites.orbitalAngle[k], 1, 5);
  for (const int k : astro::satelliteNumbers) p.xText[k] = formatReal(s.satellites.x[k], 2, 255);
  for (const int k : astro::satelliteNumbers) p.yText[k] = formatReal(s.satellites.y[k], 2, 255);

  s.jupiter = astro::computeJupiterEphemeris(s.currentJd);

  p.meridianSystemIText = formatReal(s.jupiter.meridianSystemI, 1, 5);
  p.meridianSystemIIText = formatReal(s.jupiter.meridianSystemII, 1, 5);
  p.phaseAngleText = formatReal(s.jupiter.phaseAngle, 2, 5);
  p.earthDeclinationText = formatReal(s.jupiter.earthDeclination, 2, 4);
  p.sunDeclinationText = formatReal(s.jupiter.sunDeclination, 2, 5);

  // The date and time in the colour the configurations leave, white.
  graphics.outTextXY(150, 40, p.hourText);
  graphics.outTextXY(200, 40, p.minuteText);
  graphics.outTextXY(250, 40, p.dayText);
  graphics.outTextXY(300, 40, p.monthText);
  graphics.outTextXY(350, 40, p.yearText);

  for (const int k : astro::satelliteNumbers) {
    const int y = run::rowY(s, k);
    graphics.setColor(satelliteColor[k]);
    graphics.outTextXY(100, y, p.xText[k]);
    graphics.outTextXY(170, y, p.radiusText[k]);
    graphics.outTextXY(260, y, p.yText[k]);
    graphics.outTextXY(350, y, p.orbitalAngleText[k]);
  }

  graphics.setColor(white);
  graphics.outTextXY(160, 90, p.meridianSystemIText);
  graphics.outTextXY(160, 100, p.meridianSystemIIText);
  graphics.outTextXY(400, 80, p.phaseAngleText);
  graphics.outTextXY(400, 100, p.sunDeclinationText);
  graphics.outTextXY(400, 120, p.earthDeclinationText);
}

}  // namespace jovian::display
