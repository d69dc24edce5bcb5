#include "astro/time_steps.hpp"

#include <cmath>

namespace jovian::astro {

std::optional<std::int64_t> instantsThrough(double first, double last, double step, std::int64_t limit) {
  if (isPastLast(first, last)) return 0;
  const double estimate = std::floor((last - first) / step);
  // Checked as a double, so that a huge or infinite estimate never reaches the integer conversion.
  if (!(estimate < static_cast<double>(limit))) return std::nullopt;
  auto n = static_cast<std::int64_t>(estimate);
  const auto at = [&](std::int64_t i) { return first + static_cast<double>(i) * step; };
  // The estimate may be one off either way where an instant lands on `last` up to rounding. A step too
  // small to move a Julian Day at all leaves the instants where they are: no count can be told then.
  for (int tries = 0; n > 0 && isPastLast(at(n), last); ++tries) {
    if (tries == 3) return std::nullopt;
    --n;
  }
  for (int tries = 0; !isPastLast(at(n + 1), last); ++tries) {
    if (tries == 3) return std::nullopt;
    ++n;
  }
  if (n + 1 > limit) return std::nullopt;
  return n + 1;
}

}  // namespace jovian::astro
