#pragma once

#include "astro/jupiter_ephemeris.hpp"
#include "core/satellite_number.hpp"

namespace jovian::astro {

// The satellites' mean distances from Jupiter's centre, in equatorial radii: where the eclipse test
// looks for Jupiter's shadow.
inline constexpr PerSatellite<double> meanOrbitRadius{{5.9061, 9.3972, 14.9894, 26.3649}};

// The apparent places of the four Galilean satellites at one instant, indexed 1 Io .. 4 Callisto.
struct SatelliteEphemeris {
  PerSatellite<double> radius;  // distance from Jupiter's centre, equatorial radii
  PerSatellite<double>
      orbitalAngle;        // angle from inferior conjunction, uncorrected, degrees, reduced:
                           // 0 inferior conjunction, 90 western elongation, 180 superior, 270 eastern
  PerSatellite<double> x;  // along Jupiter's equator from the disk's centre, positive toward west
  PerSatellite<double> y;  // along the projected rotation axis, positive toward Jupiter's north
  PerSatellite<double> correctedAngle;  // the angle with its periodic correction, degrees, not reduced:
                                        // the one x and y come from
  bool operator==(const SatelliteEphemeris&) const = default;
};

// The satellites at a Julian Day (universal time), by Meeus's low-precision method (light time included,
// no deltaT). x and y are built from the angle with its periodic correction (kept as correctedAngle);
// orbitalAngle keeps the uncorrected angle. |x| <= radius and |y| <= radius * |sin earthDeclination| at every
// instant.
SatelliteEphemeris computeSatellites(double julianDay);
// The same from Jupiter's ephemeris of that instant, when the caller has it already (the same numbers to
// the last bit: the method takes its day count, light time, phase angle and declination from there).
SatelliteEphemeris computeSatellites(const JupiterEphemeris& jupiter);

}  // namespace jovian::astro
