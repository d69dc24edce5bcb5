#include "astro/satellites.hpp"

#include <cmath>

#include "astro/angles.hpp"
#include "astro/jupiter_ephemeris.hpp"

namespace jovian::astro {

namespace {

struct SatelliteConstants {
  double angleAtEpoch;  // degrees from inferior conjunction at the epoch
  double dailyMotion;   // degrees a day
  bool operator==(const SatelliteConstants&) const = default;
};

constexpr PerSatellite<SatelliteConstants> constants{{{
    {84.5506, 203.405863},   // Io
    {41.5015, 101.2916323},  // Europa
    {109.977, 50.2345169},   // Ganymede
    {176.3586, 21.4879802},  // Callisto
}}};

double reduced(double degrees) {
  return normalizeAngle(degrees, 360.0);
}

}  // namespace

SatelliteEphemeris computeSatellites(double julianDay) {
  return computeSatellites(computeJupiterEphemeris(julianDay));
}

SatelliteEphemeris computeSatellites(const JupiterEphemeris& jupiter) {
  const double lightTimeCorrectedDays =
      jupiter.daysSinceEpoch - jupiter.earthJupiterDistance / lightTimeAuPerDay;

  PerSatellite<double> angle;
  for (const int k : satelliteNumbers) {
    angle[k] = reduced(constants[k].angleAtEpoch + constants[k].dailyMotion * lightTimeCorrectedDays +
                       jupiter.phaseAngle - jupiter.jupiterEquationOfCenter);
  }
  const double ganymedePerturbation = reduced(187.3 + 50.310674 * lightTimeCorrectedDays);
  const double callistoPerturbation = reduced(311.1 + 21.569229 * lightTimeCorrectedDays);

  // The resonances of the inner three pull each on the next; Ganymede and Callisto have terms of their own.
  const double ioEuropa = 2.0 * (degToRad(angle[io]) - degToRad(angle[europa]));
  const double europaGanymede = 2.0 * (degToRad(angle[europa]) - degToRad(angle[ganymede]));
  const double ganymedeArgument = degToRad(ganymedePerturbation);
  const double callistoArgument = degToRad(callistoPerturbation);

  PerSatellite<double> correction;
  correction[io] = 0.472 * std::sin(ioEuropa);
  correction[europa] = 1.073 * std::sin(europaGanymede);
  correction[ganymede] = 0.174 * std::sin(ganymedeArgument);
  correction[callisto] = 0.845 * std::sin(callistoArgument);

  SatelliteEphemeris result{};
  result.radius[io] = 5.9061 - 0.0244 * std::cos(ioEuropa);
  result.radius[europa] = 9.3972 - 0.0889 * std::cos(europaGanymede);
  result.radius[ganymede] = 14.9894 - 0.0227 * std::cos(ganymedeArgument);
  result.radius[callisto] = 26.3649 - 0.1944 * std::cos(callistoArgument);

  const double sinEarthDeclination = std::sin(degToRad(jupiter.earthDeclination));
  for (const int k : satelliteNumbers) {
    result.correctedAngle[k] = angle[k] + correction[k];
    const double correctedAngleRad = degToRad(result.correctedAngle[k]);
    result.orbitalAngle[k] = angle[k];
    result.x[k] = result.radius[k] * std::sin(correctedAngleRad);
    result.y[k] = -result.radius[k] * std::cos(correctedAngleRad) * sinEarthDeclination;
  }
  return result;
}

}  // namespace jovian::astro
