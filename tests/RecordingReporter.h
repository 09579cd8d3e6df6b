#pragma once

#include <string>
#include <vector>

#include "TransferPictures.h"

namespace pictra::testing {

// Records what the transfer tells the user, in order: "box: <text>" and "line: <text>".
class RecordingReporter : public TransferReporter {
 public:
  void ShowError(const std::string& text) override { events.push_back("box: " + text); }
  void AddProgressLine(const std::string& line) override { events.push_back("line: " + line); }
  std::vector<std::string> events;
};

}  // namespace pictra::testing
