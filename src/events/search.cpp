#include "events/search.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace jovian::events {

void scanForCrossings(Signals& signals, const ScanGrid& grid, const WorthRefining& worthRefining,
                      const std::function<void(std::span<const Crossing>)>& sink,
                      const std::function<void(double)>& progress) {
  const std::size_t count = signals.count();
  const auto steps = static_cast<long long>(std::ceil((grid.to - grid.from) / grid.stepDays));
  std::vector<double> before(count), after(count);
  signals.sample(grid.from, before);
  double previous = grid.from;
  std::vector<Crossing> crossings;  // those between two looks: every later one lies after the later look
  for (long long n = 1; n <= steps; ++n) {
    const double jd = std::min(grid.from + static_cast<double>(n) * grid.stepDays, grid.to);
    signals.sample(jd, after);
    for (std::size_t i = 0; i < count; ++i) {
      const bool was = before[i] < 0.0, is = after[i] < 0.0;
      if (was == is || (worthRefining && !worthRefining(i, before[i], after[i]))) continue;
      const double at = bisect(previous, jd, [&](double t) { return (signals.sampleOne(i, t) < 0.0) == is; });
      crossings.push_back({i, at, is});
    }
    if (!crossings.empty()) {
      std::stable_sort(crossings.begin(), crossings.end(),
                       [](const Crossing& a, const Crossing& b) { return a.julianDay < b.julianDay; });
      sink(crossings);
      crossings.clear();
    }
    std::swap(before, after);
    previous = jd;
    if (progress && grid.progressEvery > 0 && n % grid.progressEvery == 0)
      progress(static_cast<double>(n) / static_cast<double>(steps));
  }
}

double minimumBetween(const std::function<double(double)>& f, double low, double high, double width) {
  constexpr double ratio = 0.6180339887498949;  // the golden section, (sqrt 5 - 1) / 2
  while (high - low > width) {
    const double a = high - ratio * (high - low), b = low + ratio * (high - low);
    const bool lowerAtA = f(a) < f(b);
    (lowerAtA ? high : low) = lowerAtA ? b : a;
  }
  return 0.5 * (low + high);
}

}  // namespace jovian::events
