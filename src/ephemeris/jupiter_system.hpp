#pragma once

#include "core/satellite_number.hpp"
#include "ephemeris/satellite_cache.hpp"
#include "ephemeris/satellite_theory.hpp"
#include "ephemeris/sight_cache.hpp"
#include "ephemeris/vector3.hpp"

namespace jovian::ephemeris {

// Jupiter and its satellites as the light seen at one instant left them: the planet's place and motion,
// its pole and the sky's directions at it, the satellites' states at that time. Vectors of the J2000 equator,
// AU and AU a day.
struct JupiterFrame {
  double emittedTerrestrialTime;  // when the light of Jupiter's centre seen now left it
  Vector3 jupiterHeliocentric;    // at the emission time
  Vector3 jupiterVelocity;
  Vector3 earthHeliocentric;  // at the instant of observation
  Vector3 earthVelocity;
  Vector3 toJupiter;               // unit vector from the Earth
  Vector3 pole;                    // Jupiter's north pole, unit (IAU 2015)
  Vector3 north, west;             // on the sky at Jupiter
  PerSatellite<State> satellites;  // jovicentric at the emission time
};

// The precise theory at Julian Days of UT: the satellites by one of their theories (L1.2 fitted to JPL's
// ephemeris by default), VSOP87 Jupiter, ERFA's Earth, the observed Delta T, Jupiter's light time; keeps the
// planets' and the satellites' series between calls (see SightCache and SatelliteCache).
class JupiterSystem {
 public:
  explicit JupiterSystem(SatelliteTheory satellites = SatelliteTheory::fittedToJpl)
      : satellites_(satellites) {}

  JupiterFrame frameAt(double julianDayUt);
  // The same with satellite k's state alone (the others' left zero), for a search refining one of its
  // contacts.
  JupiterFrame frameWithSatellite(double julianDayUt, int k);
  // The planet alone (every satellite's state left zero), for what turns with it.
  JupiterFrame planetFrameAt(double julianDayUt);
  // The planet with the states of the satellites `which` names (the others' left zero), for a search
  // that looks at each satellite at its own pace. The states are those frameAt gives, to the bit.
  JupiterFrame frameWithSatellites(double julianDayUt, const PerSatellite<bool>& which);

 private:
  JupiterFrame frameOf(double julianDayUt, int only);  // only: a satellite, 0 for all, -1 for none

  SightCache sight_;
  SatelliteCache satellites_;
};

}  // namespace jovian::ephemeris
