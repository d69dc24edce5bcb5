// The planets' series at their fits' nodes over 1900-2100, as the program's build wrote them.

#include <cmath>

#include "ephemeris/planet_fits.hpp"

namespace jovian::ephemeris {

namespace {
#include "planet_nodes.inc"

// The nodes of the segment beginning at `start`, from a table of segments `first` on, if it holds them.
template <std::size_t segments, std::size_t nodes>
bool fromTable(const State (&table)[segments][nodes], long first, double days, double start,
               std::span<std::array<State, 1>> out) {
  const long index = std::lround(start / days) - first;
  if (index < 0 || index >= static_cast<long>(segments) || out.size() != nodes) return false;
  for (std::size_t j = 0; j < nodes; ++j) out[j][0] = table[index][j];
  return true;
}

}  // namespace

bool tabulatedEarthAtNodes(double start, std::span<std::array<State, 1>> out) {
  return fromTable(earthNodes, firstEarthSegment, earthFitDays, start, out);
}

bool tabulatedJupiterAtNodes(double start, std::span<std::array<State, 1>> out) {
  return fromTable(jupiterNodes, firstJupiterSegment, jupiterFitDays, start, out);
}

}  // namespace jovian::ephemeris
