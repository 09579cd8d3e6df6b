#pragma once

// Each figure of the benchmarks is a ratio to a baseline measured in the same run, since the
// machines are shared and an absolute time is not stable. Every benchmark runs in several
// repetitions, interleaved at random with the others' (Main.cpp), and a figure is the median of
// the ratios of the subject's and the baseline's repetitions taken in pairs, with their range.

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace pictra::bench {

// Prints the console report (each benchmark's aggregates over its repetitions) and keeps each
// repetition's real time per iteration (in nanoseconds) and counters, by benchmark name.
class RecordingReporter : public benchmark::ConsoleReporter {
 public:
  RecordingReporter();
  void ReportRuns(const std::vector<Run>& runs) override;

  // One value per repetition; empty when the benchmark did not run (say, left out by
  // --benchmark_filter) or failed.
  std::vector<double> Nanoseconds(const std::string& name) const;
  std::vector<double> Counter(const std::string& name, const std::string& counter) const;

 private:
  std::map<std::string, std::vector<double>> nanoseconds_;
  std::map<std::string, std::map<std::string, std::vector<double>>> counters_;
};

// A figure and its spread: the median and the range of some values.
struct Spread {
  double median = 0, lowest = 0, highest = 0;
  std::size_t count = 0;
};
Spread SpreadOf(std::vector<double> values);

// The ratios of subject to baseline, repetition by repetition.
std::vector<double> Ratios(const std::vector<double>& subject, const std::vector<double>& baseline);
// Each value times factor, plus offset.
std::vector<double> Scaled(std::vector<double> values, double factor, double offset = 0);

// One line: "<what>: <median> x baseline (<lowest>-<highest>, n pairs) (goal: at most <goal>)
// ok|MISSED", or "not run". A goal of 0 prints the ratio alone.
void PrintRatio(const std::string& what, const std::vector<double>& subject,
                const std::vector<double>& baseline, double goal);
// The same for values that are figures already, in unit.
void PrintValue(const std::string& what, const std::vector<double>& values, const char* unit,
                double goal);

}  // namespace pictra::bench
