#pragma once

namespace jovian::ephemeris {

// Which theory gives the Galilean satellites' places: L1.2 corrected to JPL's ephemeris (the default: within
// a few kilometres of JPL's satellites over 1900-2100), or L1.2 as it stands (tens to hundreds of kilometres
// off by now, kept so that lists made with it can be made again).
enum class SatelliteTheory { fittedToJpl, l12 };

}  // namespace jovian::ephemeris
