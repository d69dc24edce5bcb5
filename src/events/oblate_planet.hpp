#pragma once

#include "ephemeris/vector3.hpp"

namespace jovian::events {

using ephemeris::Vector3;

// Jupiter's oblate figure as the contacts use it: stretched along the pole by the ratio of its radii, the
// spheroid becomes a sphere of the equatorial radius, where lines and the planet meet simply.
Vector3 sphered(Vector3 jovicentric, Vector3 pole);

// The ray from `from` (jovicentric, AU) along `direction` against the planet: its nearest approach to the
// centre less the radius, in the sphered frame (AU; negative: it meets the planet), or the start's own
// distance less the radius when the planet lies behind the ray's start. `hit` receives the first point
// where it meets the sphered planet, if it does.
double rayMiss(Vector3 from, Vector3 direction, Vector3 pole, Vector3* hit = nullptr);

// The minor semi-axis of the planet's apparent outline, in equatorial radii, seen from a direction whose
// sine of latitude over Jupiter's equator is `sinLatitude`.
double outlineMinorAxis(double sinLatitude);

}  // namespace jovian::events
