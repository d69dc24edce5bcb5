#include "ephemeris/observer.hpp"

#include <erfa.h>

#include <cmath>
#include <stdexcept>

#include "core/degrees.hpp"

namespace jovian::ephemeris {

namespace {

// The pressure of the ICAO standard atmosphere at a height, hPa: 1013.25 hPa at sea level, falling in
// the troposphere as (1 - 2.25577e-5 h)^5.25588 with h in metres.
double standardPressure(double heightMetres) {
  return 1013.25 * std::pow(1.0 - 2.25577e-5 * heightMetres, 5.25588);
}

// Saemundsson's refraction for an atmosphere of 1010 hPa and 10 C, scaled to the pressure and the
// temperature (Meeus, Astronomical Algorithms, chapter 16), degrees to add to a geometric altitude.
double refraction(double geometricAltitude, double pressure, double celsius) {
  const double arcminutes =
      1.02 / std::tan((geometricAltitude + 10.3 / (geometricAltitude + 5.11)) * radiansPerDegree);
  return arcminutes / 60.0 * (pressure / 1010.0) * (283.0 / (273.0 + celsius));
}

// ERFA's astrometry of a site at an instant: its place and motion, the Earth's orientation; refraction
// left out (pressure 0), since the standard formula is applied after.
eraASTROM siteAstrometry(double julianDayUt, const Site& site) {
  eraASTROM astrom{};
  double equationOfOrigins = 0.0;
  const int status =
      eraApco13(julianDayUt, 0.0, 0.0, site.longitude * radiansPerDegree, site.latitude * radiansPerDegree,
                site.height, 0.0, 0.0, 0.0, 10.0, 0.5, 0.55, &astrom, &equationOfOrigins);
  // +1 says only that the date lies where UTC's leap seconds are not known, which UT taken as UTC spares.
  if (status < 0) throw std::runtime_error("the observer's place cannot be computed for that date");
  return astrom;
}

// The geometric altitude (no refraction) of a body at `heliocentric` (AU, J2000 equator) seen from the site
// (ERFA takes its context by a pointer it does not change, here a copy).
double geometricAltitude(Vector3 heliocentric, eraASTROM astrom) {
  const Vector3 site{astrom.eh[0] * astrom.em, astrom.eh[1] * astrom.em, astrom.eh[2] * astrom.em};
  const Vector3 d = heliocentric - site;
  const double rightAscension = std::atan2(d.y, d.x);
  const double declination = std::atan2(d.z, std::hypot(d.x, d.y));
  double ri = 0.0, di = 0.0;
  eraAtciq(rightAscension, declination, 0.0, 0.0, 0.0, 0.0, &astrom, &ri, &di);
  double azimuth = 0.0, zenithDistance = 0.0, hourAngle = 0.0, observedDeclination = 0.0,
         observedRightAscension = 0.0;
  eraAtioq(ri, di, &astrom, &azimuth, &zenithDistance, &hourAngle, &observedDeclination,
           &observedRightAscension);
  return 90.0 - zenithDistance * degreesPerRadian;
}

}  // namespace

Altitudes geometricAltitudesAt(double julianDayUt, const Site& site, JupiterSystem& system) {
  const JupiterFrame frame = system.frameAt(julianDayUt);
  const eraASTROM astrom = siteAstrometry(julianDayUt, site);
  return {geometricAltitude(frame.jupiterHeliocentric, astrom), geometricAltitude({0.0, 0.0, 0.0}, astrom)};
}

double standardRefraction(double geometricAltitude, double heightMetres) {
  constexpr double celsius = 10.0;
  return geometricAltitude < -1.0 ? 0.0
                                  : refraction(geometricAltitude, standardPressure(heightMetres), celsius);
}

Altitudes altitudesAt(double julianDayUt, const Site& site, JupiterSystem& system) {
  const Altitudes geometric = geometricAltitudesAt(julianDayUt, site, system);
  return {geometric.jupiter + standardRefraction(geometric.jupiter, site.height),
          geometric.sun + standardRefraction(geometric.sun, site.height)};
}

}  // namespace jovian::ephemeris
