#pragma once

#include <cstddef>
#include <functional>
#include <limits>
#include <span>
#include <vector>

#include "ephemeris/jupiter_system.hpp"
#include "events/planning/radio_regions.hpp"

namespace jovian::events {

// What a radio observer plans by at one instant, degrees in [0, 360): the central meridian of System III
// and the phases of Io and Ganymede (each from superior geocentric conjunction, in the direction of the
// satellite's motion), each as the Earth sees it now: the meridian that faced the Earth when the radio
// waves heard now left Jupiter, each satellite where its own light seen now left it.
struct RadioAngles {
  double cml = 0.0, ioPhase = 0.0, ganymedePhase = 0.0;
  double phase(PhaseOf satellite) const { return satellite == PhaseOf::io ? ioPhase : ganymedePhase; }
  bool operator==(const RadioAngles&) const = default;
};

// The precise theory's angles from its frame at an instant (one that holds Io's and Ganymede's states).
RadioAngles radioAnglesOf(const ephemeris::JupiterFrame& frame);

// The angles at Julian Days of UT, the satellites by one of the precise theory's satellite theories; keeps
// the precise theory's series between calls.
class RadioSky {
 public:
  explicit RadioSky(ephemeris::SatelliteTheory satellites = ephemeris::SatelliteTheory::fittedToJpl)
      : system_(satellites) {}
  RadioAngles at(double julianDay);

 private:
  ephemeris::JupiterSystem system_;
};

// Where the angles are at an instant (a Julian Day of UT): the precise theory's, or a test's own.
using RadioTrack = std::function<RadioAngles(double julianDay)>;

// How fast the angles can grow at most, degrees a day. CML III: System III's 870.54, plus the change of
// the light time (Jupiter's distance changes by at most 0.025 AU a day: 0.13 degrees) and the turn of the
// Earth's direction about Jupiter's pole (0.35 a day at most, near opposition). The phases: Io's 203.49
// and Ganymede's 50.32 mean motions, plus the eccentricities' 2en (1.7 and 0.2) and the same turn. A few
// per cent more is safe.
struct RadioRates {
  double cml = 880.0, ioPhase = 212.0, ganymedePhase = 53.0;
  double phase(PhaseOf satellite) const { return satellite == PhaseOf::io ? ioPhase : ganymedePhase; }
};

// A span of time in which the angles lie in a region's box: the region (its index in the list searched),
// start and end (Julian Days of UT), and the angles there.
struct RadioWindow {
  std::size_t region = 0;
  double start = 0.0, end = 0.0;
  RadioAngles atStart, atEnd;
};

// A window that lasts at most this long is found whole from a day before the range; a longer one (only a
// box near the whole turn of CML and of the phase has one) is cut a day before the range's start or after
// its end.
inline constexpr double radioMarginDays = 1.0;

// Every window of the regions that overlaps [from, to], each whole (but see radioMarginDays), in order of
// start (equal starts in the regions' order). The angles are looked at at least every hour and, away from
// a box, no more often than the rates let them reach it; each edge is refined to the millisecond, and a
// window that opens and closes between two looks is found by the same bound on the rates. The track is
// looked at within [lookableFrom, lookableTo] only (a theory's years), a window cut at those ends.
std::vector<RadioWindow> radioWindows(const RadioTrack& track, std::span<const RadioRegion> regions,
                                      double from, double to, const RadioRates& rates = {},
                                      double lookableFrom = -std::numeric_limits<double>::infinity(),
                                      double lookableTo = std::numeric_limits<double>::infinity());

}  // namespace jovian::events
