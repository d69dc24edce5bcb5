#include "astro/precise/planets.hpp"

#include <erfa.h>

#include <cmath>
#include <span>

#include "astro/precise/series_term.hpp"

namespace jovian::astro::precise {

namespace {
#include "astro/precise/vsop87_jupiter.inc"

constexpr double j2000 = 2451545.0;

double sumOf(std::span<const std::span<const SeriesTerm>> powers, double millennia) {
  double total = 0.0, power = 1.0;
  for (const auto& terms : powers) {
    double sum = 0.0;
    for (const auto& term : terms) sum += term.amplitude * std::cos(term.phase + term.frequency * millennia);
    total += sum * power;
    power *= millennia;
  }
  return total;
}

Vector3 jupiterPosition(double terrestrialTime) {
  const double millennia = (terrestrialTime - j2000) / 365250.0;
  const double longitude = sumOf(vsop87L, millennia);
  const double latitude = sumOf(vsop87B, millennia);
  const double distance = sumOf(vsop87R, millennia);
  const double x = distance * std::cos(latitude) * std::cos(longitude);
  const double y = distance * std::cos(latitude) * std::sin(longitude);
  const double z = distance * std::sin(latitude);
  // The dynamical ecliptic and equinox of J2000 to the equator (FK5), as the series' authors give it.
  return {x + 0.000000440360 * y - 0.000000190919 * z,
          -0.000000479966 * x + 0.917482137087 * y - 0.397776982902 * z,
          0.397776982902 * y + 0.917482137087 * z};
}

}  // namespace

State jupiterHeliocentric(double terrestrialTime) {
  constexpr double halfHour = 1.0 / 48.0;
  const Vector3 before = jupiterPosition(terrestrialTime - halfHour);
  const Vector3 after = jupiterPosition(terrestrialTime + halfHour);
  return {jupiterPosition(terrestrialTime), (after - before) * (1.0 / (2.0 * halfHour))};
}

State earthHeliocentric(double terrestrialTime) {
  double heliocentric[2][3], barycentric[2][3];
  eraEpv00(terrestrialTime, 0.0, heliocentric, barycentric);
  return {{heliocentric[0][0], heliocentric[0][1], heliocentric[0][2]},
          {heliocentric[1][0], heliocentric[1][1], heliocentric[1][2]}};
}

}  // namespace jovian::astro::precise
