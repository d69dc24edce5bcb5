#pragma once

#include "simulation/simulation_state.hpp"

namespace jovian::simulation {

// Clears the console, opens the graphics screen and stores its largest x and y.
void startGraphics(Simulation& sim);
// Starts graphics, sets the screen geometry and draws what never changes during a run: the title, the
// panel headings, the satellite names, the table headings and the compass for the chosen view.
void drawLayout(Simulation& sim);

// Marks a point with the pixel and the pixel below it.
void plotDot(platform::GraphicsScreen& graphics, int x, int y, int colour);

}  // namespace jovian::simulation
