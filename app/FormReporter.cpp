#include "app/FormReporter.h"

#include <QCoreApplication>
#include <QPlainTextEdit>

#include "app/QtText.h"
#include "app/UserMessages.h"

namespace pictra {

void FormReporter::ShowError(const std::string& text) {
  messages_.ShowError(Text(text));
}

void FormReporter::ShowInformation(const std::string& text) {
  messages_.ShowInformation(Text(text));
}

bool FormReporter::Ask(const std::string& text, bool yesIsDefault) {
  return messages_.Ask(Text(text), yesIsDefault);
}

void FormReporter::AddProgressLine(const std::string& line) {
  if (!memo_) return;
  memo_->appendPlainText(Text(line));
  // The line is seen while the run goes on; clicks and keys wait for the end of the run.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace pictra
