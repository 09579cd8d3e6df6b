/*
 * Collects the times and counters of benchmark repetitions by name and reduces them to printed
 * figures. ReportRuns fills two maps while the benchmarks run, so the lookups make sense only
 * afterwards. They return values in the order recorded, which lets Ratios pair two benchmarks by
 * index before SpreadOf takes the median and range. A missing benchmark travels through these
 * steps as an empty vector and ends as "not run" instead of an error.
 */
#include "bench/Ratios.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>

namespace pictra::bench {

// Colour codes go to a terminal only, so redirected output stays plain text.
RecordingReporter::RecordingReporter()
    : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

void RecordingReporter::ReportRuns(const std::vector<Run>& runs) {
  std::vector<Run> shown;
  for (const Run& run : runs) {
    // The repetitions are kept; their aggregates are shown. A benchmark run once shows itself.
    if (run.run_type == Run::RT_Aggregate || run.repetitions <= 1) shown.push_back(run);
    if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
    const std::string name = run.run_name.function_name;
    // The multiplier is units per second: for milliseconds 1e9 / 1000 = 1e6, so 2.5 ms is stored
    // as 2,500,000.
    const double toNanoseconds = 1e9 / benchmark::GetTimeUnitMultiplier(run.time_unit);
    nanoseconds_[name].push_back(run.GetAdjustedRealTime() * toNanoseconds);
    for (const auto& [counter, value] : run.counters) counters_[name][counter].push_back(value);
  }
  if (!shown.empty()) ConsoleReporter::ReportRuns(shown);
}

std::vector<double> RecordingReporter::Nanoseconds(const std::string& name) const {
  auto found = nanoseconds_.find(name);
  return found == nanoseconds_.end() ? std::vector<double>{} : found->second;
}

std::vector<double> RecordingReporter::Counter(const std::string& name,
                                               const std::string& counter) const {
  auto found = counters_.find(name);
  if (found == counters_.end() || !found->second.count(counter)) return {};
  return found->second.at(counter);
}

Spread SpreadOf(std::vector<double> values) {
  if (values.empty()) return {};
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  // An even count averages the middle two: 1, 2, 4, 10 gives 3.
  const double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
  return {median, values.front(), values.back(), n};
}

std::vector<double> Ratios(const std::vector<double>& subject,
                           const std::vector<double>& baseline) {
  std::vector<double> ratios;
  // Surplus values of the longer side are dropped: {6, 9} against {3, 3, 5} gives {2, 3}.
  for (std::size_t i = 0; i < std::min(subject.size(), baseline.size()); ++i) {
    ratios.push_back(subject[i] / baseline[i]);
  }
  return ratios;
}

std::vector<double> Scaled(std::vector<double> values, double factor, double offset) {
  for (double& value : values) value = value * factor + offset;
  return values;
}

namespace {

void PrintSpread(const std::string& what, const Spread& spread, const char* unit, double goal,
                 const char* pairs) {
  if (spread.count == 0) {
    std::printf("%-52s not run\n", what.c_str());
    return;
  }
  std::printf("%-52s %7.2f %s (%.2f-%.2f, %zu %s)", what.c_str(), spread.median, unit,
              spread.lowest, spread.highest, spread.count, pairs);
  if (goal > 0) {
    std::printf(" (goal: at most %g) %s", goal, spread.median <= goal ? "ok" : "MISSED");
  }
  std::printf("\n");
}

}  // namespace

void PrintRatio(const std::string& what, const std::vector<double>& subject,
                const std::vector<double>& baseline, double goal) {
  PrintSpread(what, SpreadOf(Ratios(subject, baseline)), "x baseline", goal, "pairs");
}

void PrintValue(const std::string& what, const std::vector<double>& values, const char* unit,
                double goal) {
  PrintSpread(what, SpreadOf(values), unit, goal, "runs");
}

}  // namespace pictra::bench
