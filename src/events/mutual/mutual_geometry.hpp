#pragma once

#include <array>

#include "ephemeris/jupiter_system.hpp"

namespace jovian::events {

// The gap given to a pair that cannot touch at all (the wrong one in front, or on the Sun's side): far
// beyond any contact, km.
inline constexpr double noContactKm = 1e9;

// One ordered pair at one instant: how far `by` is from hiding or darkening `satellite`, each body where
// the light that matters left it.
struct MutualPair {
  // Occultation, seen from the Earth (each satellite at its own light time): the angle between the two
  // centres as km at `satellite`'s distance, and that less `satellite`'s radius and the radius `by` shows
  // at that distance (its own, enlarged by its being nearer); negative while the discs overlap. frontIsBy:
  // `by` is the nearer.
  double occultationSeparationKm;
  double coverRadiusKm;
  double occultationGapKm;
  bool frontIsBy;
  // Eclipse, along the sunlight: the distance of `satellite`'s centre (as its light seen now left it) from
  // the axis of `by`'s shadow (the line from the Sun's centre through `by`, as it was when that sunlight
  // passed it), km, and that less the penumbra's radius there and the satellite's radius; negative while
  // the penumbra of the Sun's whole disc touches it. behindBy: `satellite` is on the far side of `by` from
  // the Sun.
  double eclipseSeparationKm;
  double eclipseGapKm;
  double umbraRadiusKm, penumbraRadiusKm;
  double behindKm;                      // how far `satellite` lies behind `by` along the sunlight
  double fromSunKm;                     // `by`'s distance from the Sun
  ephemeris::Vector3 offsetFromAxisKm;  // `satellite`'s centre less the nearest point of the axis
  ephemeris::Vector3 sunlight;          // the axis's direction, away from the Sun (unit)
  ephemeris::Vector3 towardEarth;       // from `satellite` (unit)
  bool behindBy;
  // The part of each separation along Jupiter's north pole as the Earth sees it (for the occultation) or
  // as the sunlight meets it (for the eclipse), km, of which the separation is at least as much; and how
  // far the pole leans toward the line of sight, or the sunlight (the sine of the Earth's, or the Sun's,
  // jovicentric latitude). The satellites keep to the planet's equator: outside the seasons of mutual
  // events these parts change slowly and stay far apart.
  double occultationNorthKm, eclipseNorthKm;
  double sightTilt, sunlightTilt;
};

// How fast the part of a separation along the pole (occultationNorthKm, eclipseNorthKm) can change, km a
// day, where the pole leans `tilt` (the sine) toward the line of sight or the sunlight: the two satellites'
// speeds (a fifth to spare) along the pole as seen, their orbits within 2 degrees of the equator (Europa's,
// the most inclined, keeps within 0.51 degrees over 1900-2100), and a km/s more for the turning lines of
// sight and sunlight and the penumbra's widening.
double acrossRateKmPerDay(int satellite, int by, double tilt);

// Every ordered pair (satellite, by) of distinct satellites, [satellite - 1][by - 1].
using MutualGeometry = std::array<std::array<MutualPair, 4>, 4>;
MutualGeometry mutualGeometryOf(const ephemeris::JupiterFrame& frame);
// One ordered pair alone (the frame needs the two satellites' states only): the same numbers, to the bit,
// as that pair of mutualGeometryOf.
MutualPair mutualPairOf(const ephemeris::JupiterFrame& frame, int satellite, int by);

inline const MutualPair& pairOf(const MutualGeometry& geometry, int satellite, int by) {
  return geometry[static_cast<std::size_t>(satellite - 1)][static_cast<std::size_t>(by - 1)];
}

// The fraction of a disc of radius `covered` whose centre is `separation` from that of a disc of radius
// `cover` that the second hides (0 to 1).
double coveredFraction(double covered, double cover, double separation);

}  // namespace jovian::events
