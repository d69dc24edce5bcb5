#pragma once

#include <cmath>
#include <cstddef>
#include <functional>
#include <limits>
#include <span>

#include "ephemeris/constants.hpp"

namespace jovian::events {

// Signals of time, each negative while what it measures lasts: a satellite inside the disk, a feature
// west of the central meridian, two discs overlapping.
class Signals {
 public:
  virtual ~Signals() = default;
  virtual std::size_t count() const = 0;
  // Every signal at one instant (a Julian Day of UT), into `values`, which holds count() of them.
  virtual void sample(double julianDay, std::span<double> values) = 0;
  // One of them, where its crossing is refined.
  virtual double sampleOne(std::size_t signal, double julianDay) = 0;
  // How fast a signal can change at most, in its units a day; infinite for one that jumps (a decision
  // of yes or no) or that cannot dip to zero and back between looks. A finite bound lets the search look
  // for a passage that begins and ends between two looks.
  virtual double maxRatePerDay(std::size_t /*signal*/) const {
    return std::numeric_limits<double>::infinity();
  }
  // Whether a signal's crossings can be refined from its values, as those of a continuous function
  // (by interpolation); a decision of yes or no cannot, and is halved. A signal with a finite rate is
  // continuous.
  virtual bool continuous(std::size_t signal) const { return std::isfinite(maxRatePerDay(signal)); }
  // The least time (days) in which a signal now at `value` can change sign: its distance from zero over
  // its fastest rate (none for a signal that jumps). The scan looks no sooner than every signal allows,
  // and never later than its step.
  virtual double leastDaysToCrossing(std::size_t signal, double value) const {
    return std::fabs(value) / maxRatePerDay(signal);
  }
  // The signals fall into groups, each looked at at its own pace (one satellite's phenomena, the
  // features' passages): a group none of whose signals can reach zero for a while is not looked at while
  // another's are.
  virtual std::size_t groupCount() const { return 1; }
  virtual std::size_t groupOf(std::size_t /*signal*/) const { return 0; }
  // The signals of these groups at one instant, into their places in `values` (the others' places may
  // be written too, and are not read).
  virtual void sampleGroups(std::span<const std::size_t> /*groups*/, double julianDay,
                            std::span<double> values) {
    sample(julianDay, values);
  }
  // The fewest steps of the grid between two looks at a group: its own grid (a slow satellite's signals
  // change so little in one step that its crossings are as well bracketed by two).
  virtual long long stepsBetweenLooks(std::size_t /*group*/) const { return 1; }
};

// A change of sign of one signal, refined.
struct Crossing {
  std::size_t signal;
  double julianDay;
  bool entering;  // it became negative
};

// Where and how often the signals are looked at: from `from` every `stepDays`, the last look at `to`.
struct ScanGrid {
  double from, to;
  double stepDays;
  long long progressEvery = 0;  // looks between reports of progress; 0 for none
};

// Which changes of sign are crossings worth refining: the signal and its values at the two looks.
using WorthRefining = std::function<bool(std::size_t signal, double before, double after)>;

// Looks at every signal on the grid, refines each change of sign that is worth it and, for a signal with
// a finite rate, each passage below zero that begins and ends between two looks (possible only where the
// two values together are less than the rate allows over the time between, and where the first look did
// not rule out a change of sign until after the second; found by bracketing the least value). Each group of
// signals is looked at on its own grid points: where none of its signals can change sign before a later
// point, the looks between are skipped; groups due at the same point are looked at together. A continuous
// signal's crossings are refined from its values, the others' by halving. Hands the crossings to `sink` in
// time order (equal instants in the signals' order), in batches, as soon as nothing earlier can be found, so
// that a long scan can be passed on while it goes; the scan ends early when `sink` gives false. `progress`
// hears the fraction of the grid done.
void scanForCrossings(Signals& signals, const ScanGrid& grid, const WorthRefining& worthRefining,
                      const std::function<bool(std::span<const Crossing>)>& sink,
                      const std::function<void(double)>& progress = {});

// The instant in [before, after] at which a condition starts to hold (false at `before`, true at
// `after`), to the millisecond: bisected until the bracket lies within the rounding of one millisecond,
// or can be split no further, then that millisecond. The same instant, to the bit, wherever the search
// began.
template <typename Condition>
double refinedInstant(double before, double after, const Condition& holds);

// The same for a smooth signal that changes sign in [before, after] (`f` at `before` is fBefore, at
// `after` fAfter, of opposite signs): its root estimated by inverse quadratic interpolation (false
// position where that fails, halving where the bracket does not halve in two looks) until the estimate
// settles, then a look just either side of it closes the bracket in one millisecond (a few looks in
// all), so that the instant is the one halving alone would give.
double refinedRoot(const std::function<double(double)>& f, double before, double fBefore, double after,
                   double fAfter);

// The same root to `width` only (a tenth of a second, say): the estimates until one moves less than that;
// the first look at `firstLook` where that lies in the bracket (an estimate from elsewhere).
double rootWithin(const std::function<double(double)>& f, double before, double fBefore, double after,
                  double fAfter, double width, double firstLook = std::numeric_limits<double>::quiet_NaN());

// The instant of the least value of `f` in [low, high] (f falling then rising there), by golden-section
// search to `width`.
double minimumBetween(const std::function<double(double)>& f, double low, double high, double width);

// The least value of a smooth `f` in [low, high] (falling then rising there) and its instant, to
// `width`: a bracket found downhill from `guess` (a good guess saves most of the looks; on a flat bottom
// it stays the least), then Brent's method in it, parabolas through the three best looks and golden
// sections where a parabola would not close in.
struct Least {
  double at, value;
};
Least leastByParabolas(const std::function<double(double)>& f, double low, double high, double width,
                       double guess);

inline constexpr double millisecondsPerDay = 1000.0 * ephemeris::secondsPerDay;

// A Julian Day as a count of milliseconds from J2000 and back, exactly.
long long millisecondsOf(double julianDay);
double julianDayOfMilliseconds(long long milliseconds);

template <typename Condition>
double refinedInstant(double before, double after, const Condition& holds) {
  while (millisecondsOf(before) != millisecondsOf(after)) {
    const double middle = 0.5 * (before + after);
    if (middle <= before || middle >= after) break;  // neighbouring Julian Days: the instant is this close
    (holds(middle) ? after : before) = middle;
  }
  return julianDayOfMilliseconds(millisecondsOf(after));
}

}  // namespace jovian::events
