#include "astro/jupiter_ephemeris.hpp"

#include <cmath>

#include "astro/angles.hpp"

namespace jovian::astro {

namespace {
double reduced(double degrees) {
  return normalizeAngle(degrees, 360.0);
}
double sinDeg(double degrees) {
  return std::sin(degToRad(degrees));
}
double cosDeg(double degrees) {
  return std::cos(degToRad(degrees));
}
}  // namespace

double deltaT(double julianDay) {
  const double centuries = (julianDay - epochJulianDay) / 36525.0;
  const double minutes = 0.41 + 1.2053 * centuries + 0.4992 * centuries * centuries;
  return minutes / 1440.0;
}

JupiterEphemeris computeJupiterEphemeris(double julianDay) {
  JupiterEphemeris e{};
  const double d = julianDay - epochJulianDay;
  e.daysSinceEpoch = d;
  e.longPeriodArgument = 134.63 + 0.00111587 * d;
  const double sinV = sinDeg(e.longPeriodArgument);
  e.earthMeanAnomaly = reduced(358.476 + 0.9856003 * d);
  e.jupiterMeanAnomaly = reduced(225.328 + 0.0830853 * d + 0.33 * sinV);
  e.meanLongitudeDifference = reduced(221.647 + 0.9025179 * d - 0.33 * sinV);

  const double earthAnomalyRad = degToRad(e.earthMeanAnomaly);
  const double jupiterAnomalyRad = degToRad(e.jupiterMeanAnomaly);
  e.earthEquationOfCenter = 1.916 * std::sin(earthAnomalyRad) + 0.02 * std::sin(2.0 * earthAnomalyRad);
  e.jupiterEquationOfCenter = 5.552 * std::sin(jupiterAnomalyRad) + 0.167 * std::sin(2.0 * jupiterAnomalyRad);
  e.trueLongitudeDifference =
      reduced(e.meanLongitudeDifference + e.earthEquationOfCenter - e.jupiterEquationOfCenter);

  e.sunEarthDistance =
      1.00014 - 0.01672 * std::cos(earthAnomalyRad) - 0.00014 * std::cos(2.0 * earthAnomalyRad);
  e.sunJupiterDistance =
      5.20867 - 0.25192 * std::cos(jupiterAnomalyRad) - 0.0061 * std::cos(2.0 * jupiterAnomalyRad);
  const double r = e.sunJupiterDistance;
  const double bigR = e.sunEarthDistance;
  e.earthJupiterDistance =
      std::sqrt(r * r + bigR * bigR - 2.0 * r * bigR * cosDeg(e.trueLongitudeDifference));
  const double delta = e.earthJupiterDistance;

  // The sine of the phase angle, kept for the Earth's declination below.
  const double phaseSine = (bigR / delta) * sinDeg(e.trueLongitudeDifference);
  e.phaseAngle = radToDeg(arcSin(phaseSine));

  const double lightTimeCorrectedDays = d - delta / lightTimeAuPerDay;
  const double timeScaleDifference = deltaT(julianDay);
  e.meridianSystemI = reduced(268.28 + 877.8169088 * lightTimeCorrectedDays + e.phaseAngle -
                              e.jupiterEquationOfCenter + 438.912 * timeScaleDifference);
  e.meridianSystemII = reduced(290.28 + 870.1869088 * lightTimeCorrectedDays + e.phaseAngle -
                               e.jupiterEquationOfCenter + 435.024 * timeScaleDifference);

  e.heliocentricLongitude = reduced(238.05 + 0.083091 * d + 0.33 * sinV + e.jupiterEquationOfCenter);
  const double lambda = e.heliocentricLongitude;
  e.sunDeclination = 3.07 * sinDeg(lambda + 44.5);
  e.earthDeclination = e.sunDeclination - 2.15 * phaseSine * cosDeg(lambda + 24.0) -
                       1.31 * ((r - delta) / delta) * sinDeg(lambda - 99.4);
  return e;
}

}  // namespace jovian::astro
