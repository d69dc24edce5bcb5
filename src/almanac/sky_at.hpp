#pragma once

#include <optional>

#include "astro/jupiter_ephemeris.hpp"
#include "astro/precise/jupiter_sky.hpp"
#include "astro/satellites.hpp"
#include "phenomena/satellite_phenomena.hpp"

namespace jovian::almanac {

// Which astronomy the almanac prints: a modern theory (L1.2, VSOP87, the oblate planet), or the window
// program's low-precision method, exactly as it computes and decides.
enum class Theory { precise, low };

// What only the precise theory tells.
struct PreciseExtras {
  double meridianSystemIII;
  astro::PerSatellite<double> z;  // toward the Earth, equatorial radii
};

// Everything the almanac tells of one instant: the ephemerides and the phenomena. Of the Jupiter
// ephemeris the precise theory fills the fields the almanac prints (meridians, phase angle, declinations);
// of the satellites x, y, radius and orbitalAngle.
struct SkyAt {
  double julianDay;
  astro::JupiterEphemeris jupiter;
  astro::SatelliteEphemeris satellites;
  astro::PerSatellite<phenomena::SatellitePhenomena> phenomena;
  std::optional<PreciseExtras> precise;
};

// The window program's method.
SkyAt skyAt(double julianDay, double satelliteBand);

// The sky by either theory; keeps the precise theory's planets between calls.
class SkySource {
 public:
  explicit SkySource(Theory theory) : theory_(theory) {}
  SkyAt at(double julianDay, double satelliteBand);
  astro::precise::JupiterSkyModel& model() { return model_; }

 private:
  Theory theory_;
  astro::precise::JupiterSkyModel model_;
};

// The precise sky as the almanac prints it.
SkyAt skyAtFrom(const astro::precise::JupiterSky& sky, double satelliteBand);

}  // namespace jovian::almanac
