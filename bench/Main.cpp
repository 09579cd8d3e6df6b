// Benchmarks of the picture list, a whole run, the start-up, the shrinker and the card check, each
// against a baseline.
// PICTRA_BENCH_QUICK=1 runs small sizes only, to keep the benchmarks building and running.

#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/Scenarios.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
    static QTemporaryDir runtime;  // for the programs the start-up benchmark starts
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
  }
  QApplication application(argc, argv);
  const bool quick = !qEnvironmentVariableIsEmpty("PICTRA_BENCH_QUICK");

  const std::vector<int> sizes = pictra::bench::ListSizes(quick);
  pictra::bench::RegisterListFill(sizes);
  pictra::bench::RegisterWholeRun();
  const std::vector<int> startupSizes =
      quick ? std::vector<int>{0, 100} : std::vector<int>{0, 1000, 100000};
  pictra::bench::RegisterStartup(startupSizes);
  pictra::bench::RegisterCardListStart();
  pictra::bench::RegisterShrink(quick);
  pictra::bench::RegisterCameraRun(quick);
  pictra::bench::RegisterCardCheck();
  pictra::bench::RegisterCrowdedCard(quick);

  // Several repetitions of each benchmark, interleaved at random with the others', so that a
  // figure and its baseline meet the same machine load; flags given on the command line come
  // later and win.
  std::vector<char*> arguments(argv, argv + argc);
  std::string repetitions = quick ? "--benchmark_repetitions=2" : "--benchmark_repetitions=5";
  std::string interleaving = "--benchmark_enable_random_interleaving=true";
  arguments.insert(arguments.begin() + 1, {repetitions.data(), interleaving.data()});
  int count = static_cast<int>(arguments.size());
  benchmark::Initialize(&count, arguments.data());
  pictra::bench::RecordingReporter results;
  benchmark::RunSpecifiedBenchmarks(&results);

  std::printf("\nRatios to the baselines of this run:\n");
  pictra::bench::ReportListFill(results, sizes);
  pictra::bench::ReportWholeRun(results);
  pictra::bench::ReportStartup(results, startupSizes);
  pictra::bench::ReportCardListStart(results);
  pictra::bench::ReportShrink(results);
  pictra::bench::ReportCameraRun(results);
  pictra::bench::ReportCardCheck(results);
  pictra::bench::ReportCrowdedCard(results);
  benchmark::Shutdown();
  return 0;
}
