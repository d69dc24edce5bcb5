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

// The bracket of a root is closed in by false position until it is narrower than this (a few
// milliseconds' worth of halving are left to decide the millisecond).
constexpr double closeEnoughDays = 2e-3 / 86400.0;
constexpr double stepInDays = 0.5 * closeEnoughDays;

// A passage below zero that begins and ends between two looks (its values there both positive, together
// less than the rate allows): the least value bracketed, and when it is below zero, the two crossings
// either side of it.
void addGraze(Signals& signals, std::size_t i, double t0, double t1, std::vector<Crossing>& crossings) {
  const auto value = [&](double t) { return signals.sampleOne(i, t); };
  const double least = minimumBetween(value, t0, t1, grazeWidthDays);
  const double atLeast = value(least);
  if (!(atLeast < 0.0)) return;
  crossings.push_back({i, refinedRoot(value, t0, value(t0), least, atLeast), true});
  crossings.push_back({i, refinedRoot(value, least, atLeast, t1, value(t1)), false});
}

// The look after the one at grid step `n` (values `values`): as many steps on as no signal can change
// sign in, at least one, and no further than the last.
long long nextLook(const Signals& signals, std::span<const double> values, const ScanGrid& grid, long long n,
                   long long steps) {
  double least = std::numeric_limits<double>::infinity();
  for (std::size_t i = 0; i < values.size() && least >= grid.stepDays; ++i)
    least = std::min(least, signals.leastDaysToCrossing(i, values[i]));
  const double skippable = std::floor(least / grid.stepDays);
  return skippable >= static_cast<double>(steps - n) ? steps
                                                     : n + std::max(1LL, static_cast<long long>(skippable));
}

}  // namespace

long long millisecondsOf(double julianDay) {
  return std::llround((julianDay - j2000) * millisecondsPerDay);
}

double julianDayOfMilliseconds(long long milliseconds) {
  return j2000 + static_cast<double>(milliseconds) / millisecondsPerDay;
}

double refinedRoot(const std::function<double(double)>& f, double before, double fBefore, double after,
                   double fAfter) {
  const bool entering = fAfter < 0.0;  // the condition found is the sign at `after`
  double a = before, fa = fBefore, b = after, fb = fAfter;
  int side = 0;  // which end was kept last: -1 a, +1 b
  for (int round = 0; round < 60 && b - a > closeEnoughDays; ++round) {
    double c = b - fb * (b - a) / (fb - fa);
    if (std::isnan(c)) c = 0.5 * (a + b);
    // A guess within a millisecond of an end (or on it, the root found to the Julian Day's last bit) is
    // moved a millisecond in: near the root false position creeps up on it from one side, and the step
    // over it closes the bracket from the other.
    c = std::clamp(c, a + stepInDays, b - stepInDays);
    const double fc = f(c);
    if ((fc < 0.0) == (fb < 0.0)) {
      b = c, fb = fc;
      if (side == -1) fa *= 0.5;  // a kept twice: halved, so that the next guess moves it
      side = -1;
    } else {
      a = c, fa = fc;
      if (side == +1) fb *= 0.5;
      side = +1;
    }
  }
  return refinedInstant(a, b, [&](double t) { return (f(t) < 0.0) == entering; });
}

void scanForCrossings(Signals& signals, const ScanGrid& grid, const WorthRefining& worthRefining,
                      const std::function<bool(std::span<const Crossing>)>& sink,
                      const std::function<void(double)>& progress) {
  const std::size_t count = signals.count();
  const auto steps = static_cast<long long>(std::ceil((grid.to - grid.from) / grid.stepDays));
  std::vector<double> before(count), after(count);
  std::vector<bool> smooth(count), continuous(count);
  for (std::size_t i = 0; i < count; ++i) {
    smooth[i] = std::isfinite(signals.maxRatePerDay(i));
    continuous[i] = signals.continuous(i);
  }
  signals.sample(grid.from, before);
  double previous = grid.from;
  std::vector<Crossing> pending;  // found, not yet handed on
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
  long long nextReport = grid.progressEvery;
  for (long long n = 0; n < steps;) {
    n = nextLook(signals, before, grid, n, steps);
    const double jd = std::min(grid.from + static_cast<double>(n) * grid.stepDays, grid.to);
    signals.sample(jd, after);
    for (std::size_t i = 0; i < count; ++i) {
      const bool was = before[i] < 0.0, is = after[i] < 0.0;
      const auto value = [&](double t) { return signals.sampleOne(i, t); };
      if (was != is && (!worthRefining || worthRefining(i, before[i], after[i]))) {
        const double at =
            continuous[i] ? refinedRoot(value, previous, before[i], jd, after[i])
                          : refinedInstant(previous, jd, [&](double t) { return (value(t) < 0.0) == is; });
        pending.push_back({i, at, is});
      } else if (smooth[i] && !was && !is &&
                 before[i] + after[i] < signals.maxRatePerDay(i) * (jd - previous)) {
        addGraze(signals, i, previous, jd, pending);
      }
    }
    // Nothing found from here on can come before this look.
    if (!handOn(jd)) return;
    std::swap(before, after);
    previous = jd;
    if (progress && grid.progressEvery > 0 && n >= nextReport) {
      progress(static_cast<double>(n) / static_cast<double>(steps));
      while (nextReport <= n) nextReport += grid.progressEvery;
    }
  }
  handOn(std::numeric_limits<double>::infinity());
}

double minimumBetween(const std::function<double(double)>& f, double low, double high, double width) {
  constexpr double ratio = 0.6180339887498949;  // the golden section, (sqrt 5 - 1) / 2
  // Each step keeps one of the two inner points as an inner point of the narrower bracket: one new look.
  double a = high - ratio * (high - low), b = low + ratio * (high - low);
  double atA = f(a), atB = f(b);
  while (high - low > width) {
    if (atA < atB) {
      high = b, b = a, atB = atA;
      a = high - ratio * (high - low);
      atA = f(a);
    } else {
      low = a, a = b, atA = atB;
      b = low + ratio * (high - low);
      atB = f(b);
    }
  }
  return 0.5 * (low + high);
}

}  // namespace jovian::events
