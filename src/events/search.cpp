#include "events/search.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace jovian::events {

namespace {

constexpr double j2000 = 2451545.0;
constexpr double millisecondsPerDay = 86400000.0;

// The least value of a grazing signal is found to a second before its two crossings are refined.
constexpr double grazeWidthDays = 1.0 / 86400.0;

// A passage below zero that begins and ends between the looks at t0, t1 and t2 (its values there all
// positive, the middle one the least and close enough to zero that the signal can reach it): the least
// value bracketed, and when it is below zero, the two crossings either side of it.
void addGraze(Signals& signals, std::size_t i, double t0, double t2, std::vector<Crossing>& crossings) {
  const auto value = [&](double t) { return signals.sampleOne(i, t); };
  const double least = minimumBetween(value, t0, t2, grazeWidthDays);
  if (!(value(least) < 0.0)) return;
  crossings.push_back({i, refinedInstant(t0, least, [&](double t) { return value(t) < 0.0; }), true});
  crossings.push_back({i, refinedInstant(least, t2, [&](double t) { return value(t) >= 0.0; }), false});
}

bool mayGraze(double older, double previous, double latest, double reach) {
  return older > 0.0 && previous > 0.0 && latest > 0.0 && previous < older && previous <= latest &&
         previous < reach;
}

}  // namespace

long long millisecondsOf(double julianDay) {
  return std::llround((julianDay - j2000) * millisecondsPerDay);
}

double julianDayOfMilliseconds(long long milliseconds) {
  return j2000 + static_cast<double>(milliseconds) / millisecondsPerDay;
}

void scanForCrossings(Signals& signals, const ScanGrid& grid, const WorthRefining& worthRefining,
                      const std::function<bool(std::span<const Crossing>)>& sink,
                      const std::function<void(double)>& progress) {
  const std::size_t count = signals.count();
  const auto steps = static_cast<long long>(std::ceil((grid.to - grid.from) / grid.stepDays));
  std::vector<double> before(count), after(count);
  std::vector<double> earlier(count);  // each signal at the look before `before`
  signals.sample(grid.from, before);
  double older = grid.from, previous = grid.from;
  std::vector<Crossing> pending;  // found, not yet handed on: something earlier may still be found
  // Hands on what was found before `until`; false when the sink wants no more.
  const auto handOn = [&](double until) {
    std::stable_sort(pending.begin(), pending.end(),
                     [](const Crossing& a, const Crossing& b) { return a.julianDay < b.julianDay; });
    const auto done =
        std::find_if(pending.begin(), pending.end(), [&](const Crossing& c) { return c.julianDay >= until; });
    if (done == pending.begin()) return true;
    const bool more =
        sink(std::span<const Crossing>(pending.data(), static_cast<std::size_t>(done - pending.begin())));
    pending.erase(pending.begin(), done);
    return more;
  };
  for (long long n = 1; n <= steps; ++n) {
    const double jd = std::min(grid.from + static_cast<double>(n) * grid.stepDays, grid.to);
    signals.sample(jd, after);
    for (std::size_t i = 0; i < count; ++i) {
      const bool was = before[i] < 0.0, is = after[i] < 0.0;
      if (was != is && (!worthRefining || worthRefining(i, before[i], after[i]))) {
        const double at =
            refinedInstant(previous, jd, [&](double t) { return (signals.sampleOne(i, t) < 0.0) == is; });
        pending.push_back({i, at, is});
      } else if (n >= 2 &&
                 mayGraze(earlier[i], before[i], after[i], signals.maxRatePerDay(i) * grid.stepDays)) {
        addGraze(signals, i, older, jd, pending);
      }
      earlier[i] = before[i];
    }
    // Nothing found from here on can come before the previous look.
    if (!handOn(previous)) return;
    std::swap(before, after);
    older = previous;
    previous = jd;
    if (progress && grid.progressEvery > 0 && n % grid.progressEvery == 0)
      progress(static_cast<double>(n) / static_cast<double>(steps));
  }
  handOn(std::numeric_limits<double>::infinity());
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
