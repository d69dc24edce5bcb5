#include "ephemeris/planet_fits.hpp"

#include "ephemeris/planets.hpp"

namespace jovian::ephemeris {

void earthAtNodes(double start, std::span<std::array<State, 1>> out) {
  static const auto offsets = EarthFit::nodeOffsets(earthFitDays);
  for (std::size_t j = 0; j < offsets.size(); ++j) out[j][0] = earthHeliocentric(start, offsets[j]);
}

void jupiterAtNodes(double start, std::span<std::array<State, 1>> out) {
  static const auto offsets = JupiterFit::nodeOffsets(jupiterFitDays);
  for (std::size_t j = 0; j < offsets.size(); ++j) out[j][0] = jupiterHeliocentric(start, offsets[j]);
}

}  // namespace jovian::ephemeris
