#pragma once

#include "astro/precise/jupiter_sky.hpp"

namespace jovian::astro::precise {

// An observer's place on the Earth: geodetic latitude (degrees north), longitude (degrees east), height
// above the ellipsoid (metres).
struct Site {
  double latitude = 0.0;
  double longitude = 0.0;
  double height = 0.0;
};

// Apparent altitudes of the centres of Jupiter and the Sun seen from a site, degrees: topocentric, with
// the standard refraction (Saemundsson's formula) for 10 C and the pressure of the site's height, none for a
// body more than a degree below the horizon. The place itself is ERFA's (eraAtco13, refraction off; UT1
// taken as UT, the pole's wander as nothing).
struct Altitudes {
  double jupiter;
  double sun;
};
Altitudes altitudesAt(double julianDayUt, const Site& site, JupiterSkyModel& model);

}  // namespace jovian::astro::precise
