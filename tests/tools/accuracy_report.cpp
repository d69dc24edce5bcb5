// Measures the almanac's events against the references in tests/reference/ and prints the figures the
// README quotes: for each year of sky_events_YYYY.csv and each theory, per satellite and phenomenon, how
// many edges match, and the median, 95th percentile and worst difference in seconds; and the mutual
// events of mutual_reference.csv. Not a test: it takes a minute or two (run it from a release build).
//   build/.../accuracy_report [precise|l1.2|low]...

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "events/mutual/event_list.hpp"
#include "events/mutual/mutual_events.hpp"
#include "events/search/event_search.hpp"
#include "support/reference_data.hpp"

namespace {

using namespace jovian;

struct Edge {
  double julianDay;
  int satellite;
  int kind;
  bool start;
};

constexpr const char* kindNames[] = {"transit", "shadow", "occultation", "eclipse"};

int kindOf(const std::string& name) {
  for (int i = 0; i < 4; ++i)
    if (name == kindNames[i]) return i;
  return -1;
}

struct Summary {
  std::vector<double> errors;  // seconds
  int unmatched = 0;
};

void print(const char* label, Summary s) {
  std::sort(s.errors.begin(), s.errors.end());
  if (s.errors.empty()) {
    std::printf("  %-26s none (%d unmatched)\n", label, s.unmatched);
    return;
  }
  const auto at = [&](double q) {
    return s.errors[static_cast<std::size_t>(q * static_cast<double>(s.errors.size() - 1))];
  };
  std::printf("  %-26s %5zu edges, %d unmatched: median %7.2f s, 95 %% %7.2f s, worst %7.2f s\n", label,
              s.errors.size(), s.unmatched, at(0.5), at(0.95), s.errors.back());
}

// Matches each edge of the reference with ours of the same satellite, kind and direction.
void compareYear(int year, events::Theory theory) {
  const auto rows = testing::readReference("sky_events_" + std::to_string(year) + ".csv");
  std::vector<Edge> reference;
  for (const auto& r : rows)
    reference.push_back({std::stod(r[0]), std::stoi(r[1]), kindOf(r[2]), r[3] == "start"});
  const double from = std::floor(reference.front().julianDay - 0.5) + 0.5;
  const double to = std::floor(reference.back().julianDay - 0.5) + 1.5;
  std::vector<Edge> ours;
  events::findEvents({from, to, {0.0, true}, std::nullopt, theory}, [&](const events::Event& e) {
    if (e.satellite != 0)
      ours.push_back({e.julianDay, e.satellite, static_cast<int>(e.kind), e.edge == events::Edge::start});
    return true;
  });
  const double window = theory == events::Theory::low ? 40.0 / 1440.0 : 600.0 / 86400.0;
  std::map<std::pair<int, int>, Summary> summaries;
  std::map<int, Summary> bySatellite;
  Summary all;
  for (const Edge& r : reference) {
    double best = 1e9;
    for (const Edge& o : ours) {
      if (o.satellite == r.satellite && o.kind == r.kind && o.start == r.start)
        best = std::min(best, std::fabs(o.julianDay - r.julianDay) * 86400.0);
    }
    auto& s = summaries[{r.satellite, r.kind}];
    auto& satellite = bySatellite[r.satellite];
    if (best > window * 86400.0) {
      ++s.unmatched;
      ++satellite.unmatched;
      ++all.unmatched;
      continue;
    }
    s.errors.push_back(best);
    satellite.errors.push_back(best);
    all.errors.push_back(best);
  }
  int extra = 0;  // ours without the reference's
  for (const Edge& o : ours) {
    const bool matched = std::any_of(reference.begin(), reference.end(), [&](const Edge& r) {
      return o.satellite == r.satellite && o.kind == r.kind && o.start == r.start &&
             std::fabs(o.julianDay - r.julianDay) <= window;
    });
    if (!matched) {
      ++extra;
      std::printf("  ours only: %s %s %s at JD %.6f\n", satelliteNames[o.satellite], kindNames[o.kind],
                  o.start ? "start" : "end", o.julianDay);
    }
  }
  std::printf("%d, %s theory: %zu reference edges, %zu ours, %d of ours not in the reference\n", year,
              theory == events::Theory::low   ? "low"
              : theory == events::Theory::l12 ? "l1.2"
                                              : "precise",
              reference.size(), ours.size(), extra);
  print("all", all);
  for (const auto& [satellite, s] : bySatellite) print(satelliteNames[satellite], s);
  for (const auto& [key, s] : summaries) {
    const std::string label = std::string(satelliteNames[key.first]) + " " + kindNames[key.second];
    print(label.c_str(), s);
  }
}

void compareMutual() {
  const auto rows = testing::readReference("mutual_reference.csv");
  const double from = std::floor(std::stod(rows.front()[0]) - 0.5) + 0.5;
  const double to = std::floor(std::stod(rows.back()[0]) - 0.5) + 1.5;
  const auto ours = events::findMutualEvents(from, to);
  Summary contacts, maxima;
  for (const auto& r : rows) {
    const auto kind =
        r[3] == "occultation" ? events::EventKind::mutualOccultation : events::EventKind::mutualEclipse;
    const auto edge = r[4] == "start" ? events::Edge::start
                      : r[4] == "max" ? events::Edge::maximum
                                      : events::Edge::end;
    double best = 1e9;
    for (const auto& e : ours) {
      if (e.satellite == std::stoi(r[1]) && e.by == std::stoi(r[2]) && e.kind == kind && e.edge == edge)
        best = std::min(best, std::fabs(e.julianDay - std::stod(r[0])) * 86400.0);
    }
    auto& s = edge == events::Edge::maximum ? maxima : contacts;
    if (best > 600.0) {
      ++s.unmatched;
    } else {
      s.errors.push_back(best);
    }
  }
  std::printf("mutual events, %zu reference edges, %zu ours\n", rows.size(), ours.size());
  print("contacts", contacts);
  print("maxima", maxima);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<events::Theory> theories;
  for (int i = 1; i < argc; ++i)
    theories.push_back(std::string(argv[i]) == "low"    ? events::Theory::low
                       : std::string(argv[i]) == "l1.2" ? events::Theory::l12
                                                        : events::Theory::precise);
  if (theories.empty()) theories = {events::Theory::precise, events::Theory::low};
  for (const auto theory : theories) {
    for (const int year : {1995, 2027, 2060}) compareYear(year, theory);
  }
  compareMutual();
  return 0;
}
