#pragma once

// The start-up programs report their own peak memory: the parent's rusage would count the memory
// of the benchmark process that started them as well.

#include <cstdio>
#include <fstream>
#include <string>

namespace pictra::bench {

// This process's peak resident memory in KiB (VmHWM), or -1.
inline long PeakResidentKiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  }
  return -1;
}

// Prints the peak memory as the program's only output and returns the exit status.
inline int ReportPeakAndExit(bool shown) {
  std::printf("%ld\n", PeakResidentKiB());
  return shown ? 0 : 1;
}

}  // namespace pictra::bench
