#include "events/search/search.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

namespace jovian::events {

namespace {

using ephemeris::j2000;

// The golden section, (sqrt 5 - 1) / 2, and 1 less it.
constexpr double goldenSection = 0.6180339887498949;
constexpr double goldenPart = 1.0 - goldenSection;

// A grazing signal's dip is looked for until its bracket is a second wide.
constexpr double grazeWidthDays = 1.0 / 86400.0;

// A root's estimate has settled when it moves less than this between looks; the looks that close its
// bracket then lie at least this far either side of it (a few Julian Days' last bits: the signals are
// smooth far below that). Past the last round the millisecond is decided by halving.
constexpr double settledDays = 2e-3 / 86400.0;
constexpr double settledMarginDays = 1e-4 / 86400.0;
constexpr int maxRootRounds = 40;

// Where a signal (positive at t0 and t1, changing no faster than `rate`) dips below zero between them,
// if it does: the least value bracketed by golden sections (one new look each), stopped as soon as a
// look is below zero, or as soon as the rate keeps every part of the bracket above it (the values at a
// part's ends, together, more than the rate allows over it). The look below zero, or none.
std::optional<std::pair<double, double>> dipBetween(const std::function<double(double)>& f, double t0,
                                                    double v0, double t1, double v1, double rate) {
  const auto clear = [&](double from, double atFrom, double to, double atTo) {
    return atFrom + atTo > rate * (to - from);
  };
  double low = t0, atLow = v0, high = t1, atHigh = v1;
  double a = high - goldenSection * (high - low), b = low + goldenSection * (high - low);
  double atA = f(a), atB = f(b);
  while (high - low > grazeWidthDays) {
    if (atA < 0.0) return std::pair{a, atA};
    if (atB < 0.0) return std::pair{b, atB};
    if (clear(low, atLow, a, atA) && clear(a, atA, b, atB) && clear(b, atB, high, atHigh)) break;
    if (atA < atB) {
      high = b, atHigh = atB, b = a, atB = atA;
      a = high - goldenSection * (high - low);
      atA = f(a);
    } else {
      low = a, atLow = atA, a = b, atA = atB;
      b = low + goldenSection * (high - low);
      atB = f(b);
    }
  }
  return std::nullopt;
}

// A passage below zero that begins and ends between two looks (its values there both positive, together
// less than the rate allows): the two crossings either side of where it dips.
void addGraze(Signals& signals, std::size_t i, double t0, double v0, double t1, double v1,
              std::vector<Crossing>& crossings) {
  const auto value = [&](double t) { return signals.sampleOne(i, t); };
  const auto dip = dipBetween(value, t0, v0, t1, v1, signals.maxRatePerDay(i));
  if (!dip) return;
  const auto [at, atDip] = *dip;
  crossings.push_back({i, refinedRoot(value, t0, v0, at, atDip), true});
  crossings.push_back({i, refinedRoot(value, at, atDip, t1, v1), false});
}

// The look at a group after the one at grid step `n`, given the least time in which each of its signals
// can change sign: as many steps on as none of them can change sign in, at least the group's own step, and
// no further than the last.
long long nextLook(std::span<const std::size_t> members, std::span<const double> leastDays,
                   const ScanGrid& grid, long long n, long long steps, long long leastSteps) {
  double least = std::numeric_limits<double>::infinity();
  for (const std::size_t i : members) least = std::min(least, leastDays[i]);
  const double skippable = std::floor(least / grid.stepDays);
  if (skippable >= static_cast<double>(steps - n)) return steps;
  return std::min(steps, n + std::max(leastSteps, static_cast<long long>(skippable)));
}

}  // namespace

long long millisecondsOf(double julianDay) {
  return std::llround((julianDay - j2000) * millisecondsPerDay);
}

double julianDayOfMilliseconds(long long milliseconds) {
  return j2000 + static_cast<double>(milliseconds) / millisecondsPerDay;
}

namespace {

// Where a smooth signal through three looks is zero: the inverse quadratic through them (the time as
// a quadratic of the value), taken from the first look so that the sums keep the Julian Day's digits.
double inverseQuadraticRoot(double t0, double f0, double t1, double f1, double t2, double f2) {
  return t0 + (t1 - t0) * f0 * f2 / ((f1 - f0) * (f1 - f2)) + (t2 - t0) * f0 * f1 / ((f2 - f0) * (f2 - f1));
}

}  // namespace

namespace {

// A smooth signal's root between two looks of opposite signs, closed in by looks between them.
class RootBracket {
 public:
  RootBracket(const std::function<double(double)>& f, double before, double fBefore, double after,
              double fAfter)
      : f_(f), entering_(fAfter < 0.0), a(before), fa(fBefore), b(after), fb(fAfter) {}
  // The estimate: the inverse quadratic through the bracket and the end a look last replaced, where that
  // falls inside; false position otherwise; within the bracket.
  double estimate() const {
    double x = b - fb * (b - a) / (fb - fa);
    if (std::isfinite(dropped_) && fDropped_ != fa && fDropped_ != fb) {
      const double q = inverseQuadraticRoot(a, fa, b, fb, dropped_, fDropped_);
      if (q > a && q < b) x = q;
    }
    return std::isnan(x) ? 0.5 * (a + b) : std::clamp(x, a, b);
  }
  void look(double t) {
    const double ft = f_(t);
    double& end = holds(ft) ? b : a;
    double& fEnd = holds(ft) ? fb : fa;
    dropped_ = end, fDropped_ = fEnd;
    end = t, fEnd = ft;
  }
  // Whether the condition found (the sign at `after`) holds at a value.
  bool holds(double value) const { return (value < 0.0) == entering_; }

 private:
  const std::function<double(double)>& f_;
  bool entering_;
  double dropped_ = std::numeric_limits<double>::quiet_NaN(), fDropped_ = 0.0;  // the end a look replaced

 public:
  double a, fa, b, fb;  // the bracket: the condition holds at b, not at a
};

}  // namespace

double refinedRoot(const std::function<double(double)>& f, double before, double fBefore, double after,
                   double fAfter) {
  RootBracket r(f, before, fBefore, after, fAfter);
  double guess = std::numeric_limits<double>::quiet_NaN();       // the last estimate of the root
  double step = std::numeric_limits<double>::infinity();         // how far the estimate moved last
  double widthBefore = std::numeric_limits<double>::infinity();  // the bracket two looks ago
  for (int round = 0; round < maxRootRounds && millisecondsOf(r.a) != millisecondsOf(r.b); ++round) {
    const double width = r.b - r.a;
    double x = r.estimate();
    const double moved = std::fabs(x - guess);
    // Once the estimate settles (each move about the square of the one before), the root lies within a
    // few of its last moves: a look just either side of it, where an end is not yet in its millisecond,
    // closes the bracket there.
    if (moved < settledDays) {
      const double margin = std::max(settledMarginDays, 4.0 * moved * std::min(1.0, moved / step));
      const long long millisecond = millisecondsOf(x);
      const bool below = millisecondsOf(r.a) != millisecond && x - margin > r.a;
      const bool above = millisecondsOf(r.b) != millisecond && x + margin < r.b;
      if (!below && !above) break;  // the root at a millisecond's edge, within the margin: halving decides
      if (below) r.look(x - margin);
      if (above && x + margin < r.b) r.look(x + margin);
    } else {
      // On an end, or where two looks did not halve the bracket: halved.
      if (x == r.a || x == r.b || (round % 2 == 0 && width > 0.5 * widthBefore)) x = 0.5 * (r.a + r.b);
      r.look(x);
    }
    if (round % 2 == 0) widthBefore = width;
    guess = x;
    step = moved;
  }
  return refinedInstant(r.a, r.b, [&](double t) { return r.holds(f(t)); });
}

double rootWithin(const std::function<double(double)>& f, double before, double fBefore, double after,
                  double fAfter, double width, double firstLook) {
  RootBracket r(f, before, fBefore, after, fAfter);
  double guess = std::numeric_limits<double>::quiet_NaN();
  double moved = std::numeric_limits<double>::infinity();  // how far the estimate moved the look before
  for (int round = 0; round < maxRootRounds && r.b - r.a > width; ++round) {
    double x = round == 0 && firstLook > r.a && firstLook < r.b ? firstLook : r.estimate();
    const double move = std::fabs(x - guess);
    if (move < width) return x;
    // On an end, or where the estimate does not settle (it moved more than half as far as the look
    // before): halved, so that a slow approach from one side still ends.
    if (x == r.a || x == r.b || move > 0.5 * moved) x = 0.5 * (r.a + r.b);
    r.look(x);
    moved = std::fabs(x - guess);
    guess = x;
  }
  return 0.5 * (r.a + r.b);
}

namespace {

// What a signal did between two looks, `before` at `previous` and `after` at `jd`: a change of sign worth
// refining, or a passage below zero between them, added to `found`; none before `safeUntil`, up to which
// the look at `previous` showed that it could not change sign.
void crossingsBetween(Signals& signals, std::size_t i, double previous, double before, double jd,
                      double after, double safeUntil, const WorthRefining& worthRefining,
                      std::vector<Crossing>& found) {
  const bool was = before < 0.0, is = after < 0.0;
  const auto value = [&](double t) { return signals.sampleOne(i, t); };
  if (was != is && (!worthRefining || worthRefining(i, before, after))) {
    const double at = signals.continuous(i)
                          ? refinedRoot(value, previous, before, jd, after)
                          : refinedInstant(previous, jd, [&](double t) { return (value(t) < 0.0) == is; });
    found.push_back({i, at, is});
  } else if (const double rate = signals.maxRatePerDay(i); std::isfinite(rate) && !was && !is &&
                                                           jd > safeUntil &&
                                                           before + after < rate * (jd - previous)) {
    addGraze(signals, i, previous, before, jd, after, found);
  }
}

// The order crossings are handed on in: time, then (at equal instants) the signals' order.
bool handedOnBefore(const Crossing& a, const Crossing& b) {
  return a.julianDay != b.julianDay ? a.julianDay < b.julianDay : a.signal < b.signal;
}

// Puts the crossings found since `from` (a few at one look) in their places among those before it,
// which are in order already.
void keepInOrder(std::vector<Crossing>& pending, std::size_t from) {
  const auto found = pending.begin() + static_cast<std::ptrdiff_t>(from);
  if (found == pending.end()) return;
  std::sort(found, pending.end(), handedOnBefore);
  std::inplace_merge(pending.begin(), found, pending.end(), handedOnBefore);
}

// Hands on what was found before `until` (`pending` in order); false when the sink wants no more.
bool handOn(std::vector<Crossing>& pending, double until,
            const std::function<bool(std::span<const Crossing>)>& sink) {
  if (pending.empty() || pending.front().julianDay >= until) return true;
  const auto done = std::partition_point(pending.begin(), pending.end(),
                                         [&](const Crossing& c) { return c.julianDay < until; });
  const bool more =
      sink(std::span<const Crossing>(pending.data(), static_cast<std::size_t>(done - pending.begin())));
  pending.erase(pending.begin(), done);
  return more;
}

}  // namespace

void scanForCrossings(Signals& signals, const ScanGrid& grid, const WorthRefining& worthRefining,
                      const std::function<bool(std::span<const Crossing>)>& sink,
                      const std::function<void(double)>& progress) {
  const std::size_t count = signals.count(), groups = signals.groupCount();
  const auto steps = static_cast<long long>(std::ceil((grid.to - grid.from) / grid.stepDays));
  const auto instantOf = [&](long long n) {
    return std::min(grid.from + static_cast<double>(n) * grid.stepDays, grid.to);
  };
  std::vector<double> last(count), now(count);  // each signal at its group's last look, and at this one
  std::vector<std::vector<std::size_t>> members(groups);
  for (std::size_t i = 0; i < count; ++i) members[signals.groupOf(i)].push_back(i);
  std::vector<std::size_t> due(groups);
  for (std::size_t g = 0; g < groups; ++g) due[g] = g;
  signals.sampleGroups(due, grid.from, last);
  std::vector<long long> lookedAt(groups, 0), nextAt(groups);
  // Each signal's least time to a change of sign from its group's last look, and the instant that gives.
  std::vector<double> leastDays(count), safeUntil(count);
  const auto nextLookAt = [&](std::size_t g, long long n) {
    for (const std::size_t i : members[g]) {
      leastDays[i] = signals.leastDaysToCrossing(i, last[i]);
      safeUntil[i] = instantOf(n) + leastDays[i];
    }
    return n == steps ? steps + 1
                      : nextLook(members[g], leastDays, grid, n, steps, signals.stepsBetweenLooks(g));
  };
  for (std::size_t g = 0; g < groups; ++g) nextAt[g] = nextLookAt(g, 0);
  std::vector<Crossing> pending;  // found, not yet handed on
  long long nextReport = grid.progressEvery;
  for (long long n = 0; n < steps;) {
    n = *std::min_element(nextAt.begin(), nextAt.end());
    due.clear();
    for (std::size_t g = 0; g < groups; ++g) {
      if (nextAt[g] == n) due.push_back(g);
    }
    const double jd = instantOf(n);
    signals.sampleGroups(due, jd, now);
    const std::size_t before = pending.size();
    for (const std::size_t g : due) {
      for (const std::size_t i : members[g]) {
        crossingsBetween(signals, i, instantOf(lookedAt[g]), last[i], jd, now[i], safeUntil[i], worthRefining,
                         pending);
        last[i] = now[i];
      }
      lookedAt[g] = n;
      nextAt[g] = nextLookAt(g, n);
    }
    keepInOrder(pending, before);
    // Nothing found from here on can come before the last look at every group.
    if (!handOn(pending, instantOf(*std::min_element(lookedAt.begin(), lookedAt.end())), sink)) return;
    if (progress && grid.progressEvery > 0 && n >= nextReport) {
      progress(static_cast<double>(n) / static_cast<double>(steps));
      while (nextReport <= n) nextReport += grid.progressEvery;
    }
  }
  handOn(pending, std::numeric_limits<double>::infinity(), sink);
}

double minimumBetween(const std::function<double(double)>& f, double low, double high, double width) {
  // Each step keeps one of the two inner points as an inner point of the narrower bracket: one new look.
  double a = high - goldenSection * (high - low), b = low + goldenSection * (high - low);
  double atA = f(a), atB = f(b);
  while (high - low > width) {
    if (atA < atB) {
      high = b, b = a, atB = atA;
      a = high - goldenSection * (high - low);
      atA = f(a);
    } else {
      low = a, a = b, atA = atB;
      b = low + goldenSection * (high - low);
      atB = f(b);
    }
  }
  return 0.5 * (low + high);
}

namespace {

// Three looks about a least: the best in the middle, one higher on each side (or an end of the range).
struct Bracket {
  double left, atLeft, x, atX, right, atRight;
};

// The bracket about a guess: looks either side of it, walking downhill in steps that grow by the golden
// section from `reach`, until one on each side is higher (or an end of the range is reached).
Bracket bracketDownhill(const std::function<double(double)>& f, double low, double high, double guess,
                        double reach) {
  Bracket b{};
  b.x = std::clamp(guess, low, high), b.atX = f(b.x);
  b.left = std::max(low, b.x - reach), b.atLeft = f(b.left);
  b.right = std::min(high, b.x + reach), b.atRight = f(b.right);
  while (b.atLeft < b.atX && b.left > low) {
    b.right = b.x, b.atRight = b.atX, b.x = b.left, b.atX = b.atLeft;
    reach /= 1.0 - goldenPart;
    b.left = std::max(low, b.x - reach), b.atLeft = f(b.left);
  }
  while (b.atRight < b.atX && b.right < high) {
    b.left = b.x, b.atLeft = b.atX, b.x = b.right, b.atX = b.atRight;
    reach /= 1.0 - goldenPart;
    b.right = std::min(high, b.x + reach), b.atRight = f(b.right);
  }
  return b;
}

}  // namespace

// Brent's method of our own, not GSL's: the least is the same millisecond wherever the search starts.
Least leastByParabolas(const std::function<double(double)>& f, double low, double high, double width,
                       double guess) {
  // Steps no shorter than this; the bracket ends at most four of them wide.
  const double tolerance = 0.25 * width;
  const Bracket bracket = bracketDownhill(f, low, high, guess, 16.0 * width);
  double x = bracket.x, atX = bracket.atX;                               // the best look
  if (bracket.atLeft == atX && bracket.atRight == atX) return {x, atX};  // a flat bottom: the guess stands
  low = bracket.left, high = bracket.right;
  // Then Brent's steps inside it, the bracket's ends the second and third best looks.
  const bool leftLower = bracket.atLeft < bracket.atRight;
  double w = leftLower ? bracket.left : bracket.right, atW = leftLower ? bracket.atLeft : bracket.atRight;
  double v = leftLower ? bracket.right : bracket.left, atV = leftLower ? bracket.atRight : bracket.atLeft;
  double step = high - low, stepBefore = high - low;
  while (high - low > width) {
    const double middle = 0.5 * (low + high);
    bool parabola = false;
    if (std::fabs(stepBefore) > tolerance) {
      // The parabola's vertex through x, w and v, as a step from x.
      const double r = (x - w) * (atX - atV);
      double q = (x - v) * (atX - atW);
      double p = (x - v) * q - (x - w) * r;
      q = 2.0 * (q - r);
      if (q > 0.0) p = -p;
      q = std::fabs(q);
      const double earlier = stepBefore;
      stepBefore = step;
      // Taken where it lies inside the bracket and moves less than half the step before last.
      if (std::fabs(p) < std::fabs(0.5 * q * earlier) && p > q * (low - x) && p < q * (high - x)) {
        step = p / q;
        const double u = x + step;
        if (u - low < 2.0 * tolerance || high - u < 2.0 * tolerance)
          step = middle > x ? tolerance : -tolerance;
        parabola = true;
      }
    }
    if (!parabola) {
      stepBefore = x >= middle ? low - x : high - x;
      step = goldenPart * stepBefore;
    }
    const double u = std::fabs(step) >= tolerance ? x + step : x + (step > 0.0 ? tolerance : -tolerance);
    const double atU = f(u);
    if (atU < atX) {  // on a flat bottom the first look (the guess) stays the least
      (u >= x ? low : high) = x;
      v = w, atV = atW, w = x, atW = atX, x = u, atX = atU;
    } else {
      (u < x ? low : high) = u;
      if (atU <= atW || w == x) {
        v = w, atV = atW, w = u, atW = atU;
      } else if (atU <= atV || v == x || v == w) {
        v = u, atV = atU;
      }
    }
  }
  return {x, atX};
}

}  // namespace jovian::events
