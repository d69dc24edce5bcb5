#pragma once

#include <array>
#include <span>

#include "ephemeris/chebyshev_cache.hpp"
#include "ephemeris/vector3.hpp"

namespace jovian::ephemeris {

// The planets' fits that the sights of a search are made from (see SightCache): Chebyshev polynomials
// fitted to the series' positions and velocities, the Earth's (eraEpv00) over 32-day segments at 14
// nodes, Jupiter's (VSOP87) over 64 days at 5, each segment aligned on whole multiples of its length
// from Julian Day 0. Each node's instant is an offset from its segment's start kept apart from it.
inline constexpr double earthFitDays = 32.0, jupiterFitDays = 64.0;
using EarthFit = ChebyshevCache<28, 1, true, 4>;
using JupiterFit = ChebyshevCache<10, 1, true, 2>;

// The series at the nodes of the segment that begins at `start`.
void earthAtNodes(double start, std::span<std::array<State, 1>> out);
void jupiterAtNodes(double start, std::span<std::array<State, 1>> out);

// The same from the table of them written when the program was built (tables/planet_nodes_writer.cpp)
// over 1900-2100, to the bit: a segment then costs no call of a series. False, and `out` untouched,
// for a segment the table does not hold.
bool tabulatedEarthAtNodes(double start, std::span<std::array<State, 1>> out);
bool tabulatedJupiterAtNodes(double start, std::span<std::array<State, 1>> out);

}  // namespace jovian::ephemeris
