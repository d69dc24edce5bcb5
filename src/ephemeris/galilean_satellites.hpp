#pragma once

#include "core/satellite_number.hpp"
#include "ephemeris/vector3.hpp"

namespace jovian::ephemeris {

// The jovicentric positions (AU) and velocities (AU a day) of the four Galilean satellites at a Terrestrial
// Time (Julian Day), in the J2000 equatorial frame: the L1.2 theory of Lainey, Duriez and Vienne (2006),
// its series as Astronomy Engine truncates them (relative error 3.5e-7 at most), the elements turned into a
// state by solving Kepler's equation in its equinoctial form; the velocity is the rate of that position,
// the elements' own rates included. Valid for some centuries around 2000.
PerSatellite<State> galileanSatellites(double terrestrialTime);

}  // namespace jovian::ephemeris
