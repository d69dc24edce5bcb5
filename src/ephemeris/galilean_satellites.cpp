#include "ephemeris/galilean_satellites.hpp"

#include <array>
#include <cmath>
#include <span>

#include "core/constants.hpp"
#include "ephemeris/series_term.hpp"

namespace jovian::ephemeris {

namespace {
#include "ephemeris/data/l12_series.inc"

constexpr double twoPi = 2.0 * pi;
constexpr double l12EpochJulianDay = 2433282.5;  // 1950-01-01T00:00 TT

// The six equinoctial elements of L1.2: semi-major axis, mean longitude, k = e cos w, h = e sin w,
// q = sin(i/2) cos node, p = sin(i/2) sin node, in Jupiter's equatorial frame of the theory; and their
// rates (a day), from the same sines and cosines.
struct Elements {
  double a, meanLongitude, k, h, q, p;
};
struct ElementsAndRates {
  Elements value, rate;
};

// A pair of elements that one series gives, A cos into the first and A sin into the second, and their
// rates.
void addPair(std::span<const SeriesTerm> terms, double days, double& first, double& second, double& firstRate,
             double& secondRate) {
  for (const auto& term : terms) {
    const double argument = term.phase + days * term.frequency;
    const double c = std::cos(argument), s = std::sin(argument);
    first += term.amplitude * c;
    second += term.amplitude * s;
    firstRate -= term.amplitude * term.frequency * s;
    secondRate += term.amplitude * term.frequency * c;
  }
}

ElementsAndRates elementsAt(const SatelliteSeries& series, double days) {
  Elements e{0.0, series.longitudeAtEpoch + days * series.longitudeRate, 0.0, 0.0, 0.0, 0.0};
  Elements r{0.0, series.longitudeRate, 0.0, 0.0, 0.0, 0.0};
  for (const auto& term : series.a) {
    const double argument = term.phase + days * term.frequency;
    e.a += term.amplitude * std::cos(argument);
    r.a -= term.amplitude * term.frequency * std::sin(argument);
  }
  for (const auto& term : series.l) {
    const double argument = term.phase + days * term.frequency;
    e.meanLongitude += term.amplitude * std::sin(argument);
    r.meanLongitude += term.amplitude * term.frequency * std::cos(argument);
  }
  e.meanLongitude = std::fmod(e.meanLongitude, twoPi);
  if (e.meanLongitude < 0.0) e.meanLongitude += twoPi;
  addPair(series.z, days, e.k, e.h, r.k, r.h);
  addPair(series.zeta, days, e.q, e.p, r.q, r.p);
  return {e, r};
}

// The eccentric longitude F of Kepler's equation in its equinoctial form, l = F - k sin F + h cos F, by
// Newton's method.
double eccentricLongitudeOf(const Elements& e) {
  const double l = e.meanLongitude, k = e.k, h = e.h;
  double longitude = l + k * std::sin(l) - h * std::cos(l);
  for (int i = 0; i < 20; ++i) {
    const double c = std::cos(longitude), s = std::sin(longitude);
    const double step = (l - longitude + k * s - h * c) / (1.0 - k * c - h * s);
    longitude += step;
    if (std::fabs(step) < 1e-12) break;
  }
  return longitude;
}

// Position from the elements, in the orbit's plane (x1, y1) and then turned by the inclination's q and p;
// the velocity is the position's rate, the elements' own rates carried through (Kepler's equation
// differentiated for F's).
State stateFrom(const ElementsAndRates& elements) {
  const auto [a, l, k, h, q, p] = elements.value;
  const auto [da, dl, dk, dh, dq, dp] = elements.rate;
  const double f = eccentricLongitudeOf(elements.value);
  const double c = std::cos(f), s = std::sin(f);
  const double df = (dl + dk * s - dh * c) / (1.0 - k * c - h * s);
  const double dc = -s * df, ds = c * df;
  const double dle = h * c - k * s, ddle = dh * c + h * dc - dk * s - k * ds;
  const double phi = std::sqrt(1.0 - k * k - h * h), dphi = -(k * dk + h * dh) / phi;
  const double psi = 1.0 / (1.0 + phi), dpsi = -dphi * psi * psi;
  const double x1 = a * (c - k - psi * h * dle), y1 = a * (s - h + psi * k * dle);
  const double dx1 = da * (x1 / a) + a * (dc - dk - (dpsi * h * dle + psi * dh * dle + psi * h * ddle));
  const double dy1 = da * (y1 / a) + a * (ds - dh + (dpsi * k * dle + psi * dk * dle + psi * k * ddle));
  const double f2 = 2.0 * std::sqrt(1.0 - q * q - p * p), df2 = -4.0 * (q * dq + p * dp) / f2;
  const double p2 = 1.0 - 2.0 * p * p, dp2 = -4.0 * p * dp;
  const double q2 = 1.0 - 2.0 * q * q, dq2 = -4.0 * q * dq;
  const double pq = 2.0 * p * q, dpq = 2.0 * (dp * q + p * dq);
  return {{x1 * p2 + y1 * pq, x1 * pq + y1 * q2, (q * y1 - x1 * p) * f2},
          {dx1 * p2 + x1 * dp2 + dy1 * pq + y1 * dpq, dx1 * pq + x1 * dpq + dy1 * q2 + y1 * dq2,
           (dq * y1 + q * dy1 - dx1 * p - x1 * dp) * f2 + (q * y1 - x1 * p) * df2}};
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
    const State inJupitersFrame = stateFrom(elementsAt(series, days));
    result[k] = {toJ2000(inJupitersFrame.position), toJ2000(inJupitersFrame.velocity)};
  }
  return result;
}

}  // namespace jovian::ephemeris
