#pragma once

#include "base/Message.h"

#include "base/Progress.h"

namespace pictra {

// How PICTRA's steps talk to the user while they run: modal boxes and progress lines, each a
// message that the window renders in the user's language. The window shows them; tests record
// them and give the answers they set.
class Reporter {
 public:
  virtual ~Reporter() = default;
  // An error box (title "Fehler"): a problem the step reports and goes on, or stops without one.
  virtual void ShowError(const Message& message) = 0;
  // An information box (title "Information").
  virtual void ShowInformation(const Message& message) = 0;
  // A question box (title "Frage", buttons Ja and Nein): true for Ja. yesIsDefault chooses the
  // button that Enter presses.
  virtual bool Ask(const Message& question, bool yesIsDefault) = 0;
  // A line of the progress text (Memo1).
  virtual void AddProgressLine(const Message& line) = 0;
  // How far the step has come, for the progress bar; nothing by default.
  virtual void ReportProgress(const Progress& /*progress*/) {}
  // Whether the user asked to stop: the step stops at its next safe point (StopPoint).
  virtual bool StopRequested() { return false; }
};

// A safe point of a step: throws WorkStopped(work) when the user asked to stop.
inline void StopPoint(Reporter& reporter, Work work) {
  if (reporter.StopRequested()) throw WorkStopped(work);
}

}  // namespace pictra
