#pragma once

#include <optional>

#include "astro/jupiter_ephemeris.hpp"
#include "astro/satellites.hpp"
#include "phenomena/decisions.hpp"

namespace jovian::phenomena {

// What is happening to one satellite at one instant, decided as the running program decides it.
struct SatellitePhenomena {
  std::optional<Configuration> configuration;
  bool inTransit = false;
  bool inShadow = false;
  bool occulted = false;
  bool inEclipse = false;
  bool operator==(const SatellitePhenomena&) const = default;
};

// The four phenomena of a satellite, in the order of the almanac's table of notations.
enum class Phenomenon { transit, shadow, occultation, eclipse };
inline constexpr Phenomenon allPhenomena[] = {Phenomenon::transit, Phenomenon::shadow,
                                              Phenomenon::occultation, Phenomenon::eclipse};

// Is this phenomenon of satellite k happening, as the running program decides it?
bool isHappening(Phenomenon phenomenon, int k, const astro::SatelliteEphemeris& satellites,
                 const astro::JupiterEphemeris& jupiter);

// The phenomena of the four satellites from the instant's ephemerides, with `satelliteBand` the
// tolerance of the configurations.
PerSatellite<SatellitePhenomena> satellitePhenomena(const astro::SatelliteEphemeris& satellites,
                                                    const astro::JupiterEphemeris& jupiter,
                                                    double satelliteBand);

}  // namespace jovian::phenomena
