#include "events/satellite_contacts.hpp"

#include <cmath>

#include "core/degrees.hpp"
#include "ephemeris/constants.hpp"
#include "events/oblate_planet.hpp"

namespace jovian::events {

namespace {

using ephemeris::jupiterEquatorialRadiusAu;
using ephemeris::lightAuPerDay;
using ephemeris::State;

}  // namespace

PerSatellite<SatelliteContacts> satelliteContactsOf(const ephemeris::JupiterFrame& f) {
  const Vector3 toEarth = f.toJupiter * -1.0;
  // The apparent outline is an ellipse whose minor semi-axis shrinks with the Earth's declination.
  const double outlineMinor = outlineMinorAxis(dot(f.pole, toEarth));
  const Vector3 towardEarthInEquator = unit(toEarth - f.pole * dot(toEarth, f.pole));
  const Vector3 westInEquator = cross(f.pole, towardEarthInEquator);  // as x: west on the sky
  PerSatellite<SatelliteContacts> contacts{};
  for (const int k : satelliteNumbers) {
    const State& s = f.satellites[k];
    // Its own light time: nearer to the Earth than Jupiter's centre by z, its light left z / c later.
    const double lightLater = dot(s.position, toEarth) / lightAuPerDay;
    const Vector3 p = s.position + s.velocity * lightLater;
    const Vector3 offset = p + f.jupiterVelocity * lightLater;
    const Vector3 onSky = offset - f.toJupiter * dot(offset, f.toJupiter);
    SatelliteContacts& out = contacts[k];
    out.x = dot(onSky, f.west) / jupiterEquatorialRadiusAu;
    out.y = dot(onSky, f.north) / jupiterEquatorialRadiusAu;
    out.z = dot(p, toEarth) / jupiterEquatorialRadiusAu;
    out.radius = length(p) / jupiterEquatorialRadiusAu;
    out.orbitalAngle =
        reducedDegrees(std::atan2(dot(p, westInEquator), dot(p, towardEarthInEquator)) * degreesPerRadian);
    out.shadowX = dot(p - f.toSun * dot(p, f.toSun), f.west) / jupiterEquatorialRadiusAu;
    const double inside = std::hypot(out.x, out.y / outlineMinor) - 1.0;
    // The far side of the boundary is told by a distance of a radius or more, not measured.
    out.transit = out.z > 0.0 ? inside : std::fmax(1.0, inside);
    out.occultation = out.z > 0.0 ? std::fmax(1.0, inside) : inside;
    out.eclipse = rayMiss(p, f.toSun, f.pole) / jupiterEquatorialRadiusAu;
    // The shadow seen now was cast by the satellite as it was one crossing of its distance earlier.
    const Vector3 caster = s.position - s.velocity * (length(s.position) / lightAuPerDay);
    Vector3 hit{};
    out.shadow = rayMiss(caster, f.toSun * -1.0, f.pole, &hit) / jupiterEquatorialRadiusAu;
    if (out.shadow < 0.0) {
      // The spheroid's normal at the point is the sphere's, stretched back along the pole.
      const Vector3 normal = unit(sphered(hit, f.pole));
      out.shadow = std::fmax(out.shadow, -dot(normal, toEarth));
    }
  }
  return contacts;
}

}  // namespace jovian::events
