#include "events/mutual/mutual_light.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "core/constants.hpp"
#include "ephemeris/constants.hpp"

namespace jovian::events {

namespace {

using ephemeris::satelliteRadiusKm;
using ephemeris::sunRadiusKm;

// Gauss-Legendre nodes and weights of 16 points on [-1, 1] (the positive half; the rule is symmetric).
constexpr std::array<double, 8> gaussNodes{0.0950125098376374, 0.2816035507792589, 0.4580167776572274,
                                           0.6178762444026438, 0.7554044083550030, 0.8656312023878318,
                                           0.9445750230732326, 0.9894009349916499};
constexpr std::array<double, 8> gaussWeights{0.1894506104550685, 0.1826034150449236, 0.1691565193950025,
                                             0.1495959888165767, 0.1246289712555339, 0.0951585116824928,
                                             0.0622535239386479, 0.0271524594117541};

// The integral of f over [a, b].
template <typename F>
double integral(const F& f, double a, double b) {
  const double middle = 0.5 * (a + b), half = 0.5 * (b - a);
  double sum = 0.0;
  for (std::size_t i = 0; i < gaussNodes.size(); ++i)
    sum += gaussWeights[i] * (f(middle - half * gaussNodes[i]) + f(middle + half * gaussNodes[i]));
  return sum * half;
}

// The angle (radians) of the ring of radius rho about a disc's centre that lies inside a circle of radius
// `cover` centred `separation` away.
double angleInside(double rho, double cover, double separation) {
  if (separation + rho <= cover) return 2.0 * pi;
  if (rho >= separation + cover || separation >= rho + cover || rho <= 0.0) return 0.0;
  const double c = (rho * rho + separation * separation - cover * cover) / (2.0 * rho * separation);
  return 2.0 * std::acos(std::clamp(c, -1.0, 1.0));
}

double brightnessBefore(int k) {
  return geometricAlbedo[k] * satelliteRadiusKm[k] * satelliteRadiusKm[k];
}

// The sunlight that reaches a point `offset` km from the axis of `by`'s shadow, as a fraction of the full.
// Seen from the point, b = behindKm past the caster and D + b from the Sun, both centres lie off the
// axis's direction on the same side, the caster's by offset / b and the Sun's by offset / (D + b): they
// stand offset (1/b - 1/(D + b)) apart, the Sun's radius R / (D + b).
double sunlightAt(const MutualPair& pair, int by, double offset) {
  const double fromSunKm = pair.fromSunKm + pair.behindKm;
  const double sun = sunRadiusKm / fromSunKm, caster = satelliteRadiusKm[by] / pair.behindKm;
  const double apart = offset * (1.0 / pair.behindKm - 1.0 / fromSunKm);
  return 1.0 - hiddenLight(sun, sunLimbDarkening, caster, apart);
}

// The sunlight across an eclipsed disc, worked out at distances from the shadow's axis that span the
// disc and read between them.
class SunlightAcross {
 public:
  SunlightAcross(const MutualPair& pair, int by, double radius)
      : nearest_(std::max(0.0, pair.eclipseSeparationKm - radius)),
        farthest_(pair.eclipseSeparationKm + radius),
        perKm_(samples / (farthest_ - nearest_)) {
    for (int i = 0; i <= samples; ++i)
      lit_[static_cast<std::size_t>(i)] =
          sunlightAt(pair, by, nearest_ + (farthest_ - nearest_) * i / samples);
    findWhole();
  }
  double at(double offset) const {
    const double where = (offset - nearest_) * perKm_;
    const auto i = std::clamp(static_cast<int>(where), 0, samples - 1);
    const double f = std::clamp(where - i, 0.0, 1.0);
    return lit_[static_cast<std::size_t>(i)] * (1.0 - f) + lit_[static_cast<std::size_t>(i) + 1] * f;
  }
  // The square of an offset from which on the sunlight read is whole, exactly 1 (read between samples
  // that are 1: (1 - f) + f is 1 in floating point); infinite where none is.
  double wholeFromSquared() const { return wholeFromSquared_; }

 private:
  static constexpr int samples = 64;
  double nearest_, farthest_, perKm_;  // perKm_: samples a km
  std::array<double, samples + 1> lit_{};
  double wholeFromSquared_ = std::numeric_limits<double>::infinity();

  void findWhole() {
    int first = samples;
    while (first > 0 && lit_[static_cast<std::size_t>(first - 1)] == 1.0) --first;
    if (lit_[samples] != 1.0 || first >= samples) return;
    // Half a sample on, so that every offset past it reads from samples at or after the first.
    const double from = nearest_ + (first + 0.5) / perKm_;
    wholeFromSquared_ = from * from;
  }
};

// The angles about a disc's centre, their cosines and sines worked out once.
constexpr int angles = 48;
const std::array<std::pair<double, double>, angles>& anglesAround() {
  static const auto table = [] {
    std::array<std::pair<double, double>, angles> t{};
    for (int j = 0; j < angles; ++j)
      t[static_cast<std::size_t>(j)] = {std::cos((j + 0.5) * 2.0 * pi / angles),
                                        std::sin((j + 0.5) * 2.0 * pi / angles)};
    return t;
  }();
  return table;
}

// Two directions across the line of sight, the first toward the sunlight's side (any at no phase).
std::pair<ephemeris::Vector3, ephemeris::Vector3> acrossTheSight(const MutualPair& pair) {
  const ephemeris::Vector3 los = pair.towardEarth, side = ephemeris::cross(los, pair.sunlight);
  const ephemeris::Vector3 e1 =
      ephemeris::length(side) > 1e-12
          ? ephemeris::unit(side)
          : ephemeris::unit(ephemeris::cross(los, ephemeris::Vector3{0.0, 0.0, 1.0}));
  return {e1, ephemeris::cross(los, e1)};
}

double eclipsedLight(const MutualPair& pair, int satellite, int by) {
  if (!pair.behindBy || pair.eclipseGapKm >= 0.0) return 1.0;
  // The satellite's disc as the Earth sees it, in rings about its centre; each point taken to the
  // hemisphere that faces the Earth, dark where it faces away from the Sun, else lit as its distance from
  // the shadow's axis says. A point rho (cos, sin) across the sight and radius w toward the Earth lies on
  // the sphere; its height along the sunlight and its distance from the axis follow from a few products
  // worked out once for the disc and once for each angle.
  const double radius = satelliteRadiusKm[satellite];
  const SunlightAcross sunlight(pair, by, radius);
  const auto [e1, e2] = acrossTheSight(pair);
  const ephemeris::Vector3 los = pair.towardEarth, axis = pair.sunlight, offset = pair.offsetFromAxisKm;
  const double towardSunOfLos = dot(los, axis), offsetOnLos = dot(offset, los);
  const double sideways = dot(offset, offset) + radius * radius;  // |offset|^2 + |point|^2
  std::array<std::pair<double, double>, angles> alongAndAcross;   // per angle: the sunlight's, the offset's
  for (std::size_t j = 0; j < alongAndAcross.size(); ++j) {
    const auto& [cosine, sine] = anglesAround()[j];
    alongAndAcross[j] = {cosine * dot(e1, axis) + sine * dot(e2, axis),
                         cosine * dot(e1, offset) + sine * dot(e2, offset)};
  }
  const double wholeFrom = sunlight.wholeFromSquared();
  // A ring's light as eclipsed and as before, together.
  const auto ring = [&](double rho) {
    const double w = std::sqrt(std::max(0.0, 1.0 - rho * rho / (radius * radius)));
    const double weight = (1.0 - satelliteLimbDarkening * (1.0 - w)) * rho * 2.0 * pi / angles;
    const double height = radius * w;
    const double ringSideways = sideways + 2.0 * height * offsetOnLos;
    double eclipsed = 0.0, before = 0.0;
    for (const auto& [along, across] : alongAndAcross) {
      const double towardSun = rho * along + height * towardSunOfLos;
      if (towardSun > 0.0) continue;  // facing away from the Sun
      // The offset is square to the axis: the point's distance from it, squared, is |offset + point|^2
      // less the square of the point's height along the sunlight.
      const double fromAxis2 = ringSideways + 2.0 * rho * across - towardSun * towardSun;
      eclipsed += fromAxis2 >= wholeFrom ? 1.0 : sunlight.at(std::sqrt(std::max(0.0, fromAxis2)));
      before += 1.0;
    }
    return std::pair{eclipsed * weight, before * weight};
  };
  double litSum = 0.0, daySum = 0.0;
  for (const auto& [from, to] : {std::pair{0.0, 0.5 * radius}, std::pair{0.5 * radius, 0.85 * radius},
                                 std::pair{0.85 * radius, radius}}) {
    const double middle = 0.5 * (from + to), half = 0.5 * (to - from);
    for (std::size_t i = 0; i < gaussNodes.size(); ++i) {
      for (const double rho : {middle - half * gaussNodes[i], middle + half * gaussNodes[i]}) {
        const auto [eclipsed, before] = ring(rho);
        litSum += gaussWeights[i] * half * eclipsed;
        daySum += gaussWeights[i] * half * before;
      }
    }
  }
  return litSum / daySum;
}

}  // namespace

double hiddenLight(double radius, double u, double cover, double separation) {
  if (separation >= radius + cover) return 0.0;
  const auto brightness = [&](double rho) {
    return 1.0 - u * (1.0 - std::sqrt(std::max(0.0, 1.0 - rho * rho / (radius * radius))));
  };
  const auto hidden = [&](double rho) { return brightness(rho) * rho * angleInside(rho, cover, separation); };
  // Pieces between the radii where the ring's hidden part changes its form, each smooth.
  std::array<double, 4> ends{0.0, std::clamp(std::fabs(separation - cover), 0.0, radius),
                             std::clamp(separation + cover, 0.0, radius), radius};
  std::sort(ends.begin(), ends.end());
  double hiddenSum = 0.0;
  for (std::size_t i = 0; i + 1 < ends.size(); ++i) {
    if (ends[i + 1] > ends[i]) hiddenSum += integral(hidden, ends[i], ends[i + 1]);
  }
  // The whole disc's light, the integral of 1 - u (1 - mu) over it: pi r^2 (1 - u / 3).
  const double total = pi * radius * radius * (1.0 - u / 3.0);
  return std::clamp(hiddenSum / total, 0.0, 1.0);
}

double mutualLight(const MutualPair& pair, int satellite, int by, EventKind kind) {
  if (kind == EventKind::mutualEclipse) return eclipsedLight(pair, satellite, by);
  if (!pair.frontIsBy || pair.occultationGapKm >= 0.0) return 1.0;
  const double hidden = hiddenLight(satelliteRadiusKm[satellite], satelliteLimbDarkening, pair.coverRadiusKm,
                                    pair.occultationSeparationKm);
  const double own = brightnessBefore(satellite), other = brightnessBefore(by);
  return 1.0 - own * hidden / (own + other);
}

std::vector<std::pair<double, double>> mutualLightCurve(int satellite, int by, EventKind kind, double from,
                                                        double to, double stepDays,
                                                        ephemeris::SatelliteTheory satellites) {
  ephemeris::JupiterSystem system(satellites);
  std::vector<std::pair<double, double>> curve;
  const auto steps = static_cast<long long>(std::ceil((to - from) / stepDays));
  for (long long n = 0; n <= steps; ++n) {
    const double jd = std::min(to, from + static_cast<double>(n) * stepDays);
    const MutualGeometry geometry = mutualGeometryOf(system.frameAt(jd));
    curve.emplace_back(jd, mutualLight(pairOf(geometry, satellite, by), satellite, by, kind));
  }
  return curve;
}

}  // namespace jovian::events
