#include "almanac/clock.hpp"

#include <chrono>
#include <cmath>

namespace jovian::almanac {

long long unixSecondsOf(double julianDay) {
  return static_cast<long long>(std::floor((julianDay - unixEpochJulianDay) * secondsPerDay + 0.5));
}

double currentJulianDay() {
  const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
  return unixEpochJulianDay + std::chrono::duration<double>(sinceEpoch).count() / secondsPerDay;
}

}  // namespace jovian::almanac
