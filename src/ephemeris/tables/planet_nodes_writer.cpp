// Writes the planets' series at their fits' nodes over 1900-2100 (see planet_fits.hpp) as C++ data,
// from the same series and the same nodes as the program's own fits, each state's numbers exactly (hex
// floats). Run by the build: planet_nodes_writer FILE.

#include <array>
#include <cmath>
#include <cstdio>
#include <span>
#include <vector>

#include "ephemeris/planet_fits.hpp"

namespace {

using jovian::ephemeris::State;

// The segments that hold 1900-2100 with a segment's margin either side.
constexpr double firstDay = 2415020.5, lastDay = 2488069.5;

void writeTable(std::FILE* out, const char* planet, const char* name, double days, std::size_t nodes,
                void (*atNodes)(double, std::span<std::array<State, 1>>)) {
  const long first = static_cast<long>(std::floor(firstDay / days)) - 1;
  const long last = static_cast<long>(std::floor(lastDay / days)) + 1;
  std::fprintf(out, "constexpr long first%sSegment = %ld;\n", planet, first);
  std::fprintf(out, "constexpr State %sNodes[][%zu] = {\n", name, nodes);
  std::vector<std::array<State, 1>> states(nodes);
  for (long segment = first; segment <= last; ++segment) {
    atNodes(static_cast<double>(segment) * days, states);
    std::fprintf(out, "    {");
    for (const auto& [s] : states) {
      std::fprintf(out, "{{%a, %a, %a}, {%a, %a, %a}},", s.position.x, s.position.y, s.position.z,
                   s.velocity.x, s.velocity.y, s.velocity.z);
    }
    std::fprintf(out, "},\n");
  }
  std::fprintf(out, "};\n");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: planet_nodes_writer FILE\n");
    return 2;
  }
  std::FILE* out = std::fopen(argv[1], "w");
  if (out == nullptr) {
    std::perror(argv[1]);
    return 1;
  }
  std::fprintf(out, "// Written by planet_nodes_writer when the program was built. Do not edit.\n");
  using namespace jovian::ephemeris;
  writeTable(out, "Earth", "earth", earthFitDays, EarthFit::nodes, earthAtNodes);
  writeTable(out, "Jupiter", "jupiter", jupiterFitDays, JupiterFit::nodes, jupiterAtNodes);
  const bool written = std::ferror(out) == 0;
  return std::fclose(out) == 0 && written ? 0 : 1;
}
