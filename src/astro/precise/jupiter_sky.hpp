#pragma once

#include <array>

#include "astro/precise/vector3.hpp"
#include "astro/satellite_number.hpp"

namespace jovian::astro::precise {

// Jupiter's figure: equatorial and polar radii.
inline constexpr double equatorialRadiusKm = 71492.0;
inline constexpr double polarRadiusKm = 66854.0;
inline constexpr double kmPerAu = 149597870.7;
inline constexpr double lightAuPerDay = 173.1446326846693;  // the speed of light

// One satellite as the Earth sees it, in equatorial radii of Jupiter: x toward the sky's west along the
// projected equator, y toward Jupiter's projected north, z toward the Earth; radius its distance from
// Jupiter's centre; orbitalAngle (degrees, [0, 360)) its angle from the direction of the Earth seen from
// Jupiter, in the direction of its motion (0 inferior conjunction, 90 western elongation). Each
// phenomenon's signed distance to its boundary (equatorial radii; negative while it happens), for the
// satellite's centre:
//   transit, occultation  inside the apparent outline of the oblate disk, in front / behind;
//   shadow                the line from the Sun through the satellite (as it was when it cast the shadow)
//                         meets the planet on the hemisphere that faces the Earth;
//   eclipse               inside the geometric shadow of the oblate planet cast by the Sun's centre.
struct SatelliteInSky {
  double x, y, z, radius, orbitalAngle;
  double transit, occultation, shadow, eclipse;
  double
      shadowX;  // x of the satellite's shadow: the satellite carried along the sunlight to Jupiter's centre
  bool operator==(const SatelliteInSky&) const = default;
};

// Jupiter and its satellites at one instant of UT, by the precise theory: meridians are sub-Earth west
// longitudes at the light's emission time (geometric, no phase correction), degrees in [0, 360); the phase
// angle is signed, negative before opposition; the declinations are planetocentric, degrees.
struct JupiterSky {
  double julianDay;  // UT
  double meridianSystemI, meridianSystemII, meridianSystemIII;
  double phaseAngle, sunDeclination, earthDeclination;
  double earthDistance;  // AU, to Jupiter's centre
  PerSatellite<SatelliteInSky> satellites;
};

// The directions and the Sun's light at Jupiter at the time the light seen left it, for the geometry of
// one instant (the satellites' mutual events use them too).
struct JupiterFrame {
  double emittedTerrestrialTime;   // when the light of Jupiter's centre seen now left it
  Vector3 jupiterHeliocentric;     // AU, J2000 equator
  Vector3 jupiterVelocity;         // AU a day
  Vector3 earthHeliocentric;       // AU, at the instant of observation
  Vector3 toJupiter;               // unit vector from the Earth
  Vector3 pole;                    // Jupiter's north pole, unit (IAU 2015)
  Vector3 north, west;             // on the sky at Jupiter
  Vector3 toSun;                   // sunlight's direction as Jupiter sees it (aberration included), unit
  PerSatellite<State> satellites;  // jovicentric at the emission time
};

// The precise theory's geometry at Julian Days of UT, keeping the planets' series at a few nodes so that
// a search of successive instants evaluates them once a quarter of a day (cubic Hermite interpolation
// between nodes: within a metre for the Earth, far less for Jupiter).
class JupiterSkyModel {
 public:
  JupiterFrame frameAt(double julianDayUt);
  JupiterSky skyAt(double julianDayUt);

 private:
  struct Node {
    double terrestrialTime = 0.0;
    State jupiter, earth;
  };
  const Node& nodeAt(long index);
  State interpolate(double terrestrialTime, bool jupiter);

  std::array<Node, 4> nodes_{};
  std::array<long, 4> nodeIndex_{{-1, -1, -1, -1}};
};

}  // namespace jovian::astro::precise
