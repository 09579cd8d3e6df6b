#pragma once

#include "base/Reporter.h"

class QPlainTextEdit;

namespace pictra {

class UserMessages;

// The window's side of a run: each message rendered in the user's language, in a box through
// UserMessages or as a line appended to the progress text (Memo1), which is painted at once.
class FormReporter : public Reporter {
 public:
  explicit FormReporter(UserMessages& messages) : messages_(messages) {}
  void SetProgressText(QPlainTextEdit* memo) { memo_ = memo; }

  void ShowError(const Message& message) override;
  void ShowInformation(const Message& message) override;
  bool Ask(const Message& question, bool yesIsDefault) override;
  void AddProgressLine(const Message& line) override;

 private:
  UserMessages& messages_;
  QPlainTextEdit* memo_ = nullptr;
};

}  // namespace pictra
