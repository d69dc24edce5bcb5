#include "astro/precise/jupiter_sky.hpp"

#include <cmath>

#include "astro/angles.hpp"
#include "astro/precise/galilean_satellites.hpp"
#include "astro/precise/planets.hpp"
#include "astro/precise/time_scales.hpp"

namespace jovian::astro::precise {

namespace {

constexpr double degrees = 180.0 / pi;
constexpr double radians = pi / 180.0;
constexpr double j2000 = 2451545.0;
constexpr double nodeSpacingDays = 0.25;
constexpr double radiusAu = equatorialRadiusKm / kmPerAu;
// Stretched along the pole by this, the oblate planet becomes a sphere of the equatorial radius.
constexpr double flattening = equatorialRadiusKm / polarRadiusKm;

double reduced(double angle) {
  const double r = std::fmod(angle, 360.0);
  return r < 0.0 ? r + 360.0 : r;
}

// Jupiter's north pole (IAU WGCCRE 2015) at a TDB Julian Day, as a unit vector of the J2000 equator.
Vector3 poleAt(double tdb) {
  const double t = (tdb - j2000) / 36525.0;
  const double ja = (99.360714 + 4850.4046 * t) * radians, jb = (175.895369 + 1191.9605 * t) * radians;
  const double jc = (300.323162 + 262.5475 * t) * radians, jd = (114.012305 + 6070.2476 * t) * radians;
  const double je = (49.511251 + 64.3000 * t) * radians;
  const double rightAscension =
      (268.056595 - 0.006499 * t + 0.000117 * std::sin(ja) + 0.000938 * std::sin(jb) +
       0.001432 * std::sin(jc) + 0.000030 * std::sin(jd) + 0.002150 * std::sin(je)) *
      radians;
  const double declination = (64.495303 + 0.002413 * t + 0.000050 * std::cos(ja) + 0.000404 * std::cos(jb) +
                              0.000617 * std::cos(jc) - 0.000013 * std::cos(jd) + 0.000926 * std::cos(je)) *
                             radians;
  return {std::cos(declination) * std::cos(rightAscension), std::cos(declination) * std::sin(rightAscension),
          std::sin(declination)};
}

Vector3 sphered(Vector3 v, Vector3 pole) {
  return v + pole * (dot(v, pole) * (flattening - 1.0));
}

// The ray from `from` along `direction` against the sphered planet: its nearest approach to the centre
// less the radius (negative: it meets the planet), or the start's own distance less the radius when the
// planet lies behind the ray's start. `hit` receives the first point where it meets it, if it does.
double rayMiss(Vector3 from, Vector3 direction, Vector3 pole, Vector3* hit = nullptr) {
  const Vector3 ps = sphered(from, pole), ds = sphered(direction, pole);
  const double dd = dot(ds, ds);
  const double along = -dot(ps, ds) / dd;
  if (along <= 0.0) return length(ps) - radiusAu + 1e-12;
  const double miss = length(ps + ds * along) - radiusAu;
  if (miss < 0.0 && hit != nullptr) {
    const double c = (dot(ps, ps) - radiusAu * radiusAu) / dd;
    const double first = along - std::sqrt(along * along - c);
    *hit = ps + ds * first;
  }
  return miss;
}

// West longitude of the direction `toward` for a prime meridian at W degrees, Jupiter's pole `pole`.
double westLongitude(Vector3 toward, Vector3 pole, double w) {
  const Vector3 node =
      unit(cross({0.0, 0.0, 1.0}, pole));  // the equator's ascending node on the J2000 equator
  const Vector3 ninety = cross(pole, node);
  const double east = std::atan2(dot(toward, ninety), dot(toward, node)) * degrees;
  return reduced(w - east);
}

}  // namespace

const JupiterSkyModel::Node& JupiterSkyModel::nodeAt(long index) {
  const std::size_t slot = static_cast<std::size_t>(index & 3);
  if (nodeIndex_[slot] != index) {
    const double tt = static_cast<double>(index) * nodeSpacingDays;
    nodes_[slot] = {tt, jupiterHeliocentric(tt), earthHeliocentric(tt)};
    nodeIndex_[slot] = index;
  }
  return nodes_[slot];
}

State JupiterSkyModel::interpolate(double terrestrialTime, bool jupiter) {
  const double at = terrestrialTime / nodeSpacingDays;
  const auto index = static_cast<long>(std::floor(at));
  const Node& a = nodeAt(index);
  const Node& b = nodeAt(index + 1);
  const State& s0 = jupiter ? a.jupiter : a.earth;
  const State& s1 = jupiter ? b.jupiter : b.earth;
  // Cubic Hermite between the nodes, from their positions and velocities.
  const double u = at - static_cast<double>(index), h = nodeSpacingDays;
  const double u2 = u * u, u3 = u2 * u;
  const double h00 = 2 * u3 - 3 * u2 + 1, h10 = u3 - 2 * u2 + u, h01 = -2 * u3 + 3 * u2, h11 = u3 - u2;
  const Vector3 position =
      s0.position * h00 + s0.velocity * (h10 * h) + s1.position * h01 + s1.velocity * (h11 * h);
  const double d00 = (6 * u2 - 6 * u) / h, d10 = 3 * u2 - 4 * u + 1, d01 = (-6 * u2 + 6 * u) / h,
               d11 = 3 * u2 - 2 * u;
  const Vector3 velocity = s0.position * d00 + s0.velocity * d10 + s1.position * d01 + s1.velocity * d11;
  return {position, velocity};
}

JupiterFrame JupiterSkyModel::frameAt(double julianDayUt) {
  JupiterFrame f{};
  const double tt = terrestrialTime(julianDayUt);
  f.earthHeliocentric = interpolate(tt, false).position;
  // The light seen now left Jupiter one light time ago: found by iterating on the distance.
  f.emittedTerrestrialTime = tt;
  State jupiter = interpolate(tt, true);
  for (int i = 0; i < 3; ++i) {
    f.emittedTerrestrialTime = tt - length(jupiter.position - f.earthHeliocentric) / lightAuPerDay;
    jupiter = interpolate(f.emittedTerrestrialTime, true);
  }
  f.jupiterHeliocentric = jupiter.position;
  f.jupiterVelocity = jupiter.velocity;
  f.toJupiter = unit(jupiter.position - f.earthHeliocentric);
  f.pole = poleAt(f.emittedTerrestrialTime);
  f.north = unit(f.pole - f.toJupiter * dot(f.pole, f.toJupiter));
  f.west = cross(f.toJupiter, f.north);
  // Sunlight comes from the Sun's direction shifted by Jupiter's velocity over c, as Jupiter sees it.
  f.toSun = unit(unit(jupiter.position * -1.0) + jupiter.velocity * (1.0 / lightAuPerDay));
  f.satellites = galileanSatellites(f.emittedTerrestrialTime);
  return f;
}

JupiterSky JupiterSkyModel::skyAt(double julianDayUt) {
  const JupiterFrame f = frameAt(julianDayUt);
  JupiterSky sky{};
  sky.julianDay = julianDayUt;
  const Vector3 toEarth = f.toJupiter * -1.0;
  sky.earthDistance = length(f.jupiterHeliocentric - f.earthHeliocentric);
  const double days = f.emittedTerrestrialTime - j2000;
  sky.meridianSystemI = westLongitude(toEarth, f.pole, 67.1 + 877.900 * days);
  sky.meridianSystemII = westLongitude(toEarth, f.pole, 43.3 + 870.270 * days);
  sky.meridianSystemIII = westLongitude(toEarth, f.pole, 284.95 + 870.536 * days);
  const Vector3 geometricToSun = unit(f.jupiterHeliocentric * -1.0);
  const double phase = std::acos(std::fmax(-1.0, std::fmin(1.0, dot(geometricToSun, toEarth)))) * degrees;
  // Negative before opposition, positive after: the sense of the turn from Jupiter to the Earth, seen
  // from the Sun, against the ecliptic's north (J2000 ecliptic pole on the equator).
  const Vector3 eclipticPole{0.0, -0.397776982902, 0.917482137087};
  sky.phaseAngle =
      dot(cross(f.jupiterHeliocentric, f.earthHeliocentric), eclipticPole) >= 0.0 ? phase : -phase;
  sky.sunDeclination = std::asin(dot(f.pole, geometricToSun)) * degrees;
  sky.earthDeclination = std::asin(dot(f.pole, toEarth)) * degrees;

  // The apparent outline is an ellipse whose minor semi-axis shrinks with the Earth's declination.
  const double sinDe = dot(f.pole, toEarth);
  const double eccentricitySquared = 1.0 - 1.0 / (flattening * flattening);
  const double outlineMinor = std::sqrt(1.0 - eccentricitySquared * (1.0 - sinDe * sinDe));
  const Vector3 towardEarthInEquator = unit(toEarth - f.pole * dot(toEarth, f.pole));
  const Vector3 westInEquator = cross(f.pole, towardEarthInEquator);  // as x: west on the sky
  for (const int k : satelliteNumbers) {
    const State& s = f.satellites[k];
    // Its own light time: nearer to the Earth than Jupiter's centre by z, its light left z / c later.
    const double lightLater = dot(s.position, toEarth) / lightAuPerDay;
    const Vector3 p = s.position + s.velocity * lightLater;
    const Vector3 offset = p + f.jupiterVelocity * lightLater;
    const Vector3 onSky = offset - f.toJupiter * dot(offset, f.toJupiter);
    SatelliteInSky& out = sky.satellites[k];
    out.x = dot(onSky, f.west) / radiusAu;
    out.y = dot(onSky, f.north) / radiusAu;
    out.z = dot(p, toEarth) / radiusAu;
    out.radius = length(p) / radiusAu;
    out.orbitalAngle = reduced(std::atan2(dot(p, westInEquator), dot(p, towardEarthInEquator)) * degrees);
    out.shadowX = dot(p - f.toSun * dot(p, f.toSun), f.west) / radiusAu;
    const double inside = std::hypot(out.x, out.y / outlineMinor) - 1.0;
    out.transit = out.z > 0.0 ? inside : std::fmax(1.0, inside);
    out.occultation = out.z > 0.0 ? std::fmax(1.0, inside) : inside;
    out.eclipse = rayMiss(p, f.toSun, f.pole) / radiusAu;
    // The shadow seen now was cast by the satellite as it was one crossing of its distance earlier.
    const Vector3 caster = s.position - s.velocity * (length(s.position) / lightAuPerDay);
    Vector3 hit{};
    out.shadow = rayMiss(caster, f.toSun * -1.0, f.pole, &hit) / radiusAu;
    if (out.shadow < 0.0) {
      // The spheroid's normal at the point is the sphere's, stretched back along the pole.
      const Vector3 normal = unit(sphered(hit, f.pole));
      out.shadow = std::fmax(out.shadow, -dot(normal, toEarth));
    }
  }
  return sky;
}

}  // namespace jovian::astro::precise
