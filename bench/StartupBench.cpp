// Start-up: from process start to the main window shown with a list of pictures, under the
// offscreen platform, against an empty Qt window shown in the same way, in ten repetitions after a
// warm-up, in alternating order. Also peak memory.

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>

#include "bench/Scenarios.h"
#include "tests/TempDir.h"

extern char** environ;

namespace pictra::bench {

namespace {

// Starts program with arguments, waits for it and returns the peak memory in KiB that it
// reports on its standard output; -1 when it fails.
long RunToEnd(const std::vector<std::string>& command) {
  std::vector<char*> argv;
  for (const auto& argument : command) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  char report[] = "/tmp/pictra-bench-XXXXXX";
  const int output = mkstemp(report);
  if (output < 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
  pid_t child = 0;
  const bool started = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  close(output);
  int status = 0;
  if (started) waitpid(child, &status, 0);
  long peak = -1;
  std::ifstream(report) >> peak;
  unlink(report);
  return started && WIFEXITED(status) && WEXITSTATUS(status) == 0 ? peak : -1;
}

// One repetition: PICTRA's window and the empty window started in turn, PICTRA first in every
// other repetition, so that both meet the same machine load and neither always runs first. The
// first repetition of a size starts both once before the clock runs, to warm the file cache.
void Startup(benchmark::State& state, std::vector<std::string> form,
             std::vector<std::string> empty) {
  static std::map<std::string, int> repetitions;  // by directory
  const int repetition = repetitions[form.back()]++;
  auto timed = [](const std::vector<std::string>& command, double& milliseconds, long& peak) {
    const auto start = std::chrono::steady_clock::now();
    peak = RunToEnd(command);
    milliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    return peak >= 0;
  };
  double formMs = 0, emptyMs = 0;
  long formPeak = 0, emptyPeak = 0;
  if (repetition == 0 && !(timed(empty, emptyMs, emptyPeak) && timed(form, formMs, formPeak))) {
    return state.SkipWithError("a program failed");
  }
  const bool formFirst = repetition % 2 == 0;
  for (auto _ : state) {
    const bool ran = formFirst ? timed(form, formMs, formPeak) && timed(empty, emptyMs, emptyPeak)
                               : timed(empty, emptyMs, emptyPeak) && timed(form, formMs, formPeak);
    if (!ran) return state.SkipWithError("a program failed");
  }
  state.counters["pictra_ms"] = formMs;
  state.counters["empty_ms"] = emptyMs;
  state.counters["pictra_peak_KiB"] = static_cast<double>(formPeak);
  state.counters["empty_peak_KiB"] = static_cast<double>(emptyPeak);
}

}  // namespace

void RegisterStartup(const std::vector<int>& sizes) {
  static std::vector<std::unique_ptr<testing::TempDir>> directories;
  for (int entries : sizes) {
    directories.push_back(std::make_unique<testing::TempDir>());
    const auto& directory = directories.back()->path();
    for (int i = 0; i < entries; ++i) {
      std::ofstream(directory / ("Bild_" + std::to_string(i) + ".jpg")) << "JPEG";
    }
    benchmark::RegisterBenchmark(("Startup/" + std::to_string(entries)).c_str(), Startup,
                                 std::vector<std::string>{PICTRA_STARTUP_FORM, directory.string()},
                                 std::vector<std::string>{PICTRA_STARTUP_EMPTY})
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(1)
        ->Repetitions(10);
  }
}

void ReportStartup(const RecordingReporter& results, const std::vector<int>& sizes) {
  for (int entries : sizes) {
    const std::string name = "Startup/" + std::to_string(entries);
    const std::vector<double> pictra = results.Counter(name, "pictra_ms");
    const std::vector<double> empty = results.Counter(name, "empty_ms");
    PrintRatio("Start-up to the window shown, " + std::to_string(entries) + " pictures", pictra,
               empty, 0);
    // The goal at the largest size: no slower than an empty window plus 1.5 times the C floor of
    // the list fill (its median).
    const Spread floor =
        SpreadOf(results.Nanoseconds("ListFillBaseline/" + std::to_string(entries)));
    if (floor.count > 0) {
      PrintRatio("  against empty window + 1.5 x list floor, " + std::to_string(entries), pictra,
                 Scaled(empty, 1.0, 1.5 * floor.median / 1e6), entries == sizes.back() ? 1.0 : 0);
    }
    // At the largest size the goal is what the list adds: PICTRA's bare window alone takes more
    // than an empty Qt window, whatever the list does.
    const bool largest = entries == sizes.back();
    PrintRatio("Start-up peak memory, " + std::to_string(entries) + " pictures",
               results.Counter(name, "pictra_peak_KiB"), results.Counter(name, "empty_peak_KiB"),
               largest ? 0 : 1.5);
    // What the list adds: the same window with no pictures, started in the same repetitions.
    if (entries > 0 && sizes.front() == 0) {
      PrintRatio("  against PICTRA's window with no pictures",
                 results.Counter(name, "pictra_peak_KiB"),
                 results.Counter("Startup/0", "pictra_peak_KiB"), largest ? 1.15 : 0);
    }
  }
}

}  // namespace pictra::bench
