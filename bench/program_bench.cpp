// The almanac program itself over a year (or two centuries), as a user runs it with its output sent to
// /dev/null: the wall time of the whole run and the program's peak resident size, which must stay flat
// however long the run. By default on every processor the machine allows; "one core" and "two cores"
// runs are pinned with taskset, as the targets of one core are measured.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Run {
  const char* name;
  std::vector<std::string> arguments;
  bool overAYear = true;
  const char* cores = nullptr;  // a taskset list, or every processor
};

// A year of each (the instants added below), and the start alone for the floor: the program and its
// libraries loaded.
const std::vector<Run> runs = {
    {"start-up only", {"--version"}, false},
    {"table low text", {"table", "--theory", "low", "--step", "1m"}},
    {"table low json", {"table", "--theory", "low", "--step", "1m", "--format", "json"}},
    {"table precise json", {"table", "--step", "1m", "--format", "json"}},
    {"events precise", {"events"}},
    {"events mutual", {"events", "--mutual"}},
    {"table precise json, one core", {"table", "--step", "1m", "--format", "json"}, true, "0"},
    // The compiled peer (a C program on Astronomy Engine's C library with per-satellite schedules,
    // inverse-quadratic roots and Chebyshev caches, measured with ours by turns, medians of 11 rounds: the
    // same 3,052 contacts of 2027) takes 14.2 ms for a year on one core (20.8 ms on our series; 242 ms for
    // twenty years), 24 ms with its mutual events, which compute no light. It cannot be built here: the
    // yardstick is the JavaScript peer, bench/peer/compare-events, by turns with this year's run (the
    // compiled peer is 111 times faster than it was on that machine).
    {"events precise, one core", {"events"}, true, "0"},
    {"events mutual, one core", {"events", "--mutual"}, true, "0"},
    {"events site visible, one core", {"events", "--site", "48.85,2.35,35", "--visible"}, true, "0"},
    // Twenty years on every processor, with and without the mutual events: the compiled peer takes 36 ms
    // for the plain twenty years on 15 cores (it finds the contacts alone) and 52 ms with its mutual
    // events; ours with --mutual is to take at most 1.5 times our own plain twenty years.
    {"events 2020-2040", {"events", "--from", "2020-01-01", "--to", "2040-01-01", "--allow-large"}, false},
    {"events mutual 2020-2040",
     {"events", "--mutual", "--from", "2020-01-01", "--to", "2040-01-01", "--allow-large"},
     false},
    {"events 1900-2100", {"events", "--from", "1900-01-01", "--to", "2099-12-31", "--allow-large"}, false},
    {"events 1900-2100, two cores",
     {"events", "--from", "1900-01-01", "--to", "2099-12-31", "--allow-large"},
     false,
     "0,1"},
    // A year of radio windows for one site, on one core: the target is 0.2 s.
    {"radio site visible, one core", {"radio", "--site", "48.85,2.35,35", "--visible"}, true, "0"},
    {"highlights", {"highlights"}},
    {"highlights, one core", {"highlights"}, true, "0"},
    {"highlights 1900-2100",
     {"highlights", "--from", "1900-01-01", "--to", "2099-12-31", "--allow-large"},
     false},
};

// Runs the almanac once; gives its peak resident size in KiB, or -1 if it did not end well.
double runOnce(const Run& run) {
  std::vector<std::string> words;
  if (run.cores != nullptr) words = {"/usr/bin/taskset", "-c", run.cores};
  words.emplace_back(JOVIAN_ALMANAC);
  words.insert(words.end(), run.arguments.begin(), run.arguments.end());
  if (run.overAYear) {
    for (const char* bound : {"--from", "2027-01-01", "--to", "2028-01-01"}) words.emplace_back(bound);
  }
  std::vector<char*> argv;
  for (auto& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  const int failed = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) return -1;
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return static_cast<double>(usage.ru_maxrss);
}

void aYearOfTheAlmanac(benchmark::State& state) {
  const Run& run = runs[static_cast<std::size_t>(state.range(0))];
  double peak = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const double kib = runOnce(run);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    if (kib < 0) {
      state.SkipWithError("the almanac failed");
      return;
    }
    peak = std::max(peak, kib);
  }
  state.counters["peakKiB"] = peak;
  state.SetLabel(run.name);
}
BENCHMARK(aYearOfTheAlmanac)
    ->DenseRange(0, static_cast<int>(runs.size()) - 1)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// A campaign at once: `fit` over a folder of 200 curves (the 2009 campaign's eight sample curves, 25
// copies of each), on every processor and on one: the batch is to run at least 0.7 times the number of
// processors faster on all of them. Measured by turns (a shared machine), the medians compared.
// The folder of curves, made once and removed when the program ends.
class CampaignFolder {
 public:
  CampaignFolder() {
    char pattern[] = "/tmp/jovian-campaign-bench-XXXXXX";
    path_ = mkdtemp(pattern);
    const std::filesystem::path samples =
        std::filesystem::path(JOVIAN_REFERENCE_DIR) / "published" / "phemu09_sample";
    int k = 0;
    for (int copy = 0; copy < 25; ++copy) {
      for (const auto& entry : std::filesystem::directory_iterator(samples)) {
        std::filesystem::copy_file(
            entry.path(), path_ + "/" + std::to_string(k++) + "_" + entry.path().filename().string());
      }
    }
  }
  ~CampaignFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  CampaignFolder(const CampaignFolder&) = delete;
  CampaignFolder& operator=(const CampaignFolder&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

const std::string& campaignFolder() {
  static const CampaignFolder folder;
  return folder.path();
}

void aCampaignOfCurves(benchmark::State& state) {
  const bool oneCore = state.range(0) == 1;
  const Run run{oneCore ? "fit 200 curves, one core" : "fit 200 curves",
                {"fit", "--curve", campaignFolder(), "--format", "csv"},
                false,
                oneCore ? "0" : nullptr};
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    if (runOnce(run) < 0) {
      state.SkipWithError("the fit failed");
      return;
    }
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  state.SetLabel(run.name);
}
BENCHMARK(aCampaignOfCurves)->DenseRange(0, 1)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
