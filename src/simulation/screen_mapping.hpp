#pragma once

#include <cstdint>

#include "astro/angles.hpp"

namespace jovian::simulation {

// The screen coordinate of a point on or around Jupiter: the offset in equatorial radii is scaled, half a
// pixel is added and the result truncated toward zero (so -3.7 pixels come out as -3, one pixel nearer
// the centre than rounding would put them), then the sign is applied and the centre added. The sum is
// stored as its low 16 bits, like every screen position of the system.
//
// `sign` says on which side the offset is drawn. The callers pass it visibly: satellite and shadow x go
// on the sky's side (-viewSign, west to the left in the telescope view), every y and the surface
// features' x use +viewSign.
inline std::int16_t mapToScreen(int centre, int sign, double offsetRadii, double pixelsPerRadius) {
  const std::int64_t pixels = astro::truncToInt32(offsetRadii * pixelsPerRadius + 0.5);
  return astro::lowSixteenBits(centre + sign * pixels);
}

}  // namespace jovian::simulation
