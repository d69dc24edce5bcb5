// The satellites' mutual occultations and eclipses: each ordered pair's two signed gaps scanned by the
// one search, each contact refined, the maximum between the first and the last contact found by its least
// separation of the centres.

#include "events/mutual/mutual_events.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <tuple>
#include <vector>

#include "ephemeris/constants.hpp"
#include "ephemeris/jupiter_system.hpp"
#include "events/mutual/light_minima.hpp"
#include "events/mutual/mutual_geometry.hpp"
#include "events/mutual/mutual_light.hpp"
#include "events/search/occurrence.hpp"
#include "events/search/satellite_contacts.hpp"
#include "events/search/search.hpp"

namespace jovian::events {

namespace {

// The maximum is found to a hundredth of a second: the separation is flat there; the least light to a
// tenth.
constexpr double maximumWidthDays = 0.01 / 86400.0;
constexpr double leastLightWidthDays = 0.1 / 86400.0;
// How fast the turning lines of sight and sunlight may close a gap besides the satellites' own motion:
// a km/s, in km a day.
constexpr double turningLinesKmPerDay = 1.0 * ephemeris::secondsPerDay;
// An umbra that covers less than half a per cent of the disc (what a per cent rounds away) makes no umbral
// eclipse: the light lost is the penumbra's.
constexpr double leastUmbralPart = 0.005;

struct PairSignal {
  int satellite, by;
  EventKind kind;
};

// Every ordered pair of distinct satellites, the occultation's gap then the eclipse's.
std::vector<PairSignal> pairSignals() {
  std::vector<PairSignal> pairs;
  for (const int k : satelliteNumbers) {
    for (const int by : satelliteNumbers) {
      if (by == k) continue;
      for (const EventKind kind : {EventKind::mutualOccultation, EventKind::mutualEclipse})
        pairs.push_back({k, by, kind});
    }
  }
  return pairs;
}

double gapOf(const MutualPair& pair, EventKind kind) {
  return kind == EventKind::mutualOccultation ? pair.occultationGapKm : pair.eclipseGapKm;
}

double separationOf(const MutualPair& pair, EventKind kind) {
  return kind == EventKind::mutualOccultation ? pair.occultationSeparationKm : pair.eclipseSeparationKm;
}

// The two satellites of a pair, whichever hides or darkens the other, numbered 0 to 5.
std::size_t groupOfPair(const PairSignal& p) {
  const int low = std::min(p.satellite, p.by), high = std::max(p.satellite, p.by);
  constexpr std::array<int, 4> firstOf{0, 3, 5, 6};  // the pairs of 1, of 2, of 3 with those after
  return static_cast<std::size_t>(firstOf[static_cast<std::size_t>(low - 1)] + high - low - 1);
}

class MutualSignals final : public Signals {
 public:
  explicit MutualSignals(ephemeris::JupiterSystem& system) : system_(system) {}
  std::size_t count() const override { return pairs_.size(); }
  void sample(double jd, std::span<double> values) override {
    const ephemeris::JupiterFrame frame = system_.frameAt(jd);
    const MutualGeometry geometry = mutualGeometryOf(frame);
    for (std::size_t i = 0; i < pairs_.size(); ++i) {
      const MutualPair& pair = pairOf(geometry, pairs_[i].satellite, pairs_[i].by);
      values[i] = gapOf(pair, pairs_[i].kind);
      keepRelativeSpeed(frame, pairs_[i]);
      keepAcross(pair, i);
    }
  }
  // How soon a gap now `value` km can close: the two satellites' relative speed at the last look (a fifth
  // to spare, and a km/s more for the turning lines of sight and sunlight), growing no faster than their two
  // pulls toward Jupiter allow (v^2 / r each, a fifth to spare); never sooner than their two speeds allow.
  // Nor sooner than the separation's part along the pole (see MutualPair) can close on the radii: the
  // satellites move along it only as far as the equator leans toward the line of sight or the sunlight,
  // and their orbits from the equator (acrossRateKmPerDay).
  double leastDaysToCrossing(std::size_t signal, double value) const override {
    const PairSignal& p = pairs_[signal];
    const double gap = std::fabs(value);
    const double speed = 1.2 * relativeKmPerDay_[groupOfPair(p)] + turningLinesKmPerDay;
    const double pull = 1.2 * (pullKmPerDay2(p.satellite) + pullKmPerDay2(p.by));
    // The time in which speed t + pull t^2 / 2 reaches the gap, in a form that loses no digits.
    const double closing = 2.0 * gap / (speed + std::sqrt(speed * speed + 2.0 * pull * gap));
    const double least = std::max(closing, gap / maxRatePerDay(signal));
    const Across& across = across_[signal];
    return across.gapKm > 0.0 ? std::max(least, across.gapKm / across.kmPerDay) : least;
  }
  // A gap closes no faster than the two satellites move, with a fifth to spare.
  double maxRatePerDay(std::size_t signal) const override {
    const PairSignal& p = pairs_[signal];
    return 1.2 *
           (ephemeris::satelliteMeanSpeedKmPerS[p.satellite] + ephemeris::satelliteMeanSpeedKmPerS[p.by]) *
           ephemeris::secondsPerDay;
  }
  // The signals of each two satellites (either hiding or darkening the other) are a group: a pair far
  // apart is not looked at while another's gaps close.
  std::size_t groupCount() const override { return 6; }
  std::size_t groupOf(std::size_t signal) const override { return groupOfPair(pairs_[signal]); }
  void sampleGroups(std::span<const std::size_t> groups, double jd, std::span<double> values) override {
    if (groups.size() == groupCount()) return sample(jd, values);
    PerSatellite<bool> which;
    for (const PairSignal& p : pairs_) {
      if (std::find(groups.begin(), groups.end(), groupOfPair(p)) != groups.end()) which[p.satellite] = true;
    }
    const ephemeris::JupiterFrame frame = system_.frameWithSatellites(jd, which);
    for (std::size_t i = 0; i < pairs_.size(); ++i) {
      const PairSignal& p = pairs_[i];
      // The occultation's gap and the eclipse's come from one pair's geometry, in that order.
      if (p.kind != EventKind::mutualOccultation || !which[p.satellite] || !which[p.by]) continue;
      if (std::find(groups.begin(), groups.end(), groupOfPair(p)) == groups.end()) continue;
      const MutualPair pair = mutualPairOf(frame, p.satellite, p.by);
      values[i] = gapOf(pair, EventKind::mutualOccultation);
      values[i + 1] = gapOf(pair, EventKind::mutualEclipse);
      keepRelativeSpeed(frame, p);
      keepAcross(pair, i);
      keepAcross(pair, i + 1);
    }
  }
  double sampleOne(std::size_t signal, double jd) override {
    const PairSignal& p = pairs_[signal];
    return gapOf(pairAt(jd, p), p.kind);
  }
  MutualGeometry geometryAt(double jd) { return mutualGeometryOf(system_.frameAt(jd)); }
  // One pair's geometry alone, as geometryAt gives it.
  MutualPair pairAt(double jd, const PairSignal& p) {
    PerSatellite<bool> which;
    which[p.satellite] = which[p.by] = true;
    return mutualPairOf(system_.frameWithSatellites(jd, which), p.satellite, p.by);
  }
  const PairSignal& pair(std::size_t signal) const { return pairs_[signal]; }
  // What hides the satellite whose light the event takes from the Earth at an instant: Jupiter's disk in
  // front of it, or Jupiter's shadow on it (no light to lose); for an eclipse also the caster's being in
  // Jupiter's shadow, where it casts none.
  HiddenBy hiddenAt(double jd, const PairSignal& p) {
    const ephemeris::JupiterFrame frame = system_.frameAt(jd);
    const SatelliteDistances own = satelliteDistancesOf(frame, p.satellite);
    if (own.eclipse < 0.0) return HiddenBy::eclipse;
    if (own.occultation < 0.0) return HiddenBy::occultation;
    if (p.kind == EventKind::mutualEclipse && satelliteDistanceOf(frame, p.by, EventKind::eclipse) < 0.0)
      return HiddenBy::eclipse;
    return HiddenBy::nothing;
  }
  bool casterInJupitersShadow(double jd, const PairSignal& p) {
    return p.kind == EventKind::mutualEclipse &&
           satelliteDistanceOf(system_.frameWithSatellite(jd, p.by), p.by, EventKind::eclipse) < 0.0;
  }

 private:
  // A signal's separation along the pole less the radii it must close on, at the last look, and how fast
  // that can close (km, km a day).
  struct Across {
    double gapKm = 0.0, kmPerDay = 1.0;
  };
  void keepAcross(const MutualPair& pair, std::size_t signal) {
    const PairSignal& p = pairs_[signal];
    const bool occultation = p.kind == EventKind::mutualOccultation;
    const double radius = ephemeris::satelliteRadiusKm[p.satellite];
    across_[signal] = {
        occultation ? pair.occultationNorthKm - radius - pair.coverRadiusKm
                    : pair.eclipseNorthKm - radius - pair.penumbraRadiusKm,
        acrossRateKmPerDay(p.satellite, p.by, occultation ? pair.sightTilt : pair.sunlightTilt)};
  }
  void keepRelativeSpeed(const ephemeris::JupiterFrame& frame, const PairSignal& p) {
    relativeKmPerDay_[groupOfPair(p)] =
        length(frame.satellites[p.satellite].velocity - frame.satellites[p.by].velocity) * ephemeris::kmPerAu;
  }
  static double pullKmPerDay2(int k) {
    const double speed = ephemeris::satelliteMeanSpeedKmPerS[k] * ephemeris::secondsPerDay;
    return speed * speed / ephemeris::satelliteMeanDistanceKm[k];
  }

  std::vector<PairSignal> pairs_ = pairSignals();
  ephemeris::JupiterSystem& system_;
  std::array<double, 6> relativeKmPerDay_{};  // each pair's at its last look
  std::vector<Across> across_ = std::vector<Across>(pairs_.size());
};

// The maximum of one pair's event: the instant of least separation, the separation then and the part of
// the satellite's disc covered (by the other's disc, or by the umbra, or else the penumbra).
Event maximumOf(MutualSignals& signals, const PairSignal& p, double start, double end) {
  const double at = minimumBetween([&](double t) { return separationOf(signals.pairAt(t, p), p.kind); },
                                   start, end, maximumWidthDays);
  const MutualPair pair = signals.pairAt(at, p);
  const double radius = ephemeris::satelliteRadiusKm[p.satellite];
  Event top{at, p.satellite, p.kind, Edge::maximum};
  top.by = p.by;
  if (p.kind == EventKind::mutualOccultation) {
    top.minSeparationKm = pair.occultationSeparationKm;
    top.covered = coveredFraction(radius, pair.coverRadiusKm, pair.occultationSeparationKm);
    top.coveredBy = CoveredBy::disc;
    return top;
  }
  top.minSeparationKm = pair.eclipseSeparationKm;
  const double umbral =
      pair.umbraRadiusKm > 0.0 ? coveredFraction(radius, pair.umbraRadiusKm, pair.eclipseSeparationKm) : 0.0;
  const bool umbralEclipse = umbral >= leastUmbralPart;
  top.covered =
      umbralEclipse ? umbral : coveredFraction(radius, pair.penumbraRadiusKm, pair.eclipseSeparationKm);
  top.coveredBy = umbralEclipse ? CoveredBy::umbra : CoveredBy::penumbra;
  return top;
}

// The light of one pair's event at an instant.
double lightAt(MutualSignals& signals, const PairSignal& p, double t) {
  return mutualLight(signals.pairAt(t, p), p.satellite, p.by, p.kind);
}

// The least light in a stretch of the event where it falls and then rises once: its instant (to a tenth
// of a second) and the light then, looked for first at the least separation (where an occultation's
// light is least, and an eclipse's within seconds).
void addLeastLight(MutualSignals& signals, const PairSignal& p, double from, double to, Event& top) {
  const Least least = leastByParabolas([&](double t) { return lightAt(signals, p, t); }, from, to,
                                       leastLightWidthDays, top.julianDay);
  top.leastLightJulianDay = least.at;
  top.leastLightFraction = least.value;
}

// How long the light stays more than 1 % below the light before, from the event's deepest least out to
// its two contacts (where the light is whole): each edge where the drop is 1 %, closed in from the light's
// values to a tenth of a second.
double daysAboveOnePercent(MutualSignals& signals, const PairSignal& p, double start, double end,
                           const Event& deepest) {
  if (deepest.leastLightFraction >= 1.0 - measurableDrop) return 0.0;
  const auto belowTheLevel = [&](double t) { return lightAt(signals, p, t) - (1.0 - measurableDrop); };
  const double atLeast = deepest.leastLightFraction - (1.0 - measurableDrop), atContact = measurableDrop;
  const double least = deepest.leastLightJulianDay;
  const double last = rootWithin(belowTheLevel, least, atLeast, end, atContact, leastLightWidthDays);
  // The light falls much as it rises again: the first edge first looked for as far before the least,
  // in proportion to the contacts', as the last lies after it.
  const double mirrored = least - (last - least) * (least - start) / (end - least);
  return last - rootWithin(belowTheLevel, start, atContact, least, atLeast, leastLightWidthDays, mirrored);
}

// The stretches of an event between its contacts in each of which the separation of the centres falls
// once and rises once: cut where it rises to a local greatest between two least ones, looked at every
// ten seconds (at least sixteen times). A slow event whose satellites' motions across the sky nearly
// cancel has two or more such stretches, each a minimum of the light. The separation is smooth over
// minutes: it is looked at every minute first, and every ten seconds only about where it turns (and at
// the ends), elsewhere it falls or rises throughout and holds neither a least nor a greatest.
std::vector<std::pair<double, double>> stretchesOfOneLeast(MutualSignals& signals, const PairSignal& p,
                                                           double start, double end) {
  constexpr double lookDays = 10.0 / 86400.0;
  constexpr int finePerCoarse = 6;
  const int looks = std::max(16, static_cast<int>(std::ceil((end - start) / lookDays)));
  const auto instant = [&](int i) { return start + (end - start) * i / looks; };
  std::vector<double> separation(static_cast<std::size_t>(looks) + 1,
                                 std::numeric_limits<double>::quiet_NaN());
  const auto at = [&](int i) -> double {
    double& s = separation[static_cast<std::size_t>(i)];
    if (std::isnan(s)) s = separationOf(signals.pairAt(instant(i), p), p.kind);
    return s;
  };
  // The minutes' looks, and which way the separation goes from each to the next.
  std::vector<int> coarse;
  for (int i = 0; i < looks; i += finePerCoarse) coarse.push_back(i);
  coarse.push_back(looks);
  const std::size_t intervals = coarse.size() - 1;
  std::vector<int> way(intervals);
  for (std::size_t j = 0; j < intervals; ++j) {
    const double from = at(coarse[j]), to = at(coarse[j + 1]);
    way[j] = to > from ? 1 : to < from ? -1 : 0;
  }
  // The ten-second looks where it may turn: the first and last minutes, each minute that goes neither
  // way or another way than a neighbour, one look beyond on each side.
  std::vector<bool> fine(static_cast<std::size_t>(looks) + 1, false);
  for (std::size_t j = 0; j < intervals; ++j) {
    const bool turns =
        j == 0 || j + 1 == intervals || way[j] == 0 || way[j] != way[j - 1] || way[j] != way[j + 1];
    if (!turns) continue;
    for (int i = std::max(0, coarse[j] - 1); i <= std::min(looks, coarse[j + 1] + 1); ++i)
      fine[static_cast<std::size_t>(i)] = true;
  }
  std::vector<std::pair<double, double>> stretches;
  double from = start;
  bool fallen = false;  // the separation has fallen to a least since the last cut
  for (int i = 1; i < looks; ++i) {
    if (!fine[static_cast<std::size_t>(i)]) continue;
    const double before = at(i - 1), here = at(i), after = at(i + 1);
    if (here < before && here <= after) fallen = true;
    if (fallen && here >= before && here > after) {
      const double cut = instant(i);
      stretches.emplace_back(from, cut);
      from = cut;
      fallen = false;
    }
  }
  stretches.emplace_back(from, end);
  return stretches;
}

// The maxima of one pair's event, one for each minimum of the light: two neighbouring minima that the
// light between does not part (areOneMinimum) are one, the deeper standing for both.
std::vector<Event> maximaOf(MutualSignals& signals, const PairSignal& p, double start, double end) {
  std::vector<Event> maxima;
  double lastCut = start;
  for (const auto& [from, to] : stretchesOfOneLeast(signals, p, start, end)) {
    Event top = maximumOf(signals, p, from, to);
    addLeastLight(signals, p, from, to, top);
    if (!maxima.empty()) {
      Event& previous = maxima.back();
      if (areOneMinimum(previous.leastLightFraction, lightAt(signals, p, lastCut), top.leastLightFraction)) {
        previous = deeperOf(previous, top);
        lastCut = to;
        continue;
      }
    }
    maxima.push_back(top);
    lastCut = to;
  }
  return maxima;
}

}  // namespace

namespace {

// Which of a scan's events are worked out: those whose first contact falls in [startsFrom, startsBefore)
// and some edge of which falls after the millisecond `after` and up to `through`.
struct Wanted {
  double startsFrom, startsBefore;
  long long after = std::numeric_limits<long long>::min(), through = std::numeric_limits<long long>::max();
  bool operator()(double start, double end) const {
    return start >= startsFrom && start < startsBefore && millisecondsOf(end) > after &&
           millisecondsOf(start) <= through;
  }
};

// The mutual events a scan of [from, to] finds that are wanted: one under way at `from` or not over by
// `to` is left out.
std::vector<Event> mutualEventsIn(double from, double to, const Wanted& wanted,
                                  ephemeris::JupiterSystem& system) {
  std::vector<Event> events;
  if (!(to >= from)) return events;
  MutualSignals signals(system);
  // Where each pair's contact began, while it lasts.
  std::map<std::tuple<int, int, EventKind>, double> started;
  scanForCrossings(signals, {from, to, mutualScanStepDays}, {}, [&](std::span<const Crossing> crossings) {
    for (const Crossing& crossing : crossings) {
      const PairSignal& p = signals.pair(crossing.signal);
      const auto key = std::tuple{p.satellite, p.by, p.kind};
      if (crossing.entering) {
        started[key] = crossing.julianDay;
        continue;
      }
      const auto began = started.find(key);
      if (began == started.end()) continue;  // under way when the scan began
      const double start = began->second;
      started.erase(began);
      const double end = crossing.julianDay;
      if (!wanted(start, end)) continue;
      const std::vector<Event> maxima = maximaOf(signals, p, start, end);
      // Where Jupiter's shadow keeps the sunlight from the caster there is no eclipse at all.
      if (signals.casterInJupitersShadow(maxima.front().julianDay, p)) continue;
      const Event& deepest = deepestOf(maxima);
      const double aboveOnePercent = daysAboveOnePercent(signals, p, start, end, deepest);
      // Each edge of the event carries its contacts and the light of its deepest least; each maximum its own
      // least, and its own occurrence (a calendar entry of its own).
      const auto edgeOf = [&](Event e, Edge edge, double at) {
        e.edge = edge;
        e.julianDay = at;
        e.by = p.by;
        e.contactsFrom = start;
        e.contactsTo = end;
        e.dropAboveOnePercentDays = aboveOnePercent;
        e.hiddenBy = signals.hiddenAt(at, p);
        e.occurrence = mutualOccurrence(e.edge == Edge::maximum ? at : maxima.front().julianDay);
        events.push_back(e);
      };
      edgeOf(deepest, Edge::start, start);
      for (const Event& top : maxima) edgeOf(top, Edge::maximum, top.julianDay);
      edgeOf(deepest, Edge::end, end);
    }
    return true;
  });
  std::stable_sort(events.begin(), events.end(),
                   [](const Event& a, const Event& b) { return a.julianDay < b.julianDay; });
  return events;
}

}  // namespace

std::vector<Event> findMutualEvents(double from, double to) {
  ephemeris::JupiterSystem system;
  return findMutualEvents(from, to, system);
}

std::vector<Event> findMutualEvents(double from, double to, ephemeris::JupiterSystem& system) {
  return mutualEventsIn(from, to, {from, std::numeric_limits<double>::infinity()}, system);
}

std::vector<Event> findMutualEventsTouching(double from, double to, long long after, long long through,
                                            ephemeris::JupiterSystem& system) {
  return mutualEventsIn(from, to, {from, std::numeric_limits<double>::infinity(), after, through}, system);
}

MutualEventStream::MutualEventStream(double from, double to, ephemeris::JupiterSystem& system,
                                     double stretchDays)
    : from_(from), to_(to), stretchDays_(stretchDays), system_(system), searchedTo_(from) {}

bool MutualEventStream::passOnThrough(double julianDay, const std::function<bool(const Event&)>& sink) {
  // Each stretch is scanned a day beyond both its ends, so that an event beginning near a boundary is
  // seen whole by both scans; both refine its first contact to the same millisecond, and the stretch in
  // which that falls keeps it.
  while (searchedTo_ < to_ && searchedTo_ <= julianDay) {
    const double end = std::min(searchedTo_ + stretchDays_, to_);
    const auto found =
        mutualEventsIn(std::max(from_, searchedTo_ - overlapDays), std::min(to_, end + overlapDays),
                       {searchedTo_, end < to_ ? end : std::numeric_limits<double>::infinity()}, system_);
    const auto middle = pending_.insert(pending_.end(), found.begin(), found.end());
    std::inplace_merge(pending_.begin(), middle, pending_.end(),
                       [](const Event& a, const Event& b) { return a.julianDay < b.julianDay; });
    searchedTo_ = end;
  }
  std::size_t handed = 0;
  bool more = true;
  while (more && handed < pending_.size() && pending_[handed].julianDay <= julianDay)
    more = sink(pending_[handed++]);
  pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(handed));
  return more;
}

}  // namespace jovian::events
