#pragma once

#include "ephemeris/jupiter_system.hpp"

namespace jovian::ephemeris {

// An observer's place on the Earth: geodetic latitude (degrees north), longitude (degrees east), height
// above the ellipsoid (metres).
struct Site {
  double latitude = 0.0;
  double longitude = 0.0;
  double height = 0.0;
};

// Apparent altitudes of the centres of Jupiter and the Sun seen from a site, degrees: each body's
// direction from the site itself (so the diurnal parallax is in it), carried by ERFA to the observed
// place (eraApco13 for the site's astrometry, then eraAtciq and eraAtioq: light deflection, aberration with
// the site's own motion, precession-nutation, the Earth's rotation; UT1 taken as UT, the pole's wander as
// nothing), refracted by the standard formula (Saemundsson's) for 10 C and the pressure of the site's
// height; no refraction for a body more than a degree below the horizon.
struct Altitudes {
  double jupiter;
  double sun;
};

// When Jupiter can be observed from a site: its centre at least this high and the Sun's at most this
// high, degrees (by default 5 degrees up, out of the horizon's murk, in civil twilight's end or later).
struct DarkSkyLimits {
  double minJupiterAltitude = 5.0;
  double maxSunAltitude = -6.0;
};
inline bool isDarkWithJupiterUp(const Altitudes& altitudes, const DarkSkyLimits& limits) {
  return altitudes.jupiter >= limits.minJupiterAltitude && altitudes.sun <= limits.maxSunAltitude;
}

Altitudes altitudesAt(double julianDayUt, const Site& site, JupiterSystem& system);

// The standard refraction, degrees added to a geometric altitude (degrees) at a site of that height
// (metres): Saemundsson's formula for 10 C and the pressure of the ICAO standard atmosphere there; none
// more than a degree below the horizon, where no light reaches the observer.
double standardRefraction(double geometricAltitude, double heightMetres);
// The same without refraction: the geometric altitudes of the centres.
Altitudes geometricAltitudesAt(double julianDayUt, const Site& site, JupiterSystem& system);

}  // namespace jovian::ephemeris
