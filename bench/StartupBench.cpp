// Start-up: from process start to the main window shown with a list of pictures, under the
// offscreen platform, against an empty Qt window shown in the same way. Also peak memory.

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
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

// Starts PICTRA's window and the empty window in turn, so that both meet the same machine load.
void Startup(benchmark::State& state, std::vector<std::string> form, std::vector<std::string> empty,
             std::vector<std::string> label) {
  double formSeconds = 0, emptySeconds = 0, labelSeconds = 0;
  long formPeak = 0, emptyPeak = 0, labelPeak = 0;
  auto timed = [](const std::vector<std::string>& command, double& seconds, long& peak) {
    const auto start = std::chrono::steady_clock::now();
    const long memory = RunToEnd(command);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    peak = std::max(peak, memory);
    return memory >= 0;
  };
  for (auto _ : state) {
    if (!timed(empty, emptySeconds, emptyPeak) || !timed(form, formSeconds, formPeak) ||
        !timed(label, labelSeconds, labelPeak)) {
      state.SkipWithError("a program failed");
      return;
    }
  }
  using benchmark::Counter;
  state.counters["pictra_ms"] = Counter(formSeconds * 1000, Counter::kAvgIterations);
  state.counters["empty_ms"] = Counter(emptySeconds * 1000, Counter::kAvgIterations);
  state.counters["label_ms"] = Counter(labelSeconds * 1000, Counter::kAvgIterations);
  state.counters["pictra_peak_KiB"] = static_cast<double>(formPeak);
  state.counters["empty_peak_KiB"] = static_cast<double>(emptyPeak);
}

}  // namespace

void RegisterStartup(int entries) {
  static std::unique_ptr<testing::TempDir> directory;
  directory = std::make_unique<testing::TempDir>();
  for (int i = 0; i < entries; ++i) {
    std::ofstream(directory->path() / ("Bild_" + std::to_string(i) + ".jpg")) << "JPEG";
  }
  benchmark::RegisterBenchmark(
      "Startup", Startup, std::vector<std::string>{PICTRA_STARTUP_FORM, directory->path().string()},
      std::vector<std::string>{PICTRA_STARTUP_EMPTY},
      std::vector<std::string>{PICTRA_STARTUP_LABEL})
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime();
}

void ReportStartup(const RecordingReporter& results) {
  PrintRatio("Start-up to the window shown", results.Counter("Startup", "pictra_ms"),
             results.Counter("Startup", "empty_ms"), 1.5);
  PrintRatio("  for comparison: a window with one line of text",
             results.Counter("Startup", "label_ms"), results.Counter("Startup", "empty_ms"), 0);
  PrintRatio("Start-up peak memory", results.Counter("Startup", "pictra_peak_KiB"),
             results.Counter("Startup", "empty_peak_KiB"), 1.5);
}

}  // namespace pictra::bench
