#pragma once

// Each figure of the benchmarks is a ratio to a baseline measured in the same run, since the
// machines are shared and an absolute time is not stable.

#include <benchmark/benchmark.h>

#include <map>
#include <string>

namespace pictra::bench {

// Prints the usual console report and keeps each benchmark's real time per iteration (in
// nanoseconds) and its counters, by name.
class RecordingReporter : public benchmark::ConsoleReporter {
 public:
  RecordingReporter();
  void ReportRuns(const std::vector<Run>& runs) override;

  // NaN when the benchmark did not run (say, left out by --benchmark_filter).
  double Nanoseconds(const std::string& name) const;
  double Counter(const std::string& name, const std::string& counter) const;

 private:
  std::map<std::string, double> nanoseconds_;
  std::map<std::string, std::map<std::string, double>> counters_;
};

// One line: "<what>: <ratio> x baseline (goal: at most <goal>) <ok|MISSED>", or "not run".
// A goal of 0 prints the ratio alone.
void PrintRatio(const std::string& what, double subject, double baseline, double goal);

}  // namespace pictra::bench
