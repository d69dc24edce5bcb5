#pragma once

#include <optional>
#include <string_view>

namespace jovian::phenomena {

// The per-step decisions of the phenomena, as pure functions of values, so that the interactive program
// and the almanac decide alike. Angles in degrees, lengths in Jupiter equatorial radii; the disk is a
// circle of one equatorial radius (no flattening), a satellite a point, and no tolerance applies except
// where a band is passed in.

// In front of the planet (angle from inferior conjunction below 90 or above 270) and within the disk.
bool isInTransit(double orbitalAngle, double x, double y);

// Behind the planet: the angle from inferior conjunction strictly between 90 and 270.
bool isBehindPlanet(double orbitalAngle);

// Behind the planet and within the disk.
bool isOcculted(double orbitalAngle, double x, double y);

enum class Configuration { inferiorConjunction, westernElongation, superiorConjunction, easternElongation };
inline constexpr Configuration allConfigurations[] = {
    Configuration::inferiorConjunction, Configuration::westernElongation, Configuration::superiorConjunction,
    Configuration::easternElongation};
// The first configuration whose centre (0 or 360, 90, 180, 270) lies strictly closer than `band` to the
// angle, tried in that order; none for a band of 0 or less.
std::optional<Configuration> configurationOf(double orbitalAngle, double band);
// The label of a configuration: "Inf. Conj.", "W. Elong.", "Sup. Conj.", "E. Elong.".
std::string_view configurationLabel(Configuration configuration);

// The shared values of the eclipse test, from Jupiter's ephemeris: the absolute sine of the Sun's
// planetocentric declination, which tilts the axis of Jupiter's shadow out of the satellites' orbital
// plane, and the cosine of the phase angle.
struct EclipseGeometry {
  double declinationSine;
  double phaseCosine;
};
EclipseGeometry eclipseGeometryOf(double sunDeclination, double phaseAngle);

// Where the axis of Jupiter's shadow crosses the sky at a satellite's mean distance, signed like the
// satellites' x: the shadow lies opposite to the sign of the phase angle, west before opposition and
// east after it.
double shadowAxisOffset(double meanOrbitRadius, double phaseAngle);

// Behind the planet and within the band of Jupiter's shadow around its axis: the satellite's path passes
// the axis at radius * declinationSine (whether a satellite is in the shadow is a matter of the Sun, Jupiter
// and the satellite; the Earth's direction enters only through the projection on the sky); the shadow, a
// circle of one radius, is cut in a chord that the sky shows shortened by the cosine of the phase angle.
// Uses x only, not y.
bool isEclipsed(double orbitalAngle, double radius, double x, double shadowAxisX,
                const EclipseGeometry& geometry);

// The place of a satellite's shadow on the disk, in the frame of the satellites' x (toward west) and of
// the disk's y, when the shadow falls on the disk at all: when the satellite, seen from Jupiter's centre,
// lies within Jupiter's disk of the Sun's direction (on the Sun's side, and within one radius of the line
// to the Sun both along the orbit and across it, the Sun's declination tilting it). `correctedAngle` is
// the satellite's angle from inferior conjunction with its periodic correction, the one its x comes from.
struct ShadowPoint {
  double xDisk;
  double yDisk;
};
std::optional<ShadowPoint> shadowOnDisk(double correctedAngle, double radius, double phaseAngle,
                                        double sunDeclination);
// The same decision without the place: does the shadow fall on the disk?
bool shadowFallsOnDisk(double correctedAngle, double radius, double phaseAngle, double sunDeclination);

// The direction of the point (x, y) in degrees, 0 <= result < 360, from the +x axis toward +y.
double polarAngle(double x, double y);
// length * sin(angle in degrees).
double scaledSine(double length, double angleDegrees);

// A surface feature's longitude relative to the central meridian, reduced into one turn.
double featureOffset(double longitude, double centralMeridian);
// On the hemisphere facing the Earth: offset below 90 or above 270 (strict).
bool isFeatureVisible(double offset);
// Closer to the central meridian than `band`, measured on the shorter side (strict).
bool isOnMeridian(double offset, double band);
// Far from the equator (|latitude| above 30) the atmosphere turns with System I, nearer with System II.
bool turnsWithSystemI(double latitude);
// The central meridian of the system that carries a feature at this latitude.
double centralMeridianFor(double latitude, double meridianSystemI, double meridianSystemII);

// The Great Red Spot: longitude 0 of System I, latitude -20.
inline constexpr double redSpotLongitude = 0.0;
inline constexpr double redSpotLatitude = -20.0;

}  // namespace jovian::phenomena
