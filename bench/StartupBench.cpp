// Start-up: from process start to the main window shown with a list of pictures, under the
// offscreen platform, against an empty Qt window shown in the same way, ten times each after a
// warm-up, in alternating order. Also peak memory.

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>

#include "Scenarios.h"
#include "TempDir.h"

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

// Starts PICTRA's window and the empty window in turn, in alternating order, so that both meet
// the same machine load and neither always runs first; one round before the clock runs warms the
// file cache.
void Startup(benchmark::State& state, std::vector<std::string> form,
             std::vector<std::string> empty) {
  double formSeconds = 0, emptySeconds = 0;
  long formPeak = 0, emptyPeak = 0;
  auto timed = [](const std::vector<std::string>& command, double& seconds, long& peak) {
    const auto start = std::chrono::steady_clock::now();
    const long memory = RunToEnd(command);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    peak = std::max(peak, memory);
    return memory >= 0;
  };
  double ignored = 0;
  long ignoredPeak = 0;
  if (!timed(empty, ignored, ignoredPeak) || !timed(form, ignored, ignoredPeak)) {
    state.SkipWithError("a program failed");
    return;
  }
  bool formFirst = false;
  for (auto _ : state) {
    formFirst = !formFirst;
    const bool ran =
        formFirst ? timed(form, formSeconds, formPeak) && timed(empty, emptySeconds, emptyPeak)
                  : timed(empty, emptySeconds, emptyPeak) && timed(form, formSeconds, formPeak);
    if (!ran) {
      state.SkipWithError("a program failed");
      return;
    }
  }
  using benchmark::Counter;
  state.counters["pictra_ms"] = Counter(formSeconds * 1000, Counter::kAvgIterations);
  state.counters["empty_ms"] = Counter(emptySeconds * 1000, Counter::kAvgIterations);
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
        ->Iterations(10);
  }
}

void ReportStartup(const RecordingReporter& results, const std::vector<int>& sizes) {
  for (int entries : sizes) {
    const std::string name = "Startup/" + std::to_string(entries);
    PrintRatio("Start-up to the window shown, " + std::to_string(entries) + " pictures",
               results.Counter(name, "pictra_ms"), results.Counter(name, "empty_ms"), 0);
    // The goal: an empty window's start-up plus 1.5 times the C floor of the list fill.
    const double floorMs = results.Nanoseconds("ListFillBaseline/" + std::to_string(entries)) / 1e6;
    if (!std::isnan(floorMs)) {
      PrintRatio("  the same against empty window + list floor, " + std::to_string(entries),
                 results.Counter(name, "pictra_ms"),
                 results.Counter(name, "empty_ms") + 1.5 * floorMs, 1.0);
    }
    PrintRatio("Start-up peak memory, " + std::to_string(entries) + " pictures",
               results.Counter(name, "pictra_peak_KiB"), results.Counter(name, "empty_peak_KiB"),
               1.5);
  }
}

}  // namespace pictra::bench
