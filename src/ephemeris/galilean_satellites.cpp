#include "ephemeris/galilean_satellites.hpp"

#include <array>
#include <cmath>
#include <complex>
#include <span>
#include <utility>
#include <vector>

#include "core/constants.hpp"
#include "ephemeris/jpl_correction.hpp"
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

// Each term of a satellite's series in one list: those of a, l, z and zeta in turn.
std::size_t termCountOf(const SatelliteSeries& series) {
  return series.a.size() + series.l.size() + series.z.size() + series.zeta.size();
}

// A pair of elements that one series gives, A cos into the first and A sin into the second, and their
// rates; `wave` gives each term's cosine and sine, in the list's order from `next`.
template <typename Waves>
void addPair(std::span<const SeriesTerm> terms, const Waves& wave, std::size_t& next, double& first,
             double& second, double& firstRate, double& secondRate) {
  for (const auto& term : terms) {
    const auto [c, s] = wave(next++, term);
    first += term.amplitude * c;
    second += term.amplitude * s;
    firstRate -= term.amplitude * term.frequency * s;
    secondRate += term.amplitude * term.frequency * c;
  }
}

// The elements and their rates `days` after the epoch, each term's cosine and sine from `wave`.
template <typename Waves>
ElementsAndRates elementsFrom(const SatelliteSeries& series, double days, const Waves& wave) {
  Elements e{0.0, series.longitudeAtEpoch + days * series.longitudeRate, 0.0, 0.0, 0.0, 0.0};
  Elements r{0.0, series.longitudeRate, 0.0, 0.0, 0.0, 0.0};
  std::size_t next = 0;
  for (const auto& term : series.a) {
    const auto [c, s] = wave(next++, term);
    e.a += term.amplitude * c;
    r.a -= term.amplitude * term.frequency * s;
  }
  for (const auto& term : series.l) {
    const auto [c, s] = wave(next++, term);
    e.meanLongitude += term.amplitude * s;
    r.meanLongitude += term.amplitude * term.frequency * c;
  }
  e.meanLongitude = std::fmod(e.meanLongitude, twoPi);
  if (e.meanLongitude < 0.0) e.meanLongitude += twoPi;
  addPair(series.z, wave, next, e.k, e.h, r.k, r.h);
  addPair(series.zeta, wave, next, e.q, e.p, r.q, r.p);
  return {e, r};
}

// The elements at an instant, each term's sine and cosine taken afresh.
ElementsAndRates elementsAt(const SatelliteSeries& series, double days) {
  return elementsFrom(series, days, [days](std::size_t, const SeriesTerm& term) {
    const double argument = term.phase + days * term.frequency;
    return std::pair{std::cos(argument), std::sin(argument)};
  });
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

State l12StateOf(const ElementsAndRates& elements) {
  const State inJupitersFrame = stateFrom(elements);
  return {toJ2000(inJupitersFrame.position), toJ2000(inJupitersFrame.velocity)};
}

}  // namespace

State galileanSatellite(double terrestrialTime, int k, SatelliteTheory theory) {
  const State l12 = l12StateOf(elementsAt(l12Series[k - 1], terrestrialTime - l12EpochJulianDay));
  return theory == SatelliteTheory::l12 ? l12 : correctedToJpl(k, terrestrialTime, l12);
}

PerSatellite<State> galileanSatellites(double terrestrialTime, SatelliteTheory theory) {
  PerSatellite<State> result;
  for (const int k : satelliteNumbers) result[k] = galileanSatellite(terrestrialTime, k, theory);
  return result;
}

SatelliteAtNodes::SatelliteAtNodes(int k, SatelliteTheory theory, std::span<const double> offsetsDays)
    : k_(k), offsets_(offsetsDays.begin(), offsetsDays.end()) {
  const SatelliteSeries& series = l12Series[k - 1];
  std::size_t next = 0;
  const auto turnsOf = [&](std::span<const SeriesTerm> terms) {
    for (const auto& term : terms) {
      for (const double offset : offsets_)
        turns_.emplace_back(std::cos(term.frequency * offset), std::sin(term.frequency * offset));
      ++next;
    }
  };
  turnsOf(series.a);
  turnsOf(series.l);
  turnsOf(series.z);
  turnsOf(series.zeta);
  if (theory == SatelliteTheory::fittedToJpl) correction_.emplace(k, offsets_);
}

void SatelliteAtNodes::statesAt(double start, std::span<State> out) const {
  const SatelliteSeries& series = l12Series[k_ - 1];
  const std::size_t nodes = offsets_.size();
  const double firstDays = start - l12EpochJulianDay;
  std::vector<std::complex<double>> first(termCountOf(series));
  const auto atFirst = [&](std::span<const SeriesTerm> terms, std::size_t& next) {
    for (const auto& term : terms) {
      const double argument = term.phase + firstDays * term.frequency;
      first[next++] = {std::cos(argument), std::sin(argument)};
    }
  };
  std::size_t next = 0;
  atFirst(series.a, next);
  atFirst(series.l, next);
  atFirst(series.z, next);
  atFirst(series.zeta, next);
  for (std::size_t j = 0; j < nodes; ++j) {
    const double days = start + offsets_[j] - l12EpochJulianDay;
    out[j] = l12StateOf(elementsFrom(series, days, [&](std::size_t i, const SeriesTerm&) {
      const std::complex<double> w = first[i] * turns_[i * nodes + j];
      return std::pair{w.real(), w.imag()};
    }));
  }
  if (correction_) correction_->correct(start, out.first(nodes));
}

}  // namespace jovian::ephemeris
