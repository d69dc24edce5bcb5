#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "almanac/sky_at.hpp"
#include "phenomena/decisions.hpp"
#include "phenomena/satellite_phenomena.hpp"

namespace jovian::almanac {

// The order is that of the almanac's table of notations.
enum class EventKind {
  transit,
  shadow,
  occultation,
  eclipse,
  redSpotMeridian,
  areaMeridian,
  mutualOccultation,  // one satellite in front of another, seen from the Earth
  mutualEclipse,      // one satellite's penumbra on another, seen from the Sun
};
// A mutual event has a start (first contact), a maximum (least separation of the centres) and an end.
enum class Edge { start, end, passage, maximum };

// What hides a satellite's disc at a mutual event's maximum.
enum class CoveredBy { disc, umbra, penumbra };

// Why a contact cannot be seen: the satellite is behind the disk, or in Jupiter's shadow.
enum class HiddenBy { nothing, occultation, eclipse };

struct Event {
  double julianDay;
  int satellite;  // 1..4, or 0 for the Red Spot and the user's area
  EventKind kind;
  Edge edge;
  // An eclipse's disappearance or reappearance while the satellite is behind the disk, or an
  // occultation's while it is in Jupiter's shadow, cannot be seen; everything else can.
  HiddenBy hiddenBy = HiddenBy::nothing;
  bool observable() const { return hiddenBy == HiddenBy::nothing; }
  // Mutual events: the other satellite (the one in front, or whose shadow it is) and, at the maximum, the
  // least separation of the centres and the fraction of the satellite's disc covered.
  int by = 0;
  double minSeparationKm = 0.0;
  double covered = 0.0;
  CoveredBy coveredBy = CoveredBy::disc;
};

// A surface feature followed across the central meridian: a longitude in System I or II.
struct Feature {
  double longitude;  // at the epoch
  bool systemI;
  double driftPerDay = 0.0;  // degrees of longitude a day (the Red Spot drifts in System II)
  double epoch = 0.0;        // Julian Day at which `longitude` holds
  double longitudeAt(double julianDay) const { return longitude + driftPerDay * (julianDay - epoch); }
};

struct EventSearch {
  double from;  // Julian Days, UT
  double to;
  Feature redSpot{phenomena::redSpotLongitude, true};
  std::optional<Feature> area;
  Theory theory = Theory::low;
  bool mutual = false;  // the satellites' mutual occultations and eclipses too (precise theory only)
};

// How often the mutual events' search looks: every minute. Their contacts last minutes; one shorter than
// that (a graze) may be missed.
inline constexpr double mutualScanStepDays = 1.0 / 1440.0;

// The mutual occultations and eclipses between `from` and `to` on the precise theory, three events each
// (start, maximum, end), in time order.
std::vector<Event> findMutualEvents(double from, double to);

// How often the precise search looks at its signed distances: every five minutes. A sign change between
// two looks is bisected; a phenomenon shorter than that (a grazing one) may be missed.
inline constexpr double preciseScanStepDays = 5.0 / 1440.0;

// How often the search looks: a minute. The shortest phenomena, grazing passages of Callisto aside,
// last well over an hour, and a meridian passage is a crossing that no scan step can jump over.
inline constexpr double scanStepDays = 1.0 / 1440.0;

// Every start and end of each satellite's transit, shadow transit, occultation and eclipse, and every
// central-meridian passage of the Red Spot and of the area, between `from` and `to`, each the middle of
// the last millisecond of a bisection of the decision's boundary. `sink` hears them in time order, each
// as soon as every earlier one is known, so that a long search prints as it goes; `progress` hears the
// fraction done.
void findEvents(const EventSearch& search, const std::function<void(const Event&)>& sink,
                const std::function<void(double)>& progress = {});
// The same, gathered in a list.
std::vector<Event> findEvents(const EventSearch& search);

// Is the phenomenon of this kind (transit, shadow, occultation, eclipse) happening, as decided?
bool isHappening(const phenomena::SatellitePhenomena& phenomena, EventKind kind);

// The System I or II longitude of a feature at the user's latitude, as the running program chooses it.
Feature areaFeature(double latitude, double longitude);

}  // namespace jovian::almanac
