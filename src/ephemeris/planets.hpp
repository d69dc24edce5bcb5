#pragma once

#include <array>

#include "ephemeris/vector3.hpp"

namespace jovian::ephemeris {

// Heliocentric states in the J2000 equatorial frame (AU, AU a day) at a Terrestrial Time (Julian Day; TDB
// taken as TT).

// Jupiter: VSOP87B of Bretagnon and Francou, truncated to amplitudes of 2e-7 and more (within 0.6" of the
// full series over 1900-2100), turned from the J2000 ecliptic to the equator; the velocity from the
// series' own rates, summed with the values.
State jupiterHeliocentric(double terrestrialTime);

// The Earth: ERFA's eraEpv00 (the IAU SOFA series), heliocentric.
State earthHeliocentric(double terrestrialTime);

// The ecliptic's north pole (dynamical ecliptic of J2000) in the J2000 equatorial frame.
Vector3 eclipticPole();

// The two planets' series kept at nodes half a day apart, so that a search of successive instants
// evaluates them once a node (ERFA's Earth alone costs some 28 microseconds): between nodes, cubic
// Hermite interpolation of the positions and velocities, within 7 m for the Earth (its monthly swing
// about the Earth-Moon barycentre; 0.000002" seen from Jupiter) and 0.3 m for Jupiter. Jupiter's pole too
// (see jupiterPoleAt), between nodes along the chord (within 1e-12 radians: it turns by thousandths of a
// degree over years).
class PlanetCache {
 public:
  State jupiterAt(double terrestrialTime) { return interpolate(terrestrialTime, true); }
  State earthAt(double terrestrialTime) { return interpolate(terrestrialTime, false); }
  Vector3 jupiterPoleAt(double terrestrialTime);

 private:
  struct Node {
    double terrestrialTime = 0.0;
    State jupiter, earth;
    Vector3 pole;
  };
  const Node& nodeAt(long index);
  State interpolate(double terrestrialTime, bool jupiter);

  std::array<Node, 4> nodes_{};
  std::array<long, 4> nodeIndex_{{-1, -1, -1, -1}};
};

}  // namespace jovian::ephemeris
