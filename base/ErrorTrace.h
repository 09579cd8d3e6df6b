#pragma once

// What the user is not shown of an error: one line on standard error, for whoever starts PICTRA
// from a terminal or keeps its output.

#include <cstdio>
#include <string>
#include <string_view>

namespace pictra {

// Writes "PICTRA: <context>: <what>".
inline void TraceError(std::string_view context, std::string_view what) {
  const std::string line = "PICTRA: " + std::string(context) + ": " + std::string(what) + "\n";
  std::fputs(line.c_str(), stderr);
  std::fflush(stderr);
}

// Writes "PICTRA: <what>".
inline void TraceError(std::string_view what) {
  const std::string line = "PICTRA: " + std::string(what) + "\n";
  std::fputs(line.c_str(), stderr);
  std::fflush(stderr);
}

}  // namespace pictra
