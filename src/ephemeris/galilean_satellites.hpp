#pragma once

#include <complex>
#include <optional>
#include <span>
#include <vector>

#include "core/satellite_number.hpp"
#include "ephemeris/jpl_correction.hpp"
#include "ephemeris/satellite_theory.hpp"
#include "ephemeris/vector3.hpp"

namespace jovian::ephemeris {

// Satellite k's jovicentric position (AU) and velocity (AU a day) at a Terrestrial Time (Julian Day), in the
// J2000 equatorial frame, by either theory. L1.2 is the theory of Lainey, Duriez and Vienne (2006), its
// series as Astronomy Engine truncates them (relative error 3.5e-7 at most), the elements turned into a
// state by solving Kepler's equation in its equinoctial form; the velocity is the rate of that position,
// the elements' own rates included. The default theory adds to it the correction fitted to JPL's ephemeris
// over 1900-2100 (correctedToJpl). Valid for some centuries around 2000; fitted from 1900 to 2100.
State galileanSatellite(double terrestrialTime, int k, SatelliteTheory theory = SatelliteTheory::fittedToJpl);

// The four at once.
PerSatellite<State> galileanSatellites(double terrestrialTime,
                                       SatelliteTheory theory = SatelliteTheory::fittedToJpl);

// Satellite k's states by one theory at the nodes of a cache's segments, start + offsets[j] for offsets
// fixed when it is made: each term's sine and cosine at the first node, then turned to the others by
// turns worked out once, so that a segment costs one sine of each term instead of one for each term and
// node. Within a millimetre of galileanSatellite.
class SatelliteAtNodes {
 public:
  SatelliteAtNodes(int k, SatelliteTheory theory, std::span<const double> offsetsDays);
  void statesAt(double start, std::span<State> out) const;

 private:
  int k_;
  std::vector<double> offsets_;
  std::vector<std::complex<double>> turns_;  // term by term (L1.2's a, l, z, zeta), node by node
  std::optional<JplCorrectionAtNodes> correction_;
};

}  // namespace jovian::ephemeris
