#include "Ratios.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>

namespace pictra::bench {

RecordingReporter::RecordingReporter()
    : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

void RecordingReporter::ReportRuns(const std::vector<Run>& runs) {
  ConsoleReporter::ReportRuns(runs);
  for (const Run& run : runs) {
    const double toNanoseconds = 1e9 / benchmark::GetTimeUnitMultiplier(run.time_unit);
    nanoseconds_[run.run_name.function_name] = run.GetAdjustedRealTime() * toNanoseconds;
    for (const auto& [name, counter] : run.counters) {
      counters_[run.run_name.function_name][name] = counter.value;
    }
  }
}

double RecordingReporter::Nanoseconds(const std::string& name) const {
  auto found = nanoseconds_.find(name);
  return found == nanoseconds_.end() ? std::nan("") : found->second;
}

double RecordingReporter::Counter(const std::string& name, const std::string& counter) const {
  auto found = counters_.find(name);
  if (found == counters_.end() || !found->second.count(counter)) return std::nan("");
  return found->second.at(counter);
}

void PrintRatio(const std::string& what, double subject, double baseline, double goal) {
  if (std::isnan(subject) || std::isnan(baseline)) {
    std::printf("%-52s not run\n", what.c_str());
    return;
  }
  const double ratio = subject / baseline;
  if (goal <= 0) {
    std::printf("%-52s %6.2f x baseline\n", what.c_str(), ratio);
    return;
  }
  std::printf("%-52s %6.2f x baseline (goal: at most %.2f) %s\n", what.c_str(), ratio, goal,
              ratio <= goal ? "ok" : "MISSED");
}

}  // namespace pictra::bench
