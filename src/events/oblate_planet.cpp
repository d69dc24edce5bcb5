#include "events/oblate_planet.hpp"

#include <cmath>

#include "ephemeris/constants.hpp"

namespace jovian::events {

namespace {

using ephemeris::jupiterEquatorialRadiusAu;

// The spheroid stretched along the pole by its equatorial over its polar radius is a sphere.
constexpr double poleStretch = ephemeris::jupiterEquatorialRadiusKm / ephemeris::jupiterPolarRadiusKm;

}  // namespace

Vector3 sphered(Vector3 v, Vector3 pole) {
  return v + pole * (dot(v, pole) * (poleStretch - 1.0));
}

double rayMiss(Vector3 from, Vector3 direction, Vector3 pole, Vector3* hit) {
  const Vector3 ps = sphered(from, pole), ds = sphered(direction, pole);
  const double dd = dot(ds, ds);
  const double along = -dot(ps, ds) / dd;
  // A start on the planet's surface itself counts as outside by a hair: the ray leaves it.
  if (along <= 0.0) return length(ps) - jupiterEquatorialRadiusAu + 1e-12;
  const double miss = length(ps + ds * along) - jupiterEquatorialRadiusAu;
  if (miss < 0.0 && hit != nullptr) {
    const double c = (dot(ps, ps) - jupiterEquatorialRadiusAu * jupiterEquatorialRadiusAu) / dd;
    const double first = along - std::sqrt(along * along - c);
    *hit = ps + ds * first;
  }
  return miss;
}

double outlineMinorAxis(double sinLatitude) {
  const double eccentricitySquared = 1.0 - 1.0 / (poleStretch * poleStretch);
  return std::sqrt(1.0 - eccentricitySquared * (1.0 - sinLatitude * sinLatitude));
}

}  // namespace jovian::events
