#pragma once

#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "base/Reporter.h"

namespace pictra::testing {

// Records what a step tells the user, in order: "box: <text>" for an error box, "info: <text>",
// "ask: <text>" and "line: <text>". Questions are answered from answers, front first; with none
// left, by the default button.
class RecordingReporter : public Reporter {
 public:
  void ShowError(const std::string& text) override { events.push_back("box: " + text); }
  void ShowInformation(const std::string& text) override { events.push_back("info: " + text); }
  bool Ask(const std::string& text, bool yesIsDefault) override {
    events.push_back("ask: " + text);
    if (answers.empty()) return yesIsDefault;
    const bool answer = answers.front();
    answers.pop_front();
    return answer;
  }
  void AddProgressLine(const std::string& line) override { events.push_back("line: " + line); }

  // The events of one kind ("box: ", "info: ", ...), without that prefix.
  std::vector<std::string> Of(const std::string& kind) const {
    std::vector<std::string> texts;
    for (const std::string& event : events) {
      if (event.starts_with(kind)) texts.push_back(event.substr(kind.size()));
    }
    return texts;
  }

  std::vector<std::string> events;
  std::deque<bool> answers;
};

// Records as RecordingReporter does, and lets a test act at a moment of the run: while the next
// question is open, or as a progress line comes (a card pulled or pushed in then).
class ActingReporter : public RecordingReporter {
 public:
  bool Ask(const std::string& text, bool yesIsDefault) override {
    const bool answer = RecordingReporter::Ask(text, yesIsDefault);
    if (duringQuestion) std::exchange(duringQuestion, nullptr)();
    return answer;
  }
  void AddProgressLine(const std::string& line) override {
    RecordingReporter::AddProgressLine(line);
    if (onLine && line == atLine) std::exchange(onLine, nullptr)();
  }

  std::function<void()> duringQuestion;  // once, while the next question is open
  std::string atLine;                    // once, as this progress line comes: onLine
  std::function<void()> onLine;
};

}  // namespace pictra::testing
