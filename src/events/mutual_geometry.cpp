#include "events/mutual_geometry.hpp"

#include <algorithm>
#include <cmath>

#include "core/constants.hpp"
#include "ephemeris/constants.hpp"

namespace jovian::events {

using ephemeris::kmPerAu;
using ephemeris::lightAuPerDay;
using ephemeris::satelliteRadiusKm;
using ephemeris::State;
using ephemeris::sunRadiusKm;
using ephemeris::Vector3;

double coveredFraction(double covered, double cover, double separation) {
  if (separation >= covered + cover) return 0.0;
  if (separation <= std::fabs(cover - covered))
    return cover >= covered ? 1.0 : (cover * cover) / (covered * covered);
  // The lens where the two circles overlap.
  const double a = std::acos(
      std::clamp((separation * separation + covered * covered - cover * cover) / (2.0 * separation * covered),
                 -1.0, 1.0));
  const double b = std::acos(std::clamp(
      (separation * separation + cover * cover - covered * covered) / (2.0 * separation * cover), -1.0, 1.0));
  const double lens =
      covered * covered * (a - std::sin(2.0 * a) / 2.0) + cover * cover * (b - std::sin(2.0 * b) / 2.0);
  return lens / (pi * covered * covered);
}

MutualGeometry mutualGeometryOf(const ephemeris::JupiterFrame& f) {
  const Vector3 toEarth = f.toJupiter * -1.0;
  // Each satellite where the light seen now left it (its own light time), km from Jupiter's centre, and
  // its apparent place on the sky (the planet's centre moving on meanwhile).
  PerSatellite<Vector3> place, apparent, velocity;
  for (const int k : satelliteNumbers) {
    const State& s = f.satellites[k];
    const double later = dot(s.position, toEarth) / lightAuPerDay;
    place[k] = (s.position + s.velocity * later) * kmPerAu;
    const Vector3 offset = place[k] + f.jupiterVelocity * (later * kmPerAu);
    apparent[k] = offset - f.toJupiter * dot(offset, f.toJupiter);
    velocity[k] = s.velocity * kmPerAu;  // km a day
  }
  const double sunDistanceKm = length(f.jupiterHeliocentric) * kmPerAu;
  MutualGeometry g{};
  for (const int k : satelliteNumbers) {
    for (const int by : satelliteNumbers) {
      if (by == k) continue;
      MutualPair& pair = g[static_cast<std::size_t>(k - 1)][static_cast<std::size_t>(by - 1)];
      const double radii = satelliteRadiusKm[k] + satelliteRadiusKm[by];
      pair.occultationSeparationKm = length(apparent[k] - apparent[by]);
      pair.frontIsBy = dot(place[by], toEarth) > dot(place[k], toEarth);
      pair.occultationGapKm = pair.frontIsBy ? pair.occultationSeparationKm - radii : noContactKm;
      // The sunlight that reaches `k` passed `by` a little earlier: `by` as it was then.
      const double behind = dot(place[k] - place[by], f.toSun * -1.0);
      const Vector3 caster = place[by] - velocity[by] * (behind / (lightAuPerDay * kmPerAu));
      const double along = dot(place[k] - caster, f.toSun * -1.0);
      const Vector3 across = (place[k] - caster) - (f.toSun * -1.0) * along;
      pair.behindBy = along > 0.0;
      pair.eclipseSeparationKm = length(across);
      // The cones of a disc lit by the Sun: the umbra narrows, the penumbra widens with the distance behind.
      const double distanceFromSun = sunDistanceKm;
      pair.umbraRadiusKm =
          satelliteRadiusKm[by] - along * (sunRadiusKm - satelliteRadiusKm[by]) / distanceFromSun;
      pair.penumbraRadiusKm =
          satelliteRadiusKm[by] + along * (sunRadiusKm + satelliteRadiusKm[by]) / distanceFromSun;
      pair.eclipseGapKm = pair.behindBy
                              ? pair.eclipseSeparationKm - pair.penumbraRadiusKm - satelliteRadiusKm[k]
                              : noContactKm;
    }
  }
  return g;
}

}  // namespace jovian::events
