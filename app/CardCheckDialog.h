#pragma once

#include <QDialog>
#include <QThreadPool>
#include <ctime>
#include <filesystem>
#include <functional>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;

namespace pictra {

struct CardCheck;
class UserMessages;

// What is checked, and where a mend's backup goes.
struct CheckedPlace {
  std::filesystem::path root;            // a card's root, or the start directory
  std::filesystem::path startDirectory;  // where Karte-Sicherung-... is made
  QString label;                         // "Karte …" or "Bildverzeichnis …", above the summary
  // Why the mend is not offered here; empty when it is.
  QString mendWithheld;
};

// The window "Karte prüfen": the set at a card's root (or the start directory) as the radio will
// list it, one row per record with a small preview of its picture, then the files no record
// names; every finding in full below; and, on the user's click only, the mend that moves what
// makes the radio fail into a verified backup. Previews are made on worker threads and shown as
// they come.
class CardCheckDialog : public QDialog {
  Q_OBJECT

 public:
  CardCheckDialog(CheckedPlace place, UserMessages& messages, std::function<std::tm()> clock,
                  QWidget* parent = nullptr);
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
  void Show(const CardCheck& check);
  void AskForPreview(int row, const std::filesystem::path& picture);
  void Mend();

  CheckedPlace place_;
  UserMessages& messages_;
  std::function<std::tm()> clock_;
  QThreadPool previews_;
  int generation_ = 0;  // previews of an earlier filling are dropped
};

}  // namespace pictra
