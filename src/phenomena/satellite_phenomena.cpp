#include "phenomena/satellite_phenomena.hpp"

namespace jovian::phenomena {

astro::PerSatellite<SatellitePhenomena> satellitePhenomena(const astro::SatelliteEphemeris& satellites,
                                                           const astro::JupiterEphemeris& jupiter,
                                                           double satelliteBand) {
  const EclipseGeometry geometry = eclipseGeometryOf(jupiter.sunDeclination, jupiter.phaseAngle);
  astro::PerSatellite<SatellitePhenomena> result;
  for (const int k : astro::satelliteNumbers) {
    const double angle = satellites.orbitalAngle[k];
    auto& p = result[k];
    p.configuration = configurationOf(angle, satelliteBand);
    p.inTransit = isInTransit(angle, satellites.x[k], satellites.y[k]);
    p.inShadow = shadowOnDisk(satellites.correctedAngle[k], satellites.radius[k], jupiter.phaseAngle,
                              jupiter.sunDeclination)
                     .has_value();
    p.occulted = isOcculted(angle, satellites.x[k], satellites.y[k]);
    p.inEclipse = isEclipsed(angle, satellites.radius[k], satellites.x[k],
                             shadowAxisOffset(astro::meanOrbitRadius[k], jupiter.phaseAngle), geometry);
  }
  return result;
}

}  // namespace jovian::phenomena
