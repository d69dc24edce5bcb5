// The satellites' phenomena and the features' meridian passages, found by the one search over signals
// that each theory gives: the low theory's decisions (as -1 while a phenomenon lasts, +1 otherwise) and
// the precise theory's signed distances; the features' offsets east of the central meridian.

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "astro/jupiter_ephemeris.hpp"
#include "astro/satellites.hpp"
#include "ephemeris/constants.hpp"
#include "ephemeris/jupiter_system.hpp"
#include "ephemeris/physical_ephemeris.hpp"
#include "events/search/event_search.hpp"
#include "events/search/occurrence.hpp"
#include "events/search/satellite_contacts.hpp"
#include "events/search/search.hpp"
#include "phenomena/satellite_phenomena.hpp"

namespace jovian::events {

namespace {

constexpr std::size_t satelliteSignals = 16;  // four phenomena of each of the four satellites
constexpr long long lowProgressEvery = 65536, preciseProgressEvery = 8192;

// The signals are the satellites' phenomena in order (Io's transit, shadow, occultation, eclipse, then
// Europa's, ...), then the features.
constexpr std::size_t signalOf(int k, EventKind kind) {
  return static_cast<std::size_t>(k - 1) * 4 + static_cast<std::size_t>(kind);
}

using Features = std::vector<std::pair<Feature, EventKind>>;

double decision(bool happening) {
  return happening ? -1.0 : 1.0;
}

// A theory's signals, and the unreduced central meridian of a feature's system, which counts its
// passages.
class TheorySignals : public Signals {
 public:
  virtual double unreducedMeridian(const Feature& feature, double julianDay) = 0;
};

// The window's method: Jupiter's ephemeris once an instant, the decisions from it.
class LowPrecisionSignals final : public TheorySignals {
 public:
  explicit LowPrecisionSignals(const Features& features) : features_(features) {}
  std::size_t count() const override { return satelliteSignals + features_.size(); }
  void sample(double jd, std::span<double> values) override {
    const astro::JupiterEphemeris jupiter = astro::computeJupiterEphemeris(jd);
    const astro::SatelliteEphemeris satellites = astro::computeSatellites(jupiter);
    for (const int k : satelliteNumbers) {
      for (const EventKind kind : satelliteEventKinds)
        values[signalOf(k, kind)] =
            decision(phenomena::isHappening(*phenomenonOf(kind), k, satellites, jupiter));
    }
    for (std::size_t i = 0; i < features_.size(); ++i) values[satelliteSignals + i] = offset(i, jupiter);
  }
  double sampleOne(std::size_t signal, double jd) override {
    const astro::JupiterEphemeris jupiter = astro::computeJupiterEphemeris(jd);
    if (signal >= satelliteSignals) return offset(signal - satelliteSignals, jupiter);
    const int k = static_cast<int>(signal / 4) + 1;
    const EventKind kind = satelliteEventKinds[signal % 4];
    return decision(
        phenomena::isHappening(*phenomenonOf(kind), k, astro::computeSatellites(jupiter), jupiter));
  }
  double unreducedMeridian(const Feature& feature, double julianDay) override {
    const astro::JupiterEphemeris jupiter = astro::computeJupiterEphemeris(julianDay);
    return feature.systemI ? jupiter.unreducedMeridianSystemI : jupiter.unreducedMeridianSystemII;
  }

 private:
  // The method counts its days from its epoch: the feature drifts by the instant it gives back.
  double offset(std::size_t feature, const astro::JupiterEphemeris& jupiter) const {
    const Feature& f = features_[feature].first;
    const double meridian = f.systemI ? jupiter.meridianSystemI : jupiter.meridianSystemII;
    return offsetEastOfMeridian(f, meridian, jupiter.daysSinceEpoch + astro::epochJulianDay);
  }

  const Features& features_;
};

// The precise theory: the frame of each instant, the satellites' signed distances and the meridians.
class PreciseSignals final : public TheorySignals {
 public:
  PreciseSignals(const Features& features, ephemeris::JupiterSystem& system)
      : features_(features), system_(system) {}
  std::size_t count() const override { return satelliteSignals + features_.size(); }
  void sample(double jd, std::span<double> values) override {
    constexpr std::array<std::size_t, 5> everyGroup{0, 1, 2, 3, featureGroup};
    sampleGroups(std::span(everyGroup).first(groupCount()), jd, values);
  }
  // Each satellite's phenomena are a group, the features another: a satellite far from every contact is
  // not looked at while another's are.
  std::size_t groupCount() const override { return features_.empty() ? 4 : 5; }
  std::size_t groupOf(std::size_t signal) const override {
    return signal < satelliteSignals ? signal / 4 : featureGroup;
  }
  // Ganymede and Callisto move at most two thirds as fast as Io (their contacts take half as long
  // again): two steps of the grid bracket their crossings as well as one does Io's.
  long long stepsBetweenLooks(std::size_t group) const override {
    return group == ganymede - 1 || group == callisto - 1 ? 2 : 1;
  }
  void sampleGroups(std::span<const std::size_t> groups, double jd, std::span<double> values) override {
    PerSatellite<bool> which;
    bool features = false;
    for (const std::size_t g : groups) (g == featureGroup ? features : which[static_cast<int>(g) + 1]) = true;
    const ephemeris::JupiterFrame frame = system_.frameWithSatellites(jd, which);
    for (const int k : satelliteNumbers) {
      if (!which[k]) continue;
      const SatelliteDistances d = satelliteDistancesOf(frame, k);
      values[signalOf(k, EventKind::transit)] = d.transit;
      values[signalOf(k, EventKind::shadow)] = d.shadow;
      values[signalOf(k, EventKind::occultation)] = d.occultation;
      values[signalOf(k, EventKind::eclipse)] = d.eclipse;
    }
    if (!features) return;
    for (std::size_t i = 0; i < features_.size(); ++i) values[satelliteSignals + i] = offset(i, frame, jd);
  }
  // A satellite's signed distances are measured at the planet, in equatorial radii: they change no faster
  // than the satellite moves, with a fifth to spare for the sphered frame and the eccentric orbit.
  double maxRatePerDay(std::size_t signal) const override {
    if (signal >= satelliteSignals) return Signals::maxRatePerDay(signal);
    const int k = static_cast<int>(signal / 4) + 1;
    return 1.2 * ephemeris::satelliteMeanSpeedKmPerS[k] * ephemeris::secondsPerDay /
           ephemeris::jupiterEquatorialRadiusKm;
  }
  // A feature's offset east of the meridian falls at the planet's rotation (some 870 degrees a day, its
  // drift and the changing view aside: a thousand is far more); it passes the meridian only after
  // falling through zero, a negative offset after passing the far side first.
  // A feature's offset runs smoothly through the near side's passage (its jump is on the far side).
  bool continuous(std::size_t) const override { return true; }
  double leastDaysToCrossing(std::size_t signal, double value) const override {
    if (signal < satelliteSignals) return Signals::leastDaysToCrossing(signal, value);
    constexpr double fastestDegreesPerDay = 1000.0;
    return (value > 0.0 ? value : value + 360.0) / fastestDegreesPerDay;
  }
  double sampleOne(std::size_t signal, double jd) override {
    if (signal >= satelliteSignals) return offset(signal - satelliteSignals, system_.planetFrameAt(jd), jd);
    const int k = static_cast<int>(signal / 4) + 1;
    return satelliteDistanceOf(system_.frameWithSatellite(jd, k), k, satelliteEventKinds[signal % 4]);
  }
  double unreducedMeridian(const Feature& feature, double julianDay) override {
    return ephemeris::unreducedCentralMeridianOf(system_.planetFrameAt(julianDay), systemOf(feature));
  }

 private:
  static ephemeris::LongitudeSystem systemOf(const Feature& f) {
    return f.systemI ? ephemeris::LongitudeSystem::I : ephemeris::LongitudeSystem::II;
  }
  double offset(std::size_t feature, const ephemeris::JupiterFrame& frame, double jd) const {
    const Feature& f = features_[feature].first;
    return offsetEastOfMeridian(f, ephemeris::centralMeridianOf(frame, systemOf(f)), jd);
  }

  static constexpr std::size_t featureGroup = 4;
  const Features& features_;
  ephemeris::JupiterSystem& system_;
};

// The event of a crossing: a phenomenon's start or end, with what hides it then, or a passage.
Event eventOf(const Crossing& crossing, TheorySignals& signals, const Features& features) {
  if (crossing.signal >= satelliteSignals) {
    const auto& [feature, kind] = features[crossing.signal - satelliteSignals];
    Event passage{crossing.julianDay, 0, kind, Edge::passage};
    passage.occurrence = passageOccurrence(feature, crossing.julianDay,
                                           signals.unreducedMeridian(feature, crossing.julianDay));
    return passage;
  }
  const int k = static_cast<int>(crossing.signal / 4) + 1;
  const EventKind kind = satelliteEventKinds[crossing.signal % 4];
  Event event{crossing.julianDay, k, kind, crossing.entering ? Edge::start : Edge::end};
  event.occurrence = satelliteOccurrence(k, kind, crossing.julianDay);
  // An eclipse's edge behind the disk, or an occultation's in the shadow, cannot be seen.
  if (kind == EventKind::eclipse &&
      signals.sampleOne(signalOf(k, EventKind::occultation), event.julianDay) < 0.0)
    event.hiddenBy = HiddenBy::occultation;
  if (kind == EventKind::occultation &&
      signals.sampleOne(signalOf(k, EventKind::eclipse), event.julianDay) < 0.0)
    event.hiddenBy = HiddenBy::eclipse;
  return event;
}

}  // namespace

std::optional<phenomena::Phenomenon> phenomenonOf(EventKind kind) {
  switch (kind) {
    case EventKind::transit:
      return phenomena::Phenomenon::transit;
    case EventKind::shadow:
      return phenomena::Phenomenon::shadow;
    case EventKind::occultation:
      return phenomena::Phenomenon::occultation;
    case EventKind::eclipse:
      return phenomena::Phenomenon::eclipse;
    case EventKind::redSpotMeridian:
    case EventKind::areaMeridian:
    case EventKind::mutualOccultation:
    case EventKind::mutualEclipse:
      break;
  }
  return std::nullopt;
}

bool isHappening(const phenomena::SatellitePhenomena& p, EventKind kind) {
  const auto phenomenon = phenomenonOf(kind);
  return phenomenon && p.happening(*phenomenon);
}

void findSatelliteEvents(const EventSearch& search, ephemeris::JupiterSystem& system,
                         const std::function<bool(const Event&)>& sink,
                         const std::function<void(double)>& progress) {
  Features features;
  if (search.passages) {
    features.emplace_back(search.redSpot, EventKind::redSpotMeridian);
    if (search.area) features.emplace_back(*search.area, EventKind::areaMeridian);
  }
  LowPrecisionSignals low(features);
  PreciseSignals precise(features, system);
  const bool modern = isPrecise(search.theory);
  TheorySignals& signals = modern ? static_cast<TheorySignals&>(precise) : low;
  const ScanGrid grid{search.from, search.to, modern ? preciseScanStepDays : lowPrecisionScanStepDays,
                      modern ? preciseProgressEvery : lowProgressEvery};
  // A feature passes the meridian from east to west on the near side; the jump at 180 degrees on the far
  // side is no passage.
  const auto worthRefining = [&](std::size_t signal, double before, double after) {
    return signal < satelliteSignals || (after < 0.0 && before - after < 180.0);
  };
  scanForCrossings(
      signals, grid, worthRefining,
      [&](std::span<const Crossing> crossings) {
        for (const Crossing& crossing : crossings) {
          if (!sink(eventOf(crossing, signals, features))) return false;
        }
        return true;
      },
      progress);
}

}  // namespace jovian::events
