#pragma once

#include <optional>

#include "core/satellite_number.hpp"
#include "ephemeris/jupiter_system.hpp"
#include "phenomena/satellite_phenomena.hpp"

namespace jovian::events {

// Which astronomy: the modern theory (the satellites of L1.2 fitted to JPL's ephemeris, VSOP87, the oblate
// planet), the same with L1.2's satellites as they stand (for lists made before the fit), or the window
// program's low-precision method, exactly as it computes and decides.
enum class Theory { precise, l12, low };

// Whether a theory is the modern one, with either of its satellite theories.
constexpr bool isPrecise(Theory theory) {
  return theory != Theory::low;
}
// The satellites a modern theory takes.
constexpr ephemeris::SatelliteTheory satellitesOf(Theory theory) {
  return theory == Theory::l12 ? ephemeris::SatelliteTheory::l12 : ephemeris::SatelliteTheory::fittedToJpl;
}

// One satellite at one instant, as either theory gives it: x toward the sky's west along Jupiter's
// projected equator and y toward its projected north, and the distance from Jupiter's centre (equatorial
// radii); the angle from inferior conjunction (degrees); the configuration within the band and the four
// phenomena as decided; while its shadow is on the disk, the shadow's x and y. z (toward the Earth,
// equatorial radii) only the precise theory tells.
struct SatelliteSky {
  double x = 0.0, y = 0.0, radius = 0.0, orbitalAngle = 0.0;
  std::optional<double> z;
  phenomena::SatellitePhenomena phenomena;
  std::optional<double> shadowX, shadowY;
  bool hidden() const { return phenomena.occulted || phenomena.inEclipse; }
  bool operator==(const SatelliteSky&) const = default;
};

// Jupiter and its satellites at one instant of UT: the central meridians (degrees, [0, 360]; System III
// on the precise theory only), the phase angle (degrees, negative before opposition), the planetocentric
// declinations of the Sun and the Earth (degrees) and the Earth's distance (AU).
struct Sky {
  double julianDay = 0.0;
  double meridianSystemI = 0.0, meridianSystemII = 0.0;
  std::optional<double> meridianSystemIII;
  double phaseAngle = 0.0, sunDeclination = 0.0, earthDeclination = 0.0;
  double earthDistance = 0.0;
  PerSatellite<SatelliteSky> satellites;
};

// How far a satellite is from its own shadow on the sky while the shadow is on the disk, arcseconds.
std::optional<double> shadowSeparationArcsec(const Sky& sky, int k);

// The window program's method and decisions at a Julian Day of UT, the configurations within
// `satelliteBand` degrees.
Sky lowPrecisionSkyAt(double julianDay, double satelliteBand);

// The precise theory's sky from its frame at that instant.
Sky preciseSkyOf(double julianDay, const ephemeris::JupiterFrame& frame, double satelliteBand);

// The sky by either theory; keeps the precise theory's planets between calls.
class SkySource {
 public:
  explicit SkySource(Theory theory) : theory_(theory), system_(satellitesOf(theory)) {}
  Sky at(double julianDay, double satelliteBand);

 private:
  Theory theory_;
  ephemeris::JupiterSystem system_;
};

}  // namespace jovian::events
