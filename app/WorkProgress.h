#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <optional>

#include "base/Progress.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace pictra {

class BackgroundWork;

// The progress of a window's BackgroundWork: what is being done and how far ("Sichere die Karte:
// 412 von 1.830 Dateien"), a bar (by bytes for copies, else by files), and "Abbrechen", which
// asks the work to stop at its next safe point. Shown only once the work has taken half a
// second, hidden when it ends and while a box of the work is open, which leaves what the panel
// said behind: after the box it begins afresh. It says when the work cannot be stopped now, and when the drive
// has given no sign for ten seconds. Screen readers hear the bar's value at most once a second,
// or at each new step.
class WorkProgress : public QWidget {
  Q_OBJECT

 public:
  WorkProgress(BackgroundWork& work, QWidget* parent);

  QLabel* What;
  QProgressBar* Bar;
  QPushButton* StopButton;  // "Abbrechen"

  // What progress says, in the language shown, numbers grouped as it writes them.
  static QString Text(const Progress& progress);
  // Whether the work can be stopped now.
  bool Stoppable() const { return latest_.stoppable; }
  // Asks the work to stop, when it can be stopped now.
  void Stop();
  // How long the work may give no sign before the panel says that the drive does not answer;
  // ten seconds unless a test says otherwise.
  void SetSilentTooLong(std::chrono::milliseconds silence);

 private:
  void Begin();
  void Show(const Progress& progress);
  void End();
  void BoxShown(bool shown);
  void Appear();
  void ShowWhat();

  BackgroundWork& work_;
  QTimer showTimer_;   // half a second after the work began
  QTimer silenceTimer_;  // each second while it runs
  QElapsedTimer announced_;
  std::optional<Work> announcedWork_;
  Progress latest_;
  bool reported_ = false;  // latest_ holds a report of this work
  bool due_ = false;       // the work has taken long enough to be shown
  bool boxOpen_ = false;   // a box of the work is open: the panel waits under it, hidden
  std::chrono::milliseconds silentTooLong_;
};

}  // namespace pictra
