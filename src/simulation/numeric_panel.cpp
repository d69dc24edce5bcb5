#include "simulation/numeric_panel.hpp"

#include <algorithm>
#include <charconv>

#include "simulation/colours.hpp"
#include "text/fixed_point.hpp"

namespace jovian::simulation {

std::string formatInteger(long value, std::size_t capacity) {
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  return std::string(text, std::min(capacity, static_cast<std::size_t>(end - text)));
}

std::string formatReal(double value, int decimals, std::size_t capacity) {
  std::string text;
  text::appendFixed(text, value, decimals);
  if (text.size() > capacity) text.resize(capacity);
  return text;
}

std::array<PlacedText, panelTextCount> panelPlaces(const SimulationState& s) {
  const auto& p = s.panel;
  std::array<PlacedText, panelTextCount> places{};
  std::size_t n = 0;
  places[n++] = {&p.hourText, 150, 40, white};
  places[n++] = {&p.minuteText, 200, 40, white};
  places[n++] = {&p.dayText, 250, 40, white};
  places[n++] = {&p.monthText, 300, 40, white};
  places[n++] = {&p.yearText, 350, 40, white};
  for (const int k : satelliteNumbers) {
    const int y = rowY(s, k);
    places[n++] = {&p.xText[k], 100, y, satelliteColor[k]};
    places[n++] = {&p.radiusText[k], 170, y, satelliteColor[k]};
    places[n++] = {&p.yText[k], 260, y, satelliteColor[k]};
    places[n++] = {&p.orbitalAngleText[k], 350, y, satelliteColor[k]};
  }
  places[n++] = {&p.meridianSystemIText, 160, 90, white};
  places[n++] = {&p.meridianSystemIIText, 160, 100, white};
  places[n++] = {&p.phaseAngleText, 400, 80, white};
  places[n++] = {&p.sunDeclinationText, 400, 100, white};
  places[n++] = {&p.earthDeclinationText, 400, 120, white};
  return places;
}

void drawNumericPanel(Simulation& sim) {
  auto& s = sim.state;
  auto& p = s.panel;
  auto& graphics = sim.platform.graphics;

  p.monthText = formatInteger(s.currentMonth, 2);
  p.dayText = formatInteger(s.currentDay, 2);
  p.yearText = formatInteger(s.currentYear, 4);
  p.minuteText = formatInteger(s.currentMinute, 2);
  p.hourText = formatInteger(s.currentHour, 2);

  for (const int k : satelliteNumbers) p.radiusText[k] = formatReal(s.satellites.radius[k], 3, 6);
  for (const int k : satelliteNumbers) p.orbitalAngleText[k] = formatReal(s.satellites.orbitalAngle[k], 1, 5);
  for (const int k : satelliteNumbers) p.xText[k] = formatReal(s.satellites.x[k], 2, 255);
  for (const int k : satelliteNumbers) p.yText[k] = formatReal(s.satellites.y[k], 2, 255);

  p.meridianSystemIText = formatReal(s.jupiter.meridianSystemI, 1, 5);
  p.meridianSystemIIText = formatReal(s.jupiter.meridianSystemII, 1, 5);
  p.phaseAngleText = formatReal(s.jupiter.phaseAngle, 2, 5);
  p.earthDeclinationText = formatReal(s.jupiter.earthDeclination, 2, 4);
  p.sunDeclinationText = formatReal(s.jupiter.sunDeclination, 2, 5);

  // The date and time come first, in the colour the configurations leave, white; each row sets its
  // satellite's colour, and Jupiter's values are white again.
  for (const PlacedText& placed : panelPlaces(s)) {
    if (graphics.getColor() != placed.colour) graphics.setColor(placed.colour);
    graphics.outTextXY(placed.x, placed.y, *placed.text);
  }
}

}  // namespace jovian::simulation
