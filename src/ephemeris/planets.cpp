#include "ephemeris/planets.hpp"

#include <erfa.h>

#include <cmath>
#include <span>

#include "ephemeris/constants.hpp"
#include "ephemeris/series_term.hpp"

namespace jovian::ephemeris {

namespace {
#include "ephemeris/data/vsop87_jupiter.inc"

constexpr double daysPerJulianMillennium = 365250.0;

// From the dynamical ecliptic and equinox of J2000 to the equator (FK5), as the authors of VSOP87 give
// it (rows: the equatorial axes).
constexpr double eclipticToEquator[3][3] = {{1.0, 0.000000440360, -0.000000190919},
                                            {-0.000000479966, 0.917482137087, -0.397776982902},
                                            {0.0, 0.397776982902, 0.917482137087}};

// A series' value and its rate (a millennium), summed over the powers of T: the term A cos(B + C T) of
// power p gives p T^(p-1) A cos(...) - T^p A C sin(...) to the rate.
struct ValueAndRate {
  double value, rate;
};

ValueAndRate sumOf(std::span<const std::span<const SeriesTerm>> powers, double millennia) {
  ValueAndRate total{0.0, 0.0};
  double power = 1.0, lowerPower = 0.0;  // T^p and p T^(p-1)
  int p = 0;
  for (const auto& terms : powers) {
    double cosines = 0.0, sines = 0.0;
    for (const auto& term : terms) {
      const double argument = term.phase + term.frequency * millennia;
      cosines += term.amplitude * std::cos(argument);
      sines += term.amplitude * term.frequency * std::sin(argument);
    }
    total.value += cosines * power;
    total.rate += cosines * lowerPower - sines * power;
    ++p;
    lowerPower = p * power;
    power *= millennia;
  }
  return total;
}

Vector3 toEquator(const Vector3& ecliptic) {
  const auto& m = eclipticToEquator;
  const auto [x, y, z] = ecliptic;
  return {x + m[0][1] * y + m[0][2] * z, m[1][0] * x + m[1][1] * y + m[1][2] * z, m[2][1] * y + m[2][2] * z};
}

}  // namespace

State jupiterHeliocentric(double terrestrialTime, double offset) {
  const double millennia = ((terrestrialTime - j2000) + offset) / daysPerJulianMillennium;
  const auto [longitude, longitudeRate] = sumOf(vsop87L, millennia);
  const auto [latitude, latitudeRate] = sumOf(vsop87B, millennia);
  const auto [distance, distanceRate] = sumOf(vsop87R, millennia);
  const double cl = std::cos(longitude), sl = std::sin(longitude);
  const double cb = std::cos(latitude), sb = std::sin(latitude);
  const Vector3 position{distance * cb * cl, distance * cb * sl, distance * sb};
  // The rates of the spherical coordinates carried to the axes (a millennium, then a day).
  const Vector3 velocity{
      distanceRate * cb * cl - distance * sb * cl * latitudeRate - distance * cb * sl * longitudeRate,
      distanceRate * cb * sl - distance * sb * sl * latitudeRate + distance * cb * cl * longitudeRate,
      distanceRate * sb + distance * cb * latitudeRate};
  return {toEquator(position), toEquator(velocity) * (1.0 / daysPerJulianMillennium)};
}

State earthHeliocentric(double terrestrialTime, double offset) {
  double heliocentric[2][3], barycentric[2][3];
  eraEpv00(terrestrialTime, offset, heliocentric, barycentric);
  return {{heliocentric[0][0], heliocentric[0][1], heliocentric[0][2]},
          {heliocentric[1][0], heliocentric[1][1], heliocentric[1][2]}};
}

Vector3 eclipticPole() {
  const auto& m = eclipticToEquator;
  return {0.0, m[1][2], m[2][2]};
}

}  // namespace jovian::ephemeris
