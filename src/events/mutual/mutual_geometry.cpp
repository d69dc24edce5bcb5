/*
 * Works out, for one frame, how each ordered pair of satellites stands for an occultation and for
 * an eclipse. Both entry points first take the satellites' places as the Earth sees them, then let
 * one helper fill the occultation half of a MutualPair from the sight lines and another fill the
 * eclipse half from the places themselves. The helpers write different fields and neither reads
 * the other's. Apart from these, coveredFraction works on plain circles and acrossRateKmPerDay
 * bounds how fast the two north parts change.
 */
#include "events/mutual/mutual_geometry.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/constants.hpp"
#include "ephemeris/constants.hpp"
#include "events/search/light_paths.hpp"

namespace jovian::events {

namespace {

using ephemeris::kmPerAu;
using ephemeris::lightAuPerDay;
using ephemeris::satelliteRadiusKm;
using ephemeris::sunRadiusKm;

// The angle between two directions, radians, exact for tiny angles.
double angleBetween(Vector3 a, Vector3 b) {
  // The lengths cancel, so neither vector need be unit. An arc cosine would lose small angles:
  // that of 1e-9 has a cosine that rounds to 1.
  return std::atan2(length(cross(a, b)), dot(a, b));
}

// The direction on the sky, square to `line`, toward which the pole leans (unit), and the sine of the lean.
std::pair<Vector3, double> northAcross(Vector3 pole, Vector3 line) {
  // `line` must be unit and not parallel to the pole, or nothing is left to normalise.
  const double lean = dot(pole, line);
  return {unit(pole - line * lean), std::fabs(lean)};
}

void occultation(MutualPair& pair, int k, int by, const PerSatellite<Vector3>& sight, Vector3 pole) {
  const double distance = length(sight[k]), byDistance = length(sight[by]);
  // The chord between the two directions is no longer than the angle between them.
  const Vector3 toK = sight[k] * (1.0 / distance), toBy = sight[by] * (1.0 / byDistance);
  const auto [north, tilt] = northAcross(pole, toK);
  pair.occultationNorthKm = std::fabs(dot(toK - toBy, north)) * distance * kmPerAu;
  pair.sightTilt = tilt;
  pair.occultationSeparationKm = angleBetween(sight[k], sight[by]) * distance * kmPerAu;
  pair.coverRadiusKm = satelliteRadiusKm[by] * distance / byDistance;
  pair.frontIsBy = byDistance < distance;
  // The gap jumps to noContactKm where the two change places in depth, so it is continuous only
  // while `by` stays in front.
  pair.occultationGapKm =
      pair.frontIsBy ? pair.occultationSeparationKm - satelliteRadiusKm[k] - pair.coverRadiusKm : noContactKm;
}

void eclipse(MutualPair& pair, int k, int by, const ephemeris::JupiterFrame& f, const Placed& eclipsed) {
  pair.towardEarth = unit(earthPlace(f) - eclipsed.place);
  // The sunlight that reached `satellite` passed `by` earlier by the distance between them: `by` as it
  // was then (two rounds settle it).
  Placed caster = satelliteAt(f, by, eclipsed.later);
  // The first guess has `by` at the moment the light left the eclipsed satellite; each round takes
  // the light time from the place found before.
  for (int i = 0; i < 2; ++i)
    caster = satelliteAt(f, by, eclipsed.later - length(eclipsed.place - caster.place) / lightAuPerDay);
  const Vector3 axis = sunlightAt(f, caster.place);
  const Vector3 offset = (eclipsed.place - caster.place) * kmPerAu;
  const double along = dot(offset, axis);
  pair.behindBy = along > 0.0;
  pair.behindKm = along;
  // Taking out the part along the axis leaves a vector square to it, which eclipsedLight relies on
  // for its distances from the axis.
  pair.offsetFromAxisKm = offset - axis * along;
  pair.sunlight = axis;
  pair.eclipseSeparationKm = length(pair.offsetFromAxisKm);
  const auto [north, tilt] = northAcross(f.pole, axis);
  pair.eclipseNorthKm = std::fabs(dot(pair.offsetFromAxisKm, north));
  pair.sunlightTilt = tilt;
  // The cones of a disc lit by the Sun's whole disc: the umbra narrows, the penumbra widens behind it.
  const double fromSunKm = length(f.jupiterHeliocentric + caster.place) * kmPerAu;
  pair.fromSunKm = fromSunKm;
  // Not held at zero: past the umbra's tip it goes negative. With radii of 1500 and 700000 km, the
  // Sun 7.8e8 km away and `along` 400000 km, the umbra is about 1142 km and the penumbra about
  // 1860.
  pair.umbraRadiusKm = satelliteRadiusKm[by] - along * (sunRadiusKm - satelliteRadiusKm[by]) / fromSunKm;
  pair.penumbraRadiusKm = satelliteRadiusKm[by] + along * (sunRadiusKm + satelliteRadiusKm[by]) / fromSunKm;
  pair.eclipseGapKm =
      pair.behindBy ? pair.eclipseSeparationKm - pair.penumbraRadiusKm - satelliteRadiusKm[k] : noContactKm;
}

}  // namespace

double acrossRateKmPerDay(int satellite, int by, double tilt) {
  constexpr double inclinationSine = 0.0349;  // of 2 degrees
  constexpr double turningKmPerS = 1.0;
  const double speeds =
      1.2 * (ephemeris::satelliteMeanSpeedKmPerS[satellite] + ephemeris::satelliteMeanSpeedKmPerS[by]);
  // A velocity's part along the projected pole is its part along the pole, plus at most `tilt`
  // times its part along the line, over the cosine of the lean; hence `tilt` must stay below 1.
  // Two speeds of 10 km/s at no tilt give 24 * 0.0349 + 1, about 1.84 km/s.
  return (speeds * (inclinationSine + tilt) / std::sqrt(1.0 - tilt * tilt) + turningKmPerS) *
         ephemeris::secondsPerDay;
}

double coveredFraction(double covered, double cover, double separation) {
  if (separation >= covered + cover) return 0.0;
  // One disc lies within the other: radii 2 (covered) and 1 at separation 0.5 give 1/4. Concentric
  // discs end here too, so the divisions by `separation` below never meet zero.
  if (separation <= std::fabs(cover - covered))
    return cover >= covered ? 1.0 : (cover * cover) / (covered * covered);
  // The lens where the two circles overlap.
  const double a = std::acos(
      std::clamp((separation * separation + covered * covered - cover * cover) / (2.0 * separation * covered),
                 -1.0, 1.0));
  // Near tangency rounding can push the cosine just past 1 or -1, where acos gives NaN; hence the
  // clamps.
  const double b = std::acos(std::clamp(
      (separation * separation + cover * cover - covered * covered) / (2.0 * separation * cover), -1.0, 1.0));
  // Two circular segments, one cut from each disc by the common chord. Unit discs 1 apart have a =
  // b = pi / 3, a lens of 1.228 and a fraction of 0.391.
  const double lens =
      covered * covered * (a - std::sin(2.0 * a) / 2.0) + cover * cover * (b - std::sin(2.0 * b) / 2.0);
  return lens / (pi * covered * covered);
}

MutualPair mutualPairOf(const ephemeris::JupiterFrame& f, int satellite, int by) {
  const Vector3 earth = earthPlace(f);
  const Placed seen = satelliteSeen(f, satellite);
  // Only two entries are filled, the two that `occultation` reads.
  PerSatellite<Vector3> sight;
  sight[satellite] = seen.place - earth;
  sight[by] = satelliteSeen(f, by).place - earth;
  MutualPair pair{};
  occultation(pair, satellite, by, sight, f.pole);
  eclipse(pair, satellite, by, f, seen);
  return pair;
}

MutualGeometry mutualGeometryOf(const ephemeris::JupiterFrame& f) {
  const Vector3 earth = earthPlace(f);
  PerSatellite<Placed> seen;
  PerSatellite<Vector3> sight;
  for (const int k : satelliteNumbers) {
    seen[k] = satelliteSeen(f, k);
    sight[k] = seen[k].place - earth;
  }
  // The entries of a satellite with itself stay zero, not noContactKm, so a reader must skip them:
  // a gap of 0 there means nothing.
  MutualGeometry g{};
  for (const int k : satelliteNumbers) {
    for (const int by : satelliteNumbers) {
      if (by == k) continue;
      MutualPair& pair = g[static_cast<std::size_t>(k - 1)][static_cast<std::size_t>(by - 1)];
      occultation(pair, k, by, sight, f.pole);
      eclipse(pair, k, by, f, seen[k]);
    }
  }
  return g;
}

}  // namespace jovian::events
