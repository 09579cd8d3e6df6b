#include "app/FormReporter.h"

#include <QPlainTextEdit>

#include "app/BackgroundWork.h"
#include "app/OnWindowThread.h"
#include "app/QtText.h"
#include "app/UserMessages.h"

namespace pictra {

// A box on the window's thread; the work, when it asks, waits for the user meanwhile.
template <class Call>
auto FormReporter::InBox(Call call) {
  BackgroundWork* work = BackgroundWork::OnThisThread();
  if (work) work->WaitForUser(true);
  struct Open {
    BackgroundWork* work;
    ~Open() {
      if (work) work->WaitForUser(false);
    }
  } open{work};
  return OnWindowThread(windowThread_, [this, &call, work] {
    // The work's own box says what it waits for: a notice that it still works is closed, and its
    // progress is put away until the box has been answered.
    messages_.CloseNotice();
    ++boxesOpen_;
    if (work) work->ShowingBox(true);
    struct Closed {
      int& count;
      BackgroundWork* work;
      ~Closed() {
        --count;
        if (work) work->ShowingBox(false);
      }
    } closed{boxesOpen_, work};
    return call();
  });
}

void FormReporter::ShowError(const Message& message) {
  InBox([&] { messages_.ShowError(Text(message)); });
}

void FormReporter::ShowInformation(const Message& message) {
  InBox([&] { messages_.ShowInformation(Text(message)); });
}

bool FormReporter::Ask(const Message& question, bool yesIsDefault) {
  return InBox([&] { return messages_.Ask(Text(question), yesIsDefault); });
}

void FormReporter::AddProgressLine(const Message& line) {
  if (!memo_) return;
  BackgroundWork* work = BackgroundWork::OnThisThread();
  if (!work) {
    memo_->appendPlainText(Text(line));
    return;
  }
  work->SignOfLife();
  ++linesGiven_;
  QMetaObject::invokeMethod(
      &windowThread_,
      [this, text = Text(line)] {
        memo_->appendPlainText(text);
        ++linesShown_;
      },
      Qt::QueuedConnection);
}

void FormReporter::ReportProgress(const Progress& progress) {
  if (BackgroundWork* work = BackgroundWork::OnThisThread()) work->Report(progress);
}

bool FormReporter::StopRequested() {
  const BackgroundWork* work = BackgroundWork::OnThisThread();
  if (!work) return false;
  // What the user did as the lines given so far were shown counts: they are shown first.
  if (linesShown_ != linesGiven_) OnWindowThread(windowThread_, [] {});
  return work->StopRequested();
}

}  // namespace pictra
