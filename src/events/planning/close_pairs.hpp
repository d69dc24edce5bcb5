#pragma once

#include <array>
#include <vector>

#include "ephemeris/jupiter_system.hpp"

namespace jovian::events {

// The six pairs of satellites, each with the lower number first.
struct SatellitePair {
  int first, second;
};
inline constexpr std::array<SatellitePair, 6> satellitePairs{
    {{1, 2}, {1, 3}, {1, 4}, {2, 3}, {2, 4}, {3, 4}}};

// The angle between two satellites' centres as the Earth sees them on the precise theory (each where its
// own light seen now left it), arcseconds.
double pairSeparationArcsec(const ephemeris::JupiterFrame& frame, int first, int second);

// A pair coming within a distance of each other (entering) or parting beyond it.
struct CloseCrossing {
  std::size_t pair;  // in satellitePairs
  double julianDay;
  bool entering;
};

// Every instant between `from` and `to` (Julian Days, UT) at which a pair of satellites comes within
// `arcsec` of each other or parts beyond it, to the millisecond, in time order: the one search over the
// six separations, a close passage between two looks found by its least separation.
std::vector<CloseCrossing> findCloseCrossings(double from, double to, double arcsec,
                                              ephemeris::SatelliteTheory satellites);

}  // namespace jovian::events
