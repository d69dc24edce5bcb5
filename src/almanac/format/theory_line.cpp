#include "almanac/format/theory_line.hpp"

namespace jovian::almanac {

std::string theoryLine(events::Theory theory, const std::optional<TimeZone>& zone) {
  std::string line = theory == events::Theory::precise
                         ? "# precise theory: satellites of L1.2 fitted to JPL's, VSOP87 Jupiter, the oblate "
                           "planet; times UT\n"
                     : theory == events::Theory::l12
                         ? "# precise theory: L1.2 satellites, VSOP87 Jupiter, the oblate planet; times UT\n"
                         : "# low-precision theory: the window program's method; times UT\n";
  if (zone) line.replace(line.rfind("UT"), 2, zone->name());
  return line;
}

}  // namespace jovian::almanac
