#pragma once

#include <QDialog>
#include <QThreadPool>
#include <filesystem>

#include "session/CheckSession.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;

namespace pictra {

// The window "Karte prüfen": the set at a card's root (or the start directory) as the radio will
// list it, one row per record with a small preview of its picture, then the files no record
// names; every finding in full below; and, on the user's click only, the mend that moves what
// makes the radio fail into a verified backup. The check session checks and mends and says
// what; this window shows its outcome. Previews are made on worker threads and shown as they
// come.
class CardCheckDialog : public QDialog {
  Q_OBJECT

 public:
  CardCheckDialog(CheckedPlace place, CardCheckSession& checks, QWidget* parent = nullptr);
  ~CardCheckDialog() override;

  QLabel* Place;
  QLabel* Summary;
  QTreeWidget* Rows;  // Nr., Bild, Rufzeichen, Datum und Zeit, Größe, Befund
  QPlainTextEdit* Findings;
  QLabel* Hint;
  QPushButton* MendButton;
  QPushButton* CloseButton;

  // Reads and checks the set again and shows it.
  void CheckAgain();

  // Waits until every preview asked for so far is shown; for tests.
  void WaitForPreviews();

 private:
  void Show(const CheckOutcome& outcome);
  void ShowRows(const CardCheck& check);
  void AskForPreview(int row, const std::filesystem::path& picture);
  void Mend();

  CheckedPlace place_;
  CardCheckSession& checks_;
  QThreadPool previews_;
  int generation_ = 0;  // previews of an earlier filling are dropped
};

}  // namespace pictra
