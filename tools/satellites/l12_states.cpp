// L1.2's jovicentric states of one satellite at the instants of a file of JPL samples (as
// sample_jpl_satellites writes them), for the fit of the correction (fit_jpl_corrections.py):
//   l12_states SATELLITE < jpl_samples.bin > l12_samples.bin
// Each record in: seven doubles (Terrestrial Time, then place and velocity); each record out: the same
// instant, then L1.2's place (km) and velocity (km a day) on the J2000 equator.

#include <array>
#include <cstdio>
#include <cstdlib>

#include "ephemeris/constants.hpp"
#include "ephemeris/galilean_satellites.hpp"

int main(int argc, char** argv) {
  using namespace jovian::ephemeris;
  const int k = argc == 2 ? std::atoi(argv[1]) : 0;
  if (k < 1 || k > 4) {
    std::fprintf(stderr, "usage: l12_states SATELLITE < jpl_samples.bin > l12_samples.bin\n");
    return 2;
  }
  std::array<double, 7> in{};
  while (std::fread(in.data(), sizeof in, 1, stdin) == 1) {
    const State s = galileanSatellite(in[0], k, SatelliteTheory::l12);
    const std::array<double, 7> out{in[0],
                                    s.position.x * kmPerAu,
                                    s.position.y * kmPerAu,
                                    s.position.z * kmPerAu,
                                    s.velocity.x * kmPerAu,
                                    s.velocity.y * kmPerAu,
                                    s.velocity.z * kmPerAu};
    if (std::fwrite(out.data(), sizeof out, 1, stdout) != 1) {
      std::perror("l12_states");
      return 1;
    }
  }
  return 0;
}
