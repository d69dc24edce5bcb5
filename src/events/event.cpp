#include "events/event.hpp"

#include "phenomena/decisions.hpp"

namespace jovian::events {

double offsetEastOfMeridian(const Feature& feature, double centralMeridian, double julianDay) {
  const double offset = phenomena::featureOffset(feature.longitudeAt(julianDay), centralMeridian);
  return offset > 180.0 ? offset - 360.0 : offset;
}

Feature areaFeature(double latitude, double longitude) {
  return {longitude, phenomena::turnsWithSystemI(latitude)};
}

}  // namespace jovian::events
