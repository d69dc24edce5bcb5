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

Vector3 unsphered(Vector3 v, Vector3 pole) {
  return v + pole * (dot(v, pole) * (1.0 / poleStretch - 1.0));
}

RayPassage rayPassage(Vector3 from, Vector3 direction, Vector3 pole) {
  const Vector3 ps = sphered(from, pole), ds = sphered(direction, pole);
  const double dd = dot(ds, ds);
  const double along = -dot(ps, ds) / dd;
  RayPassage passage{};
  if (along <= 0.0) {
    // A start on the planet's surface itself counts as outside by a hair: the ray leaves it.
    passage.miss = length(ps) - jupiterEquatorialRadiusAu + 1e-12;
    passage.nearest = from;
    return passage;
  }
  const Vector3 nearest = ps + ds * along;
  passage.miss = length(nearest) - jupiterEquatorialRadiusAu;
  passage.nearest = unsphered(nearest, pole);
  if (passage.miss < 0.0) {
    const double c = (dot(ps, ps) - jupiterEquatorialRadiusAu * jupiterEquatorialRadiusAu) / dd;
    const Vector3 entry = ps + ds * (along - std::sqrt(along * along - c));
    passage.entry = unsphered(entry, pole);
    // The spheroid's normal is the sphere's, stretched once more along the pole.
    passage.normal = unit(sphered(entry, pole));
  }
  return passage;
}

double outlineMinorAxis(double sinLatitude) {
  const double eccentricitySquared = 1.0 - 1.0 / (poleStretch * poleStretch);
  return std::sqrt(1.0 - eccentricitySquared * (1.0 - sinLatitude * sinLatitude));
}

}  // namespace jovian::events
