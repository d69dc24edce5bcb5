#include "almanac/events.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <tuple>

#include "almanac/sky_at.hpp"
#include "astro/precise/mutual_events.hpp"
#include "phenomena/decisions.hpp"

namespace jovian::almanac {

namespace {

// The bisection stops at a millisecond, far below the second to which the instants are printed.
constexpr double bisectionWidthDays = 0.001 / 86400.0;
constexpr std::array<EventKind, 4> satelliteKinds{EventKind::transit, EventKind::shadow,
                                                  EventKind::occultation, EventKind::eclipse};

}  // namespace

bool isHappening(const phenomena::SatellitePhenomena& p, EventKind kind) {
  switch (kind) {
    case EventKind::transit:
      return p.inTransit;
    case EventKind::shadow:
      return p.inShadow;
    case EventKind::occultation:
      return p.occulted;
    case EventKind::eclipse:
      return p.inEclipse;
    default:
      return false;
  }
}

namespace {

// A satellite phenomenon's kind as the decisions name it (the same order).
phenomena::Phenomenon phenomenonOf(EventKind kind) {
  return static_cast<phenomena::Phenomenon>(kind);
}

// Only the decision being bisected, from the instant's ephemerides computed once (Jupiter's included).
bool happeningAt(double jd, int k, EventKind kind) {
  const astro::JupiterEphemeris jupiter = astro::computeJupiterEphemeris(jd);
  return phenomena::isHappening(phenomenonOf(kind), k, astro::computeSatellites(jupiter), jupiter);
}

// What the scan keeps of an instant: Jupiter's ephemeris and every satellite phenomenon.
struct ScanPoint {
  double julianDay;
  astro::JupiterEphemeris jupiter;
  astro::PerSatellite<std::array<bool, 4>> happening;
};

ScanPoint scanPointAt(double jd) {
  ScanPoint point{jd, astro::computeJupiterEphemeris(jd), {}};
  const astro::SatelliteEphemeris satellites = astro::computeSatellites(point.jupiter);
  for (const int k : astro::satelliteNumbers) {
    for (std::size_t i = 0; i < 4; ++i)
      point.happening[k][i] =
          phenomena::isHappening(phenomena::allPhenomena[i], k, satellites, point.jupiter);
  }
  return point;
}

// The feature's longitude east of the central meridian, within (-180, 180]: it falls through zero as the
// feature crosses the meridian.
double signedOffset(const Feature& feature, const astro::JupiterEphemeris& jupiter) {
  const double meridian = feature.systemI ? jupiter.meridianSystemI : jupiter.meridianSystemII;
  const double julianDay = jupiter.daysSinceEpoch + astro::epochJulianDay;
  const double offset = phenomena::featureOffset(feature.longitudeAt(julianDay), meridian);
  return offset > 180.0 ? offset - 360.0 : offset;
}

// Narrows [before, after] around the change of a condition to a millisecond and gives its middle, so that
// the instant printed to the second is the change's own, correctly rounded, wherever the search began.
template <typename Condition>
double bisect(double before, double after, const Condition& holdsAfter) {
  while (after - before > bisectionWidthDays) {
    const double middle = 0.5 * (before + after);
    (holdsAfter(middle) ? after : before) = middle;
  }
  return 0.5 * (before + after);
}

}  // namespace

Feature areaFeature(double latitude, double longitude) {
  return {longitude, phenomena::turnsWithSystemI(latitude)};
}

namespace {

// The precise theory's search: the phenomena's signed distances and the features' signed offsets from the
// central meridian, looked at every five minutes; where one changes sign it is bisected to a millisecond.
struct PreciseSignals {
  double julianDay;
  astro::PerSatellite<std::array<double, 4>> phenomenon;  // negative while it happens
  std::array<double, 2> featureOffset;                    // Red Spot, area
};

double preciseMeridianFor(const Feature& feature, const astro::precise::JupiterSky& sky) {
  return feature.systemI ? sky.meridianSystemI : sky.meridianSystemII;
}

double offsetFromMeridian(const Feature& feature, double meridian, double julianDay) {
  const double offset = phenomena::featureOffset(feature.longitudeAt(julianDay), meridian);
  return offset > 180.0 ? offset - 360.0 : offset;
}

PreciseSignals preciseSignalsAt(astro::precise::JupiterSkyModel& model, double jd,
                                const std::vector<std::pair<Feature, EventKind>>& features) {
  const auto sky = model.skyAt(jd);
  PreciseSignals signals{jd, {}, {0.0, 0.0}};
  for (const int k : astro::satelliteNumbers) {
    const auto& s = sky.satellites[k];
    signals.phenomenon[k] = {s.transit, s.shadow, s.occultation, s.eclipse};
  }
  for (std::size_t i = 0; i < features.size(); ++i)
    signals.featureOffset[i] =
        offsetFromMeridian(features[i].first, preciseMeridianFor(features[i].first, sky), jd);
  return signals;
}

void findPreciseEvents(const EventSearch& search, const std::vector<std::pair<Feature, EventKind>>& features,
                       const std::function<void(const Event&)>& sink,
                       const std::function<void(double)>& progress) {
  astro::precise::JupiterSkyModel model;
  const auto steps = static_cast<long long>(std::ceil((search.to - search.from) / preciseScanStepDays));
  PreciseSignals previous = preciseSignalsAt(model, search.from, features);
  std::vector<Event> events;
  for (long long n = 1; n <= steps; ++n) {
    const double jd = std::min(search.from + static_cast<double>(n) * preciseScanStepDays, search.to);
    const PreciseSignals current = preciseSignalsAt(model, jd, features);
    for (const int k : astro::satelliteNumbers) {
      for (const EventKind kind : satelliteKinds) {
        const auto i = static_cast<std::size_t>(kind);
        const bool was = previous.phenomenon[k][i] < 0.0, is = current.phenomenon[k][i] < 0.0;
        if (was == is) continue;
        const double at = bisect(previous.julianDay, jd, [&](double t) {
          const auto sky = model.skyAt(t);
          const auto& s = sky.satellites[k];
          const double value = i == 0 ? s.transit : i == 1 ? s.shadow : i == 2 ? s.occultation : s.eclipse;
          return (value < 0.0) == is;
        });
        Event event{at, k, kind, is ? Edge::start : Edge::end};
        const auto sky = model.skyAt(at);
        if (kind == EventKind::eclipse && sky.satellites[k].occultation < 0.0)
          event.hiddenBy = HiddenBy::occultation;
        if (kind == EventKind::occultation && sky.satellites[k].eclipse < 0.0)
          event.hiddenBy = HiddenBy::eclipse;
        events.push_back(event);
      }
    }
    for (std::size_t i = 0; i < features.size(); ++i) {
      const double was = previous.featureOffset[i], is = current.featureOffset[i];
      if (!(was > 0.0 && is <= 0.0 && was - is < 180.0)) continue;
      const Feature feature = features[i].first;
      const double at = bisect(previous.julianDay, jd, [&](double t) {
        return offsetFromMeridian(feature, preciseMeridianFor(feature, model.skyAt(t)), t) <= 0.0;
      });
      events.push_back({at, 0, features[i].second, Edge::passage});
    }
    std::stable_sort(events.begin(), events.end(),
                     [](const Event& a, const Event& b) { return a.julianDay < b.julianDay; });
    for (const Event& event : events) sink(event);
    events.clear();
    previous = current;
    if (progress && n % 8192 == 0) progress(static_cast<double>(n) / static_cast<double>(steps));
  }
}

}  // namespace

void findEvents(const EventSearch& search, const std::function<void(const Event&)>& sink,
                const std::function<void(double)>& progress) {
  if (!(search.to >= search.from)) return;
  if (search.mutual) {
    // The mutual events are found first and merged into the stream of the others, in time order.
    const std::vector<Event> mutual = findMutualEvents(search.from, search.to);
    std::size_t next = 0;
    EventSearch others = search;
    others.mutual = false;
    findEvents(
        others,
        [&](const Event& event) {
          while (next < mutual.size() && mutual[next].julianDay <= event.julianDay) sink(mutual[next++]);
          sink(event);
        },
        progress);
    while (next < mutual.size()) sink(mutual[next++]);
    return;
  }
  if (search.theory == Theory::precise) {
    std::vector<std::pair<Feature, EventKind>> features{{search.redSpot, EventKind::redSpotMeridian}};
    if (search.area) features.emplace_back(*search.area, EventKind::areaMeridian);
    findPreciseEvents(search, features, sink, progress);
    return;
  }
  std::vector<std::pair<Feature, EventKind>> features{{search.redSpot, EventKind::redSpotMeridian}};
  if (search.area) features.emplace_back(*search.area, EventKind::areaMeridian);

  const auto steps = static_cast<long long>(std::ceil((search.to - search.from) / scanStepDays));
  ScanPoint previous = scanPointAt(search.from);
  std::vector<Event> events;  // those of one scan step: every later one lies in a later step
  for (long long n = 1; n <= steps; ++n) {
    const double jd = std::min(search.from + static_cast<double>(n) * scanStepDays, search.to);
    const ScanPoint current = scanPointAt(jd);
    for (const int k : astro::satelliteNumbers) {
      for (const EventKind kind : satelliteKinds) {
        const auto i = static_cast<std::size_t>(kind);
        const bool was = previous.happening[k][i];
        const bool is = current.happening[k][i];
        if (was == is) continue;
        const double at =
            bisect(previous.julianDay, jd, [&](double t) { return happeningAt(t, k, kind) == is; });
        Event event{at, k, kind, is ? Edge::start : Edge::end};
        if (kind == EventKind::eclipse && happeningAt(at, k, EventKind::occultation))
          event.hiddenBy = HiddenBy::occultation;
        if (kind == EventKind::occultation && happeningAt(at, k, EventKind::eclipse))
          event.hiddenBy = HiddenBy::eclipse;
        events.push_back(event);
      }
    }
    for (const auto& [feature, kind] : features) {
      const double was = signedOffset(feature, previous.jupiter);
      const double is = signedOffset(feature, current.jupiter);
      // Through zero from east to west on the near side; the jump at 180 on the far side is no passage.
      if (!(was > 0.0 && is <= 0.0 && was - is < 180.0)) continue;
      const double at = bisect(previous.julianDay, jd, [&, f = feature](double t) {
        return signedOffset(f, astro::computeJupiterEphemeris(t)) <= 0.0;
      });
      events.push_back({at, 0, kind, Edge::passage});
    }
    std::stable_sort(events.begin(), events.end(),
                     [](const Event& a, const Event& b) { return a.julianDay < b.julianDay; });
    for (const Event& event : events) sink(event);
    events.clear();
    previous = current;
    if (progress && n % 65536 == 0) progress(static_cast<double>(n) / static_cast<double>(steps));
  }
}

std::vector<Event> findEvents(const EventSearch& search) {
  std::vector<Event> events;
  findEvents(search, [&](const Event& event) { events.push_back(event); });
  return events;
}

}  // namespace jovian::almanac

namespace jovian::almanac {

namespace {

struct MutualSignals {
  double julianDay;
  astro::precise::MutualGeometry geometry;
};

double gapOf(const astro::precise::MutualPair& pair, EventKind kind) {
  return kind == EventKind::mutualOccultation ? pair.occultationGapKm : pair.eclipseGapKm;
}

const astro::precise::MutualPair& pairOf(const astro::precise::MutualGeometry& g, int k, int by) {
  return g[static_cast<std::size_t>(k - 1)][static_cast<std::size_t>(by - 1)];
}

}  // namespace

std::vector<Event> findMutualEvents(double from, double to) {
  namespace precise = astro::precise;
  precise::JupiterSkyModel model;
  const auto geometryAt = [&](double jd) { return precise::mutualGeometryOf(model.frameAt(jd)); };
  std::vector<Event> events;
  if (!(to >= from)) return events;
  const auto steps = static_cast<long long>(std::ceil((to - from) / mutualScanStepDays));
  MutualSignals previous{from, geometryAt(from)};
  // Where each pair's contact began, while it lasts.
  std::map<std::tuple<int, int, EventKind>, double> started;
  for (long long n = 1; n <= steps; ++n) {
    const double jd = std::min(from + static_cast<double>(n) * mutualScanStepDays, to);
    const MutualSignals current{jd, geometryAt(jd)};
    for (const int k : astro::satelliteNumbers) {
      for (const int by : astro::satelliteNumbers) {
        if (by == k) continue;
        for (const EventKind kind : {EventKind::mutualOccultation, EventKind::mutualEclipse}) {
          const bool was = gapOf(pairOf(previous.geometry, k, by), kind) < 0.0;
          const bool is = gapOf(pairOf(current.geometry, k, by), kind) < 0.0;
          if (was == is) continue;
          const double at = bisect(previous.julianDay, jd, [&](double t) {
            return (gapOf(pairOf(geometryAt(t), k, by), kind) < 0.0) == is;
          });
          const auto key = std::tuple{k, by, kind};
          if (is) {
            started[key] = at;
            continue;
          }
          const auto began = started.find(key);
          if (began == started.end()) continue;  // under way when the range began
          const double start = began->second;
          started.erase(began);
          // The maximum: the least separation of the centres, by golden-section search.
          const auto separation = [&](double t) {
            const auto geometry = geometryAt(t);
            const auto& pair = pairOf(geometry, k, by);
            return kind == EventKind::mutualOccultation ? pair.occultationSeparationKm
                                                        : pair.eclipseSeparationKm;
          };
          double low = start, high = at;
          const double ratio = 0.6180339887498949;
          while (high - low > 0.01 / 86400.0) {
            const double a = high - ratio * (high - low), b = low + ratio * (high - low);
            (separation(a) < separation(b) ? high : low) = separation(a) < separation(b) ? b : a;
          }
          const double maximum = 0.5 * (low + high);
          const auto geometry = geometryAt(maximum);
          const auto& pair = pairOf(geometry, k, by);
          Event top{maximum, k, kind, Edge::maximum};
          top.by = by;
          if (kind == EventKind::mutualOccultation) {
            top.minSeparationKm = pair.occultationSeparationKm;
            top.covered = precise::coveredFraction(
                precise::satelliteRadiusKm[k], precise::satelliteRadiusKm[by], pair.occultationSeparationKm);
            top.coveredBy = CoveredBy::disc;
          } else {
            top.minSeparationKm = pair.eclipseSeparationKm;
            const double umbral = pair.umbraRadiusKm > 0.0
                                      ? precise::coveredFraction(precise::satelliteRadiusKm[k],
                                                                 pair.umbraRadiusKm, pair.eclipseSeparationKm)
                                      : 0.0;
            top.covered = umbral > 0.0
                              ? umbral
                              : precise::coveredFraction(precise::satelliteRadiusKm[k], pair.penumbraRadiusKm,
                                                         pair.eclipseSeparationKm);
            top.coveredBy = umbral > 0.0 ? CoveredBy::umbra : CoveredBy::penumbra;
          }
          for (Event e : {Event{start, k, kind, Edge::start}, top, Event{at, k, kind, Edge::end}}) {
            e.by = by;
            // Neither can be seen while it is behind Jupiter or in Jupiter's shadow.
            const auto sky = model.skyAt(e.julianDay);
            for (const int either : {k, by}) {
              if (sky.satellites[either].occultation < 0.0) e.hiddenBy = HiddenBy::occultation;
              if (sky.satellites[either].eclipse < 0.0) e.hiddenBy = HiddenBy::eclipse;
            }
            events.push_back(e);
          }
        }
      }
    }
    previous = current;
  }
  std::stable_sort(events.begin(), events.end(),
                   [](const Event& a, const Event& b) { return a.julianDay < b.julianDay; });
  return events;
}

}  // namespace jovian::almanac
