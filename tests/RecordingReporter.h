#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/Progress.h"
#include "base/Reporter.h"
#include "tests/Said.h"
#include "text/Translation.h"

namespace pictra::testing {

// Records what a step tells the user, in order: each message as it was said (said), and as the
// user reads it (events): "box: <text>" for an error box, "info: <text>", "ask: <text>" and
// "line: <text>". Questions are answered from answers, front first; with none left, by the
// default button. A test that acts on a text overrides the overloads that take it.
class RecordingReporter : public Reporter {
 public:
  void ShowError(const Message& message) override {
    said.emplace_back("box: ", message);
    ShowError(Render(message));
  }
  void ShowInformation(const Message& message) override {
    said.emplace_back("info: ", message);
    ShowInformation(Render(message));
  }
  bool Ask(const Message& question, bool yesIsDefault) override {
    said.emplace_back("ask: ", question);
    return Ask(Render(question), yesIsDefault);
  }
  void AddProgressLine(const Message& line) override {
    said.emplace_back("line: ", line);
    AddProgressLine(Render(line));
  }

  virtual void ShowError(const std::string& text) { events.push_back("box: " + text); }
  virtual void ShowInformation(const std::string& text) { events.push_back("info: " + text); }
  virtual bool Ask(const std::string& text, bool yesIsDefault) {
    events.push_back("ask: " + text);
    if (answers.empty()) return yesIsDefault;
    const bool answer = answers.front();
    answers.pop_front();
    return answer;
  }
  virtual void AddProgressLine(const std::string& line) { events.push_back("line: " + line); }

  // The events of one kind ("box: ", "info: ", ...), without that prefix.
  std::vector<std::string> Of(const std::string& kind) const {
    std::vector<std::string> texts;
    for (const std::string& event : events) {
      if (event.starts_with(kind)) texts.push_back(event.substr(kind.size()));
    }
    return texts;
  }

  // The messages of one kind, as said.
  std::vector<Message> SaidOf(const std::string& kind) const {
    std::vector<Message> messages;
    for (const auto& [what, message] : said) {
      if (what == kind) messages.push_back(message);
    }
    return messages;
  }

  std::vector<std::string> events;
  std::vector<std::pair<std::string, Message>> said;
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

  // The user asks to stop once the step has reported stopAt with at least stopAfter done.
  void ReportProgress(const Progress& progress) override {
    reported.push_back(progress);
    if (stopAt && progress.work == *stopAt && progress.done >= stopAfter) stopping = true;
  }
  bool StopRequested() override { return stopping; }
  std::optional<Work> stopAt;
  std::uint64_t stopAfter = 0;
  bool stopping = false;
  std::vector<Progress> reported;
};

}  // namespace pictra::testing
