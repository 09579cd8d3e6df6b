#pragma once

#include <QObject>
#include <atomic>

#include "base/Reporter.h"

class QPlainTextEdit;

namespace pictra {

class UserMessages;

// The window's side of a run: each message rendered in the user's language, in a box through
// UserMessages or as a line appended to the progress text (Memo1). Called from the window's BackgroundWork, it shows the boxes on the window's thread
// while the work waits for them, and hands it the lines without waiting; it hands the work's
// progress to that BackgroundWork and tells it the user's stop. A stop asked for while a line was
// shown is heard at the work's next safe point: the work asks only once the window has shown
// every line it was given.
class FormReporter : public Reporter {
 public:
  explicit FormReporter(UserMessages& messages) : messages_(messages) {}
  void SetProgressText(QPlainTextEdit* memo) { memo_ = memo; }

  void ShowError(const Message& message) override;
  void ShowInformation(const Message& message) override;
  bool Ask(const Message& question, bool yesIsDefault) override;
  void AddProgressLine(const Message& line) override;
  void ReportProgress(const Progress& progress) override;
  bool StopRequested() override;

  // Whether one of its boxes is open.
  bool BoxOpen() const { return boxesOpen_ > 0; }

 private:
  template <class Call>
  auto InBox(Call call);

  UserMessages& messages_;
  QPlainTextEdit* memo_ = nullptr;
  QObject windowThread_;  // made on the window's thread: its calls run there
  int boxesOpen_ = 0;     // on the window's thread
  std::atomic<unsigned> linesGiven_{0};  // by the work
  std::atomic<unsigned> linesShown_{0};  // by the window
};

}  // namespace pictra
