#pragma once

// The benchmarks, each registered with its baseline.

#include <string>
#include <vector>

#include "bench/Ratios.h"

namespace pictra::bench {

// Picture list sizes; a quick run (for CI) uses small ones.
std::vector<int> ListSizes(bool quick);

void RegisterListFill(const std::vector<int>& sizes);
void ReportListFill(const RecordingReporter& results, const std::vector<int>& sizes);

void RegisterWholeRun();
void ReportWholeRun(const RecordingReporter& results);

void RegisterStartup(const std::vector<int>& sizes);
void ReportStartup(const RecordingReporter& results, const std::vector<int>& sizes);

void RegisterCardListStart();
void ReportCardListStart(const RecordingReporter& results);

void RegisterCardCheck();
void ReportCardCheck(const RecordingReporter& results);

void RegisterCrowdedCard(bool quick);
void ReportCrowdedCard(const RecordingReporter& results);

void RegisterCameraRun(bool quick);
void ReportCameraRun(const RecordingReporter& results);

void RegisterShrink(bool quick);
void ReportShrink(const RecordingReporter& results);

}  // namespace pictra::bench
