#pragma once

#include "base/Reporter.h"

class QPlainTextEdit;

namespace pictra {

class UserMessages;

// The window's side of a run: boxes through UserMessages, progress lines appended to the progress
// text (Memo1), which is painted at once.
class FormReporter : public Reporter {
 public:
  explicit FormReporter(UserMessages& messages) : messages_(messages) {}
  void SetProgressText(QPlainTextEdit* memo) { memo_ = memo; }

  void ShowError(const std::string& text) override;
  void ShowInformation(const std::string& text) override;
  bool Ask(const std::string& text, bool yesIsDefault) override;
  void AddProgressLine(const std::string& line) override;

 private:
  UserMessages& messages_;
  QPlainTextEdit* memo_ = nullptr;
};

}  // namespace pictra
