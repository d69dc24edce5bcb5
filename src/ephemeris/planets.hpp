#pragma once

#include "ephemeris/vector3.hpp"

namespace jovian::ephemeris {

// Heliocentric states in the J2000 equatorial frame (AU, AU a day) at a Terrestrial Time (Julian Day; TDB
// taken as TT), or at the sum of two parts of one (a day and an offset from it), as ERFA takes its instants,
// so that an instant keeps the digits a Julian Day in one double would round away (some 20 microseconds,
// in which the Earth moves 0.6 m).

// Jupiter: VSOP87B of Bretagnon and Francou, truncated to amplitudes of 1e-8 and more (1,933 terms, within
// 0.054" of the full series over 1900-2100; truncated at 2e-7, its 0.54" moved the shadows of Callisto's
// grazing passages by a kilometre and their contacts by a second), turned from the J2000 ecliptic to the
// equator; the velocity from the series' own rates, summed with the values.
State jupiterHeliocentric(double terrestrialTime, double offset = 0.0);

// The Earth: ERFA's eraEpv00 (the IAU SOFA series), heliocentric.
State earthHeliocentric(double terrestrialTime, double offset = 0.0);

// The ecliptic's north pole (dynamical ecliptic of J2000) in the J2000 equatorial frame.
Vector3 eclipticPole();

}  // namespace jovian::ephemeris
