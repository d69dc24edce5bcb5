#pragma once

#include <array>

#include "astro/precise/jupiter_sky.hpp"

namespace jovian::astro::precise {

// The satellites' mean radii (IAU), km, and the Sun's.
inline constexpr PerSatellite<double> satelliteRadiusKm{{1821.6, 1560.8, 2631.2, 2410.3}};
inline constexpr double sunRadiusKm = 695700.0;

// One ordered pair at one instant: how far `by` is from hiding or darkening `satellite`.
struct MutualPair {
  // Occultation, seen from the Earth: the apparent separation of the centres (km, at the satellites'
  // distance) less the sum of the radii; negative while the discs overlap. frontIsBy: `by` is the nearer.
  double occultationSeparationKm;
  double occultationGapKm;
  bool frontIsBy;
  // Eclipse, seen from the Sun: the distance of `satellite`'s centre from the axis of `by`'s shadow
  // (km) and that less the penumbra's radius there and the satellite's radius; negative while the penumbra
  // touches it. behindBy: `satellite` is on the far side of `by` from the Sun.
  double eclipseSeparationKm;
  double eclipseGapKm;
  double umbraRadiusKm, penumbraRadiusKm;
  bool behindBy;
};

// Every ordered pair (satellite, by) of distinct satellites, [satellite - 1][by - 1].
using MutualGeometry = std::array<std::array<MutualPair, 4>, 4>;
MutualGeometry mutualGeometryOf(const JupiterFrame& frame);

// The fraction of a disc of radius `covered` whose centre is `separation` from that of a disc of radius
// `cover` that the second hides (0 to 1).
double coveredFraction(double covered, double cover, double separation);

}  // namespace jovian::astro::precise
