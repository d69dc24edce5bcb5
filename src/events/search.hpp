#pragma once

#include <cstddef>
#include <functional>
#include <span>

namespace jovian::events {

// A millisecond in days: event instants are refined to this, far below the second they are printed to.
inline constexpr double millisecondDays = 0.001 / 86400.0;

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
};

// A change of sign of one signal between two looks, refined to a millisecond.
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

// Looks at every signal on the grid and refines each change of sign that is worth it; hands the
// crossings found between two looks to `sink` in time order (equal instants in the signals' order) as
// soon as the later look is done, so that a long scan can be passed on while it goes. `progress` hears
// the fraction of the grid done.
void scanForCrossings(Signals& signals, const ScanGrid& grid, const WorthRefining& worthRefining,
                      const std::function<void(std::span<const Crossing>)>& sink,
                      const std::function<void(double)>& progress = {});

// Narrows [before, after] around the change of a condition to `width` and gives its middle, so that
// the instant printed to the second is the change's own, correctly rounded, wherever the search began.
template <typename Condition>
double bisect(double before, double after, const Condition& holdsAfter, double width = millisecondDays) {
  while (after - before > width) {
    const double middle = 0.5 * (before + after);
    (holdsAfter(middle) ? after : before) = middle;
  }
  return 0.5 * (before + after);
}

// The instant of the least value of `f` in [low, high] (f falling then rising there), by golden-section
// search to `width`.
double minimumBetween(const std::function<double(double)>& f, double low, double high, double width);

}  // namespace jovian::events
