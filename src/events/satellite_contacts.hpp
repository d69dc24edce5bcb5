#pragma once

#include "core/satellite_number.hpp"
#include "ephemeris/jupiter_system.hpp"

namespace jovian::events {

// One satellite as the Earth sees it on the precise theory, in equatorial radii of Jupiter: x toward the
// sky's west along the projected equator, y toward Jupiter's projected north, z toward the Earth; radius
// its distance from Jupiter's centre; orbitalAngle (degrees, [0, 360)) its angle from the direction of the
// Earth seen from Jupiter, in the direction of its motion (0 inferior conjunction, 90 western elongation).
// Each phenomenon's signed distance to its boundary (equatorial radii; negative while it happens), for
// the satellite's centre:
//   transit, occultation  inside the apparent outline of the oblate disk, in front / behind;
//   shadow                the line from the Sun through the satellite (as it was when it cast the shadow)
//                         meets the planet on the hemisphere that faces the Earth;
//   eclipse               inside the geometric shadow of the oblate planet cast by the Sun's centre.
// shadowX is the x of the satellite's shadow: the satellite carried along the sunlight to Jupiter's centre.
struct SatelliteContacts {
  double x, y, z, radius, orbitalAngle;
  double transit, occultation, shadow, eclipse;
  double shadowX;
  bool operator==(const SatelliteContacts&) const = default;
};

PerSatellite<SatelliteContacts> satelliteContactsOf(const ephemeris::JupiterFrame& frame);

}  // namespace jovian::events
