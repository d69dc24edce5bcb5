// The one-line diagram of the satellites about Jupiter.

#include "almanac/format/diagram.hpp"

#include <cmath>

namespace jovian::almanac {

namespace {

// Left off the line: a satellite over the disk, behind it, or unseen in Jupiter's shadow.
bool offTheLine(const events::SatelliteSky& s) {
  return s.phenomena.inTransit || s.phenomena.occulted || s.phenomena.inEclipse;
}

}  // namespace

std::string diagramLine(const events::Sky& sky, int westSign, int width) {
  const int middle = width / 2;
  std::string line(static_cast<std::size_t>(width), ' ');
  line[static_cast<std::size_t>(middle)] = 'O';
  line.front() = westSign > 0 ? 'E' : 'W';
  line.back() = westSign > 0 ? 'W' : 'E';
  for (const int k : satelliteNumbers) {
    const events::SatelliteSky& s = sky.satellites[k];
    if (offTheLine(s)) continue;
    int column = middle + static_cast<int>(std::lround(westSign * s.x));
    if (column == middle) column += s.x * westSign > 0 ? 1 : -1;  // beside the limb, not on the planet
    // Two satellites a radius apart: the later one steps outward.
    const int outward = column > middle ? 1 : -1;
    while (column > 0 && column < width - 1 && line[static_cast<std::size_t>(column)] != ' ')
      column += outward;
    if (column > 0 && column < width - 1) line[static_cast<std::size_t>(column)] = static_cast<char>('0' + k);
  }
  return line;
}

}  // namespace jovian::almanac
