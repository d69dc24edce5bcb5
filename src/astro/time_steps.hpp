#pragma once

#include <cstdint>
#include <optional>

namespace jovian::astro {

// How far past the last instant of a run a step may land through rounding and still count: far below any
// sensible step (1e-9 day is under a tenth of a millisecond) and far above the rounding of a sum of Julian
// Days (about 1e-10 day). The window's step loop and the almanac's tables share this one rule.
inline constexpr double lastInstantToleranceDays = 1e-9;

// Is `instant` past `last`, beyond the rounding tolerance?
constexpr bool isPastLast(double instant, double last) {
  return instant - last > lastInstantToleranceDays;
}

// How many of the instants first + n * step (n = 0, 1, 2, ...) do not pass `last`: 0 when first itself is
// past it. `step` must be positive. Empty when there would be more than `limit`, or the count cannot be
// told (a step so small against the range that no count fits); decided before any conversion to an integer.
std::optional<std::int64_t> instantsThrough(double first, double last, double step, std::int64_t limit);

}  // namespace jovian::astro
