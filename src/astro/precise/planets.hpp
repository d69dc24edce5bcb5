#pragma once

#include "astro/precise/vector3.hpp"

namespace jovian::astro::precise {

// Heliocentric states in the J2000 equatorial frame (AU, AU a day) at a Terrestrial Time (Julian Day; TDB
// taken as TT).

// Jupiter: VSOP87B of Bretagnon and Francou, truncated to amplitudes of 2e-7 and more (within 0.6" of the
// full series over 1900-2100), turned from the J2000 ecliptic to the equator; the velocity by the series'
// central difference over an hour.
State jupiterHeliocentric(double terrestrialTime);

// The Earth: ERFA's eraEpv00 (the IAU SOFA series), heliocentric.
State earthHeliocentric(double terrestrialTime);

}  // namespace jovian::astro::precise
