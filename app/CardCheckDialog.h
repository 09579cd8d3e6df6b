#pragma once

#include <QDialog>
#include <QPointer>
#include <QThreadPool>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "app/BackgroundWork.h"

#include "session/CheckSession.h"

class QLabel;
class QVBoxLayout;
class QPushButton;
class QTreeWidget;

namespace pictra {

class WorkProgress;

// The window "Karte prüfen": the set at a card's root (or the start directory) as the radio will
// list it, one row per record with a small preview of its picture, then the files no record
// names; the findings below, each with its details folded under it; and, on the user's click
// only, the mend that moves what makes the radio fail into a verified backup, and new log files
// for the pictures in PHOTO. The check session checks, mends and rewrites and says what; this
// window shows its outcome and forwards the clicks. Previews are made on worker threads and
// shown as they come. The check, the mend and the new log files run on a worker thread
// (BackgroundWork), with their progress above the buttons; "Abbrechen" or Esc stop them at their
// next safe point, and the window cannot be closed meanwhile. A check stopped shows what it read,
// marked as incomplete.
class CardCheckDialog : public QDialog {
  Q_OBJECT

 public:
  // callSign: as typed in the main window, for new log files.
  CardCheckDialog(CheckedPlace place, CardCheckSession& checks, std::string callSign,
                  QWidget* parent = nullptr);
  ~CardCheckDialog() override;

  QLabel* Place;
  QLabel* Summary;
  QTreeWidget* Rows;      // Nr., Bild, Rufzeichen, Datum und Zeit, Größe, Befund
  QTreeWidget* Findings;  // one item per finding, its details as children, folded
  QLabel* Hint;
  QPushButton* MendButton;     // "Altdateien sichern und entfernen" (Alt+A)
  QPushButton* RewriteButton;  // "Logdateien neu schreiben" (Alt+L)
  QPushButton* FetchButton;    // "Bilder holen" (Alt+H): the pictures into the start directory
  QPushButton* CloseButton;
  WorkProgress* Progress;  // the check's, the mend's or the new log files' progress

  // Reads and checks the set again and shows it, once read.
  void CheckAgain();

  // Whether a check, a mend or new log files are at work.
  bool Working() const { return work_.Running(); }

  // Esc and "Schließen": while work runs, a stop at its next safe point instead.
  void reject() override;

  // Waits until every preview asked for so far is shown; for tests.
  void WaitForPreviews();

 signals:
  // A check, a mend or new log files have ended; their outcome follows.
  void WorkFinished();

 protected:
  // At the first show: where Qt puts it, over the main window, but on the screen and no larger.
  void showEvent(QShowEvent* event) override;
  // The columns are fitted to the list's width again.
  void resizeEvent(QResizeEvent* event) override;
  // Closing waits for the work.
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Show(const CheckOutcome& outcome);
  void ShowFindings(const CheckOutcome& outcome);
  void ShowHint(const QString& text);
  void ShowRows(const CardCheck& check);
  // Widths for the columns before Befund that leave it room: at most what their usual contents
  // take, so that Größe and Befund are seen without scrolling sideways.
  void FitColumns();
  void AskForPreview(int row, const std::filesystem::path& picture);
  void Mend();
  void Rewrite();
  // Runs step on the worker and shows its outcome, if it has one; the buttons wait meanwhile.
  void Run(std::function<std::optional<CheckOutcome>()> step);
  void SetWorking(bool working);

  QVBoxLayout* layout_ = nullptr;
  CheckedPlace place_;
  CardCheckSession& checks_;
  std::string callSign_;
  QThreadPool previews_;
  BackgroundWork work_;
  QString stopNote_;  // what a stopped mend left, shown with the check after it
  QPointer<QWidget> focusBeforeWork_;  // where focus was when the work began
  bool mendOffered_ = false;
  bool rewriteOffered_ = false;
  bool fetchOffered_ = false;
  int generation_ = 0;  // previews of an earlier filling are dropped
  bool placed_ = false;
};

}  // namespace pictra
