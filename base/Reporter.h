#pragma once

#include "base/Message.h"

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
};

}  // namespace pictra
