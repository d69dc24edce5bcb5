#include "display/colours.hpp"
#include "phenomena/decisions.hpp"
#include "phenomena/labels.hpp"
#include "phenomena/phenomena.hpp"

namespace jovian::phenomena {

namespace {
// Callisto's transit label is yellow, not the white of its name and other labels.
constexpr astro::PerSatellite<int> transitColor{
    {display::blue, display::green, display::cyan, display::yellow}};
}  // namespace

void showTransits(run::Simulation& sim) {
  auto& s = sim.state;
  auto& graphics = sim.platform.graphics;
  for (const int k : astro::satelliteNumbers) {
    if (!isInTransit(s.satellites.orbitalAngle[k], s.satellites.x[k], s.satellites.y[k])) continue;
    graphics.setColor(transitColor[k]);
    s.inTransit[k] = true;
    graphics.outTextXY(phenomenonColumnX, run::rowY(s, k) + belowRowOffset, transitLabel);
  }
}

}  // namespace jovian::phenomena
