#include <algorithm>
#include <cmath>
#include <optional>

#include "almanac/chart/chart.hpp"

namespace jovian::almanac {

namespace {

constexpr double sampleDays = 5.0 / 1440.0;

}  // namespace

std::vector<ChartSample> chartSamplesOf(const ChartRequest& request) {
  events::SkySource source(request.theory);
  std::optional<ephemeris::SiteSky> siteSky;
  if (request.site) siteSky.emplace(*request.site);
  std::vector<ChartSample> samples;
  const auto count = static_cast<long>(std::ceil((request.to - request.from) / sampleDays));
  for (long n = 0; n <= count; ++n) {
    const double jd = std::min(request.from + static_cast<double>(n) * sampleDays, request.to);
    const events::Sky sky = source.at(jd, 0.0);
    ChartSample s{jd, {}, {}, {}, {}, false};
    for (const int k : satelliteNumbers) {
      const events::SatelliteSky& satellite = sky.satellites[k];
      s.x[k] = satellite.x;
      s.hidden[k] = satellite.hidden();
      s.shadow[k] = satellite.phenomena.inShadow;
      s.shadowX[k] = satellite.shadowX.value_or(0.0);
    }
    if (siteSky) s.night = ephemeris::isDarkWithJupiterUp(siteSky->altitudesAt(jd), request.night);
    samples.push_back(s);
  }
  return samples;
}

}  // namespace jovian::almanac
