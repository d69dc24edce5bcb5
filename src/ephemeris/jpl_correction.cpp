#include "ephemeris/jpl_correction.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <vector>

#include "ephemeris/constants.hpp"
#include "ephemeris/satellite_correction_data.hpp"

namespace jovian::ephemeris {

namespace {
#include "ephemeris/data/jpl_corrections.inc"

using Components = std::array<double, 3>;  // along the radius, the motion, the normal (km)

// The correction's value and rate (km, km a day) along the three directions.
struct Correction {
  Components value{}, rate{};
};

const SatelliteCorrection& correctionOf(int k) {
  return jplCorrections[static_cast<std::size_t>(k - 1)];
}

// The four uniform cubic B-splines that are not zero at an instant, on knots `knotDays` apart from the fitted
// span's start: the first one's number, their values and their rates a day (none outside the span, where
// the splines are held at their ends).
struct SplinePlace {
  std::size_t first = 0;
  std::array<double, 4> weight{}, rate{};
};
SplinePlace splinePlaceAt(double terrestrialTime, double knotDays, std::size_t knots) {
  const auto intervals = static_cast<long>(knots) - 3;
  const double x =
      std::clamp((terrestrialTime - correctionFirstDay) / knotDays, 0.0, static_cast<double>(intervals));
  const long first = std::min(static_cast<long>(x), intervals - 1);
  const double u = x - static_cast<double>(first), v = 1.0 - u, u2 = u * u, u3 = u2 * u;
  const bool inside = terrestrialTime > correctionFirstDay && terrestrialTime < correctionLastDay;
  const double perDay = inside ? 1.0 / knotDays : 0.0;
  return {static_cast<std::size_t>(first),
          {v * v * v / 6.0, (3.0 * u3 - 6.0 * u2 + 4.0) / 6.0, (-3.0 * u3 + 3.0 * u2 + 3.0 * u + 1.0) / 6.0,
           u3 / 6.0},
          {-0.5 * v * v * perDay, (1.5 * u2 - 2.0 * u) * perDay, (-1.5 * u2 + u + 0.5) * perDay,
           0.5 * u2 * perDay}};
}

// The slow part, from its spline.
void addSlowPart(const SatelliteCorrection& correction, double terrestrialTime, Correction& c) {
  const SplinePlace at = splinePlaceAt(terrestrialTime, correctionKnotDays, correction.spline.size());
  for (std::size_t i = 0; i < 4; ++i) {
    const Components& knot = correction.spline[at.first + i];
    for (std::size_t axis = 0; axis < 3; ++axis) {
      c.value[axis] += at.weight[i] * knot[axis];
      c.rate[axis] += at.rate[i] * knot[axis];
    }
  }
}

// The orbital harmonics: e^(i h longitude) for h = 1, 2, 3 given as `waves`, the longitude turning at `rate`
// radians a day; each amplitude from its spline.
void addHarmonics(const SatelliteCorrection& correction, double terrestrialTime,
                  const std::array<std::complex<double>, correctionHarmonicCount>& waves, double rate,
                  Correction& c) {
  const SplinePlace at =
      splinePlaceAt(terrestrialTime, correctionHarmonicKnotDays, correction.harmonics.size());
  for (std::size_t h = 0; h < correctionHarmonicCount; ++h) {
    const double cosine = waves[h].real(), sine = waves[h].imag(), w = static_cast<double>(h + 1) * rate;
    for (std::size_t axis = 0; axis < 3; ++axis) {
      double a = 0.0, b = 0.0, da = 0.0, db = 0.0;
      for (std::size_t i = 0; i < 4; ++i) {
        const auto& knot = correction.harmonics[at.first + i].amplitude[h];
        a += at.weight[i] * knot[0][axis];
        b += at.weight[i] * knot[1][axis];
        da += at.rate[i] * knot[0][axis];
        db += at.rate[i] * knot[1][axis];
      }
      c.value[axis] += a * cosine + b * sine;
      c.rate[axis] += da * cosine + db * sine + w * (b * cosine - a * sine);
    }
  }
}

// A term's amplitudes at an instant: of its cosine and its sine along each direction (km), and their rates
// (km a day), from the Chebyshev polynomials of the time over the fitted span.
struct Amplitudes {
  Components cosine{}, sine{}, cosineRate{}, sineRate{};
};
class AmplitudePolynomials {
 public:
  explicit AmplitudePolynomials(double terrestrialTime) {
    const double span = correctionLastDay - correctionFirstDay;
    const double tau = 2.0 * (terrestrialTime - correctionFirstDay) / span - 1.0;
    const double x = std::clamp(tau, -1.0, 1.0);
    const double perDay = std::fabs(tau) < 1.0 ? 2.0 / span : 0.0;
    t_[0] = 1.0;
    t_[1] = x;
    dt_[1] = perDay;
    for (std::size_t p = 2; p < correctionAmplitudeTerms; ++p) {
      t_[p] = 2.0 * x * t_[p - 1] - t_[p - 2];
      dt_[p] = 2.0 * perDay * t_[p - 1] + 2.0 * x * dt_[p - 1] - dt_[p - 2];
    }
  }
  Amplitudes of(const CorrectionTerm& term) const {
    Amplitudes a;
    for (std::size_t axis = 0; axis < 3; ++axis) {
      for (std::size_t p = 0; p < correctionAmplitudeTerms; ++p) {
        a.cosine[axis] += t_[p] * term.cosine[p][axis];
        a.sine[axis] += t_[p] * term.sine[p][axis];
        a.cosineRate[axis] += dt_[p] * term.cosine[p][axis];
        a.sineRate[axis] += dt_[p] * term.sine[p][axis];
      }
    }
    return a;
  }

 private:
  std::array<double, correctionAmplitudeTerms> t_{}, dt_{};
};

// Each angle's e^(i n angle) for the multiples n a satellite's terms use, from one sine and cosine of the
// angle; a term's e^(i argument) as their product.
class AnglePowers {
 public:
  static constexpr int most = 10;
  using Highest = std::array<int, correctionAngleCount>;
  AnglePowers(double terrestrialTime, const Highest& highest) : days_(terrestrialTime - correctionEpoch) {
    for (std::size_t b = 0; b < correctionAngleCount; ++b) {
      if (highest[b] == 0) continue;
      const double angle = correctionAngles[b].phase + correctionAngles[b].rate * days_;
      const double c = std::cos(angle), s = std::sin(angle);
      auto& p = powers_[b];
      p[most] = {1.0, 0.0};
      for (std::size_t n = 1; n <= static_cast<std::size_t>(highest[b]); ++n) {
        const auto [pc, ps] = p[most + n - 1];
        p[most + n] = {pc * c - ps * s, pc * s + ps * c};
        p[most - n] = {p[most + n].first, -p[most + n].second};
      }
    }
  }
  // e^(i n angle) of angle b.
  std::complex<double> power(std::size_t b, int n) const {
    const int index = most + n;
    const auto [c, s] = powers_[b][static_cast<std::size_t>(index)];
    return {c, s};
  }
  std::complex<double> of(const CorrectionTerm& term) const {
    if (term.frequency != 0.0) {
      const double argument = term.frequency * days_;
      return {std::cos(argument), std::sin(argument)};
    }
    double c = 1.0, s = 0.0;
    for (std::size_t b = 0; b < correctionAngleCount; ++b) {
      const int index = most + term.multiples[b];
      if (index == most) continue;
      const auto [pc, ps] = powers_[b][static_cast<std::size_t>(index)];
      const double nc = c * pc - s * ps;
      s = c * ps + s * pc;
      c = nc;
    }
    return {c, s};
  }

 private:
  double days_;
  std::array<std::array<std::pair<double, double>, 2 * most + 1>, correctionAngleCount> powers_{};
};

// The highest multiple of each angle a satellite's correction takes (its own mean longitude to the third for
// the harmonics).
AnglePowers::Highest highestMultiples(int k) {
  AnglePowers::Highest highest{};
  highest[static_cast<std::size_t>(k - 1)] = correctionHarmonicCount;
  for (const CorrectionTerm& term : correctionOf(k).terms) {
    for (std::size_t b = 0; b < correctionAngleCount; ++b)
      highest[b] = std::max(highest[b], std::abs(static_cast<int>(term.multiples[b])));
  }
  return highest;
}
const AnglePowers::Highest& highestMultiplesOf(int k) {
  static const std::array<AnglePowers::Highest, 4> highest{highestMultiples(1), highestMultiples(2),
                                                           highestMultiples(3), highestMultiples(4)};
  return highest[static_cast<std::size_t>(k - 1)];
}

// A term's argument's rate, radians a day.
double rateOf(const CorrectionTerm& term) {
  double rate = term.frequency;
  for (std::size_t b = 0; b < correctionAngleCount; ++b) rate += term.multiples[b] * correctionAngles[b].rate;
  return rate;
}

// One term's part, e = e^(i argument), the argument turning at `rate`.
void addTerm(const Amplitudes& a, std::complex<double> e, double rate, Correction& c) {
  const double cosine = e.real(), sine = e.imag();
  for (std::size_t axis = 0; axis < 3; ++axis) {
    c.value[axis] += a.cosine[axis] * cosine + a.sine[axis] * sine;
    c.rate[axis] += a.cosineRate[axis] * cosine + a.sineRate[axis] * sine +
                    rate * (a.sine[axis] * cosine - a.cosine[axis] * sine);
  }
}

// The state carried along the L1.2 orbit's directions at this instant: the radius, the normal of the
// orbit's plane and the direction of motion across the radius; and how the first and the last turn (the
// plane's own turning, the nodes' slow regression, moves the normal by less than a millimetre a second at
// these offsets).
State carried(const State& l12, const Correction& c) {
  const Vector3 p = l12.position, v = l12.velocity;
  const double r = length(p);
  const Vector3 radial = p * (1.0 / r);
  const Vector3 normal = unit(cross(p, v));
  const Vector3 along = cross(normal, radial);
  const Vector3 radialRate = (v - radial * dot(radial, v)) * (1.0 / r);
  const Vector3 alongRate = cross(normal, radialRate);
  const auto inAu = [&](const Components& km) {
    return (radial * km[0] + along * km[1] + normal * km[2]) * (1.0 / kmPerAu);
  };
  return {p + inAu(c.value),
          v + inAu(c.rate) + (radialRate * c.value[0] + alongRate * c.value[1]) * (1.0 / kmPerAu)};
}

}  // namespace

State correctedToJpl(int k, double terrestrialTime, const State& l12) {
  const SatelliteCorrection& correction = correctionOf(k);
  Correction c;
  addSlowPart(correction, terrestrialTime, c);
  const AmplitudePolynomials amplitudes(terrestrialTime);
  const AnglePowers powers(terrestrialTime, highestMultiplesOf(k));
  const auto own = static_cast<std::size_t>(k - 1);  // the satellite's mean longitude among the angles
  addHarmonics(correction, terrestrialTime,
               {powers.power(own, 1), powers.power(own, 2), powers.power(own, 3)}, correctionAngles[own].rate,
               c);
  for (const CorrectionTerm& term : correction.terms)
    addTerm(amplitudes.of(term), powers.of(term), rateOf(term), c);
  return carried(l12, c);
}

JplCorrectionAtNodes::JplCorrectionAtNodes(int k, std::span<const double> offsetsDays)
    : k_(k), offsets_(offsetsDays.begin(), offsetsDays.end()) {
  const auto terms = correctionOf(k).terms;
  for (const double offset : offsets_) {
    for (const CorrectionTerm& term : terms) {
      turnCosines_.push_back(std::cos(rateOf(term) * offset));
      turnSines_.push_back(std::sin(rateOf(term) * offset));
    }
  }
  const double ownRate = correctionAngles[static_cast<std::size_t>(k - 1)].rate;
  for (const double offset : offsets_)
    harmonicTurns_.emplace_back(std::cos(ownRate * offset), std::sin(ownRate * offset));
  for (const CorrectionTerm& term : terms) rates_.push_back(rateOf(term));
  // A term is fitted in the directions whose spectrum showed it; its amplitudes elsewhere are nought.
  for (const CorrectionTerm& term : terms) {
    unsigned directions = 0;
    for (std::size_t axis = 0; axis < 3; ++axis) {
      for (std::size_t p = 0; p < correctionAmplitudeTerms; ++p) {
        if (term.cosine[p][axis] != 0.0 || term.sine[p][axis] != 0.0) directions |= 1u << axis;
      }
    }
    fittedIn_.push_back(directions);
  }
}

namespace {

// The periodic terms' parts of one direction, those fitted in it in turn: for each, its amplitude as one
// complex number A = a - i b (so that a cos + b sin is the real part of A e^(i argument)) at the segment's
// middle with its rate, carried to each node (the rate's own change moves a node by a millimetre at most);
// the rate of the term's part is the real part of B e^(i argument), B = A' + i w A, w the argument's rate,
// carried by i w A'. Each real then imaginary.
struct DirectionParts {
  std::size_t count = 0;
  std::array<std::size_t, correctionMostTerms> term;
  std::array<double, correctionMostTerms> re, im, rateRe, rateIm, bRe, bIm, bRateRe, bRateIm;

  void add(std::size_t i, const Amplitudes& a, std::size_t axis, double w) {
    const std::size_t n = count++;
    term[n] = i;
    re[n] = a.cosine[axis];
    im[n] = -a.sine[axis];
    rateRe[n] = a.cosineRate[axis];
    rateIm[n] = -a.sineRate[axis];
    bRe[n] = a.cosineRate[axis] + w * a.sine[axis];
    bIm[n] = w * a.cosine[axis] - a.sineRate[axis];
    bRateRe[n] = w * a.sineRate[axis];
    bRateIm[n] = w * a.cosineRate[axis];
  }
};

}  // namespace

void JplCorrectionAtNodes::correct(double start, std::span<State> states) const {
  const SatelliteCorrection& correction = correctionOf(k_);
  const std::size_t nodes = offsets_.size(), terms = correction.terms.size();
  // Each term as e^(i argument) at the first node, turned to the others; its amplitudes at the segment's
  // middle, carried to the nodes by their rates.
  const double middle = start + 0.5 * (offsets_.front() + offsets_.back());
  const AmplitudePolynomials amplitudes(middle);
  const AnglePowers powers(start, highestMultiplesOf(k_));
  std::array<double, correctionMostTerms> firstCosine, firstSine;
  std::array<DirectionParts, 3> parts;
  for (std::size_t i = 0; i < terms; ++i) {
    const CorrectionTerm& term = correction.terms[i];
    const std::complex<double> e = powers.of(term);
    firstCosine[i] = e.real();
    firstSine[i] = e.imag();
    const Amplitudes a = amplitudes.of(term);
    for (std::size_t axis = 0; axis < 3; ++axis) {
      if (fittedIn_[i] & (1u << axis)) parts[axis].add(i, a, axis, rates_[i]);
    }
  }
  const auto own = static_cast<std::size_t>(k_ - 1);  // the satellite's mean longitude among the angles
  const double ownRate = correctionAngles[own].rate;
  std::array<double, correctionMostTerms> cosine, sine;
  for (std::size_t j = 0; j < nodes; ++j) {
    Correction c;
    addSlowPart(correction, start + offsets_[j], c);
    const std::complex<double> once = powers.power(own, 1) * harmonicTurns_[j];
    addHarmonics(correction, start + offsets_[j], {once, once * once, once * once * once}, ownRate, c);
    const double d = start + offsets_[j] - middle;
    const double* turnCosine = &turnCosines_[j * terms];
    const double* turnSine = &turnSines_[j * terms];
    for (std::size_t i = 0; i < terms; ++i) {
      cosine[i] = firstCosine[i] * turnCosine[i] - firstSine[i] * turnSine[i];
      sine[i] = firstCosine[i] * turnSine[i] + firstSine[i] * turnCosine[i];
    }
    for (std::size_t axis = 0; axis < 3; ++axis) {
      const DirectionParts& p = parts[axis];
      double value = 0.0, rate = 0.0;
      for (std::size_t n = 0; n < p.count; ++n) {
        const double cs = cosine[p.term[n]], sn = sine[p.term[n]];
        value += (p.re[n] + p.rateRe[n] * d) * cs - (p.im[n] + p.rateIm[n] * d) * sn;
        rate += (p.bRe[n] + p.bRateRe[n] * d) * cs - (p.bIm[n] + p.bRateIm[n] * d) * sn;
      }
      c.value[axis] += value;
      c.rate[axis] += rate;
    }
    states[j] = carried(states[j], c);
  }
}

}  // namespace jovian::ephemeris
