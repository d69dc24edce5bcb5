#pragma once

#include <array>

#include "ephemeris/vector3.hpp"

namespace jovian::ephemeris {

// Heliocentric states in the J2000 equatorial frame (AU, AU a day) at a Terrestrial Time (Julian Day; TDB
// taken as TT).

// Jupiter: VSOP87B of Bretagnon and Francou, truncated to amplitudes of 2e-7 and more (within 0.6" of the
// full series over 1900-2100), turned from the J2000 ecliptic to the equator; the velocity by the series'
// central difference over an hour.
State jupiterHeliocentric(double terrestrialTime);

// The Earth: ERFA's eraEpv00 (the IAU SOFA series), heliocentric.
State earthHeliocentric(double terrestrialTime);

// The ecliptic's north pole (dynamical ecliptic of J2000) in the J2000 equatorial frame.
Vector3 eclipticPole();

// The two planets' series kept at nodes a quarter of a day apart, so that a search of successive
// instants evaluates them once a node: between nodes, cubic Hermite interpolation of the positions and
// velocities (within a metre for the Earth, far less for Jupiter).
class PlanetCache {
 public:
  State jupiterAt(double terrestrialTime) { return interpolate(terrestrialTime, true); }
  State earthAt(double terrestrialTime) { return interpolate(terrestrialTime, false); }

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

}  // namespace jovian::ephemeris
