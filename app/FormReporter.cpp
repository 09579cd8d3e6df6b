#include "app/FormReporter.h"

#include <QCoreApplication>
#include <QPlainTextEdit>

#include "app/QtText.h"
#include "app/UserMessages.h"

namespace pictra {

void FormReporter::ShowError(const Message& message) {
  messages_.ShowError(Text(message));
}

void FormReporter::ShowInformation(const Message& message) {
  messages_.ShowInformation(Text(message));
}

bool FormReporter::Ask(const Message& question, bool yesIsDefault) {
  return messages_.Ask(Text(question), yesIsDefault);
}

void FormReporter::AddProgressLine(const Message& line) {
  if (!memo_) return;
  memo_->appendPlainText(Text(line));
  // The line is seen while the run goes on; clicks and keys wait for the end of the run.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace pictra
