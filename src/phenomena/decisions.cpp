#include "phenomena/decisions.hpp"

#include <cmath>

#include "astro/angles.hpp"

namespace jovian::phenomena {

using astro::arcSin;
using astro::degToRad;
using astro::hypotenuse;
using astro::radToDeg;

namespace {
bool isInFrontOfPlanet(double orbitalAngle) {
  return orbitalAngle < 90.0 || orbitalAngle > 270.0;
}
// Not 3.14159265...: the shadow geometry was fixed with this value.
constexpr double shadowPi = 3.14159;
}  // namespace

bool isBehindPlanet(double orbitalAngle) {
  return orbitalAngle > 90.0 && orbitalAngle < 270.0;
}

bool isInTransit(double orbitalAngle, double x, double y) {
  return isInFrontOfPlanet(orbitalAngle) && hypotenuse(x, y) < 1.0;
}

bool isOcculted(double orbitalAngle, double x, double y) {
  return isBehindPlanet(orbitalAngle) && hypotenuse(x, y) < 1.0;
}

std::optional<Configuration> configurationOf(double u, double band) {
  if (u < band || 360.0 - u < band) return Configuration::inferiorConjunction;
  if (std::fabs(u - 90.0) < band) return Configuration::westernElongation;
  if (std::fabs(u - 180.0) < band) return Configuration::superiorConjunction;
  if (std::fabs(u - 270.0) < band) return Configuration::easternElongation;
  return std::nullopt;
}

std::string_view configurationLabel(Configuration configuration) {
  switch (configuration) {
    case Configuration::inferiorConjunction:
      return "Inf. Conj.";
    case Configuration::westernElongation:
      return "W. Elong.";
    case Configuration::superiorConjunction:
      return "Sup. Conj.";
    case Configuration::easternElongation:
      return "E. Elong.";
  }
  return {};
}

EclipseGeometry eclipseGeometryOf(double sunDeclination, double phaseAngle) {
  return {std::fabs(std::sin(degToRad(sunDeclination))), std::cos(degToRad(phaseAngle))};
}

double shadowAxisOffset(double meanOrbitRadius, double phaseAngle) {
  const double phaseSine = std::cos(degToRad(90.0 - phaseAngle));
  return -meanOrbitRadius * phaseSine;
}

bool isEclipsed(double orbitalAngle, double radius, double x, double shadowAxisX,
                const EclipseGeometry& geometry) {
  if (!isBehindPlanet(orbitalAngle)) return false;
  const double pathOffset = radius * geometry.declinationSine;
  if (pathOffset >= 1.0) return false;
  const double halfWidth = geometry.phaseCosine * std::sqrt(1.0 - pathOffset * pathOffset);
  return shadowAxisX - halfWidth < x && x < shadowAxisX + halfWidth;
}

namespace {

// Where a satellite stands against the line from Jupiter's centre to the Sun.
struct SunwardPlace {
  double fromSun;             // its angle from the Sun's direction, radians, within (-pi, pi]
  double acrossSunDirection;  // its offset across that direction in the orbital plane, radii
  double aboveShadowAxis;     // its distance from the orbital plane's line to the Sun, radii
  double sunDeclinationRad;
  bool onDisk;  // on the Sun's side, within the cylinder of Jupiter's disk around the line to the Sun
};

SunwardPlace sunwardPlaceOf(double correctedAngle, double radius, double phaseAngle, double sunDeclination) {
  // Just before inferior conjunction counts as a small negative angle.
  const double u = correctedAngle > 270.0 ? correctedAngle - 360.0 : correctedAngle;
  SunwardPlace place{};
  place.sunDeclinationRad = degToRad(sunDeclination);
  place.fromSun = std::remainder(degToRad(u) - degToRad(phaseAngle), 2.0 * pi);
  if (place.fromSun <= -pi) place.fromSun += 2.0 * pi;
  // More than half a radian from the Sun's direction a satellite beyond 2.1 radii stands more than a
  // radius across it (2.1 sin 0.5 = 1.007), or on the night side: not over the disk, whatever the sines,
  // which a year's scan for events is thus spared for most of its instants.
  if (radius > 2.1 && std::fabs(place.fromSun) > 0.5) return place;
  place.acrossSunDirection = radius * std::sin(place.fromSun);
  place.aboveShadowAxis = std::fabs(radius * std::sin(place.sunDeclinationRad));
  place.onDisk = std::cos(place.fromSun) > 0.0 && place.acrossSunDirection * place.acrossSunDirection +
                                                          place.aboveShadowAxis * place.aboveShadowAxis <
                                                      1.0;
  return place;
}

}  // namespace

bool shadowFallsOnDisk(double correctedAngle, double radius, double phaseAngle, double sunDeclination) {
  return sunwardPlaceOf(correctedAngle, radius, phaseAngle, sunDeclination).onDisk;
}

std::optional<ShadowPoint> shadowOnDisk(double correctedAngle, double radius, double phaseAngle,
                                        double sunDeclination) {
  const SunwardPlace place = sunwardPlaceOf(correctedAngle, radius, phaseAngle, sunDeclination);
  if (!place.onDisk) return std::nullopt;
  const double acrossSunDirection = place.acrossSunDirection;
  const double aboveShadowAxis = place.aboveShadowAxis;
  const double sunDeclinationRad = place.sunDeclinationRad;

  const double beta = arcSin(aboveShadowAxis);
  const double theta = shadowPi - beta - sunDeclinationRad;
  const double yDisk = std::sin(theta);
  const double zDisk = std::cos(theta);
  const double rho = hypotenuse(zDisk, acrossSunDirection);
  const double phi = polarAngle(zDisk, acrossSunDirection);
  return ShadowPoint{scaledSine(rho, phi + phaseAngle), yDisk};
}

double polarAngle(double x, double y) {
  const double h = hypotenuse(x, y);
  if (x == 0.0 && y == 0.0) return 0.0;
  if (y == 0.0 && x > 0.0) return 0.0;
  if (y == 0.0 && x < 0.0) return 180.0;
  if (x == 0.0 && y < 0.0) return 270.0;
  if (x == 0.0 && y > 0.0) return 90.0;
  if (x > 0.0 && y > 0.0) return radToDeg(arcSin(y / h));
  if (x > 0.0 && y < 0.0) return 360.0 - radToDeg(arcSin(std::fabs(y) / h));
  if (x < 0.0 && y > 0.0) return 180.0 - radToDeg(arcSin(y / h));
  return 180.0 + radToDeg(arcSin(std::fabs(y) / h));
}

double scaledSine(double length, double angleDegrees) {
  return length * std::sin(degToRad(angleDegrees));
}

double featureOffset(double longitude, double centralMeridian) {
  return astro::normalizeAngle(longitude - centralMeridian, 360.0);
}

bool isFeatureVisible(double offset) {
  return offset < 90.0 || offset > 270.0;
}

bool isOnMeridian(double offset, double band) {
  const double shorterSide = std::fmin(offset, 360.0 - offset);
  return shorterSide < band;
}

bool turnsWithSystemI(double latitude) {
  return std::fabs(latitude) > 30.0;
}

double centralMeridianFor(double latitude, double meridianSystemI, double meridianSystemII) {
  return turnsWithSystemI(latitude) ? meridianSystemI : meridianSystemII;
}

}  // namespace jovian::phenomena
