#include "ephemeris/galilean_satellites.hpp"

#include <array>
#include <cmath>

#include "core/constants.hpp"
#include "ephemeris/series_term.hpp"

namespace jovian::ephemeris {

namespace {
#include "ephemeris/data/l12_series.inc"

constexpr double twoPi = 2.0 * pi;
constexpr double l12EpochJulianDay = 2433282.5;  // 1950-01-01T00:00 TT

// The six equinoctial elements of L1.2: semi-major axis, mean longitude, k = e cos w, h = e sin w,
// q = sin(i/2) cos node, p = sin(i/2) sin node, in Jupiter's equatorial frame of the theory.
std::array<double, 6> elementsAt(const SatelliteSeries& series, double days) {
  std::array<double, 6> e{0.0, series.longitudeAtEpoch + days * series.longitudeRate, 0.0, 0.0, 0.0, 0.0};
  for (const auto& term : series.a) e[0] += term.amplitude * std::cos(term.phase + days * term.frequency);
  for (const auto& term : series.l) e[1] += term.amplitude * std::sin(term.phase + days * term.frequency);
  e[1] = std::fmod(e[1], twoPi);
  if (e[1] < 0.0) e[1] += twoPi;
  for (const auto& term : series.z) {
    const double argument = term.phase + days * term.frequency;
    e[2] += term.amplitude * std::cos(argument);
    e[3] += term.amplitude * std::sin(argument);
  }
  for (const auto& term : series.zeta) {
    const double argument = term.phase + days * term.frequency;
    e[4] += term.amplitude * std::cos(argument);
    e[5] += term.amplitude * std::sin(argument);
  }
  return e;
}

// Position and velocity from the elements: Kepler's equation for the eccentric longitude by Newton's
// method, then the orbit's plane turned by the inclination's q and p.
State stateFrom(double gravitationalParameter, const std::array<double, 6>& elements) {
  const auto [a, meanLongitude, k, h, q, p] = elements;
  const double meanMotion = std::sqrt(gravitationalParameter / (a * a * a));
  double eccentricLongitude = meanLongitude + k * std::sin(meanLongitude) - h * std::cos(meanLongitude);
  for (int i = 0; i < 20; ++i) {
    const double c = std::cos(eccentricLongitude), s = std::sin(eccentricLongitude);
    const double step = (meanLongitude - eccentricLongitude + k * s - h * c) / (1.0 - k * c - h * s);
    eccentricLongitude += step;
    if (std::fabs(step) < 1e-12) break;
  }
  const double c = std::cos(eccentricLongitude), s = std::sin(eccentricLongitude);
  const double dle = h * c - k * s;
  const double rOverAMinusOne = -k * c - h * s;
  const double aOverR = 1.0 / (1.0 + rOverAMinusOne);
  const double phi = std::sqrt(1.0 - k * k - h * h);
  const double psi = 1.0 / (1.0 + phi);
  const double x1 = a * (c - k - psi * h * dle);
  const double y1 = a * (s - h + psi * k * dle);
  const double vx1 = meanMotion * aOverR * a * (-s - psi * h * rOverAMinusOne);
  const double vy1 = meanMotion * aOverR * a * (c + psi * k * rOverAMinusOne);
  const double f2 = 2.0 * std::sqrt(1.0 - q * q - p * p);
  const double p2 = 1.0 - 2.0 * p * p;
  const double q2 = 1.0 - 2.0 * q * q;
  const double pq = 2.0 * p * q;
  return {{x1 * p2 + y1 * pq, x1 * pq + y1 * q2, (q * y1 - x1 * p) * f2},
          {vx1 * p2 + vy1 * pq, vx1 * pq + vy1 * q2, (q * vy1 - vx1 * p) * f2}};
}

Vector3 toJ2000(Vector3 v) {
  const auto& m = jupiterToJ2000;
  return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
          m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

}  // namespace

PerSatellite<State> galileanSatellites(double terrestrialTime) {
  const double days = terrestrialTime - l12EpochJulianDay;
  PerSatellite<State> result;
  for (const int k : satelliteNumbers) {
    const SatelliteSeries& series = l12Series[k - 1];
    const State inJupitersFrame = stateFrom(series.gravitationalParameter, elementsAt(series, days));
    result[k] = {toJ2000(inJupitersFrame.position), toJ2000(inJupitersFrame.velocity)};
  }
  return result;
}

}  // namespace jovian::ephemeris
