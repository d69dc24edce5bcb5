// Two satellites close together on the sky: the six pairs' separations, less the distance asked for,
// scanned by the one search.

#include "events/planning/close_pairs.hpp"

#include <cmath>

#include "core/degrees.hpp"
#include "ephemeris/constants.hpp"
#include "events/search/event_search.hpp"
#include "events/search/light_paths.hpp"
#include "events/search/search.hpp"

namespace jovian::events {

namespace {

// The nearest Jupiter comes to the Earth, AU (at a perihelic opposition): the satellites' motions look
// fastest there.
constexpr double nearestJupiterAu = 3.9;

class CloseSignals final : public Signals {
 public:
  CloseSignals(double arcsec, ephemeris::SatelliteTheory satellites) : arcsec_(arcsec), system_(satellites) {}
  std::size_t count() const override { return satellitePairs.size(); }
  void sample(double jd, std::span<double> values) override {
    const ephemeris::JupiterFrame frame = system_.frameAt(jd);
    for (std::size_t i = 0; i < satellitePairs.size(); ++i) values[i] = gap(frame, i);
  }
  double sampleOne(std::size_t signal, double jd) override { return gap(system_.frameAt(jd), signal); }
  // The separation closes no faster than the two satellites move across the line of sight at Jupiter's
  // nearest, with a fifth to spare.
  double maxRatePerDay(std::size_t signal) const override {
    const SatellitePair& p = satellitePairs[signal];
    const double kmPerDay =
        1.2 * (ephemeris::satelliteMeanSpeedKmPerS[p.first] + ephemeris::satelliteMeanSpeedKmPerS[p.second]) *
        ephemeris::secondsPerDay;
    return kmPerDay / (nearestJupiterAu * ephemeris::kmPerAu) * arcsecondsPerRadian;
  }

 private:
  double gap(const ephemeris::JupiterFrame& frame, std::size_t signal) const {
    const SatellitePair& p = satellitePairs[signal];
    return pairSeparationArcsec(frame, p.first, p.second) - arcsec_;
  }
  double arcsec_;
  ephemeris::JupiterSystem system_;
};

}  // namespace

double pairSeparationArcsec(const ephemeris::JupiterFrame& frame, int first, int second) {
  const Vector3 earth = earthPlace(frame);
  const Vector3 a = satelliteSeen(frame, first).place - earth, b = satelliteSeen(frame, second).place - earth;
  return std::atan2(length(cross(a, b)), dot(a, b)) * arcsecondsPerRadian;
}

std::vector<CloseCrossing> findCloseCrossings(double from, double to, double arcsec,
                                              ephemeris::SatelliteTheory satellites) {
  std::vector<CloseCrossing> crossings;
  if (!(to >= from)) return crossings;
  CloseSignals signals(arcsec, satellites);
  scanForCrossings(signals, {from, to, preciseScanStepDays}, {}, [&](std::span<const Crossing> found) {
    for (const Crossing& c : found) crossings.push_back({c.signal, c.julianDay, c.entering});
    return true;
  });
  return crossings;
}

}  // namespace jovian::events
