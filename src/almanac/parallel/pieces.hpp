#pragma once

#include <cstddef>

namespace jovian::almanac {

// A long run is cut into pieces worked out on every processor and written in order: tables by rows,
// event lists and highlights by stretches of days. A piece is long enough that starting one (its caches
// filled) costs little, and short enough that the pieces waiting to be written (one more than threads)
// take a few megabytes at most (a piece of json rows is some 160 KB).
inline constexpr long long rowsPerPiece = 128;
inline constexpr double daysPerPiece = 60.0;

inline std::size_t windowFor(unsigned threads) {
  return static_cast<std::size_t>(threads) + 1;
}

// Event lists by stretches of 20 days, of which more wait to be written: a stretch's events take some tens
// of kB, and one in a season of mutual events takes several times as long as one outside it, so that
// the processors go on past it. Shorter stretches share a season's work out more finely (twenty years
// with their mutual events, on 15 cores, 70 ms in stretches of 20 days, 76 ms in stretches of 30) but
// each costs its caches' first segments again (the plain twenty years slower from 15 days down).
inline constexpr double daysPerEventPiece = 20.0;
inline std::size_t eventWindowFor(unsigned threads) {
  return 8 * static_cast<std::size_t>(threads) + 1;
}

}  // namespace jovian::almanac
