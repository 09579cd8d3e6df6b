#pragma once

#include <QWidget>
#include <filesystem>
#include <string>

#include "app/BackgroundWork.h"
#include "app/CardChoice.h"
#include "app/FormReporter.h"
#include "session/CheckSession.h"
#include "session/RunSession.h"
#include "shrink/JpegShrinker.h"
#include "shrink/ParallelShrinker.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QShortcut;

namespace pictra {

class CardCheckDialog;
class TFileListBox;
class UserMessages;
class WorkProgress;

// The main window: the call sign, the status line, the picture list and the help text.
// Releasing the right mouse button over the list hands the list, its marks, the call sign and the
// options to the session's run, which moves the marked pictures into PHOTO and writes the log set
// into QSOLOG; the window then closes, or stays open after an error with the list read again.
// With shrinkBox on, pictures that are too large are shrunk into PHOTO instead of refused; with
// cardBox on, the set then goes onto the SD card chosen in cardList. Below them, the card chosen
// and the start directory's own set can be checked as the radio will read them, by the check
// session. The window shows and forwards; the sessions decide. Each control's objectName is its
// name in the design (Edit1, Memo1, CheckBox2, ...).
// A run goes on a worker thread (BackgroundWork), the window painting meanwhile: workProgress shows
// how far it has come over the card row, "Abbrechen" or Esc stop it at its next safe point, and
// the controls that would change it or start other work are disabled until it ends.
class TForm1 : public QWidget {
  Q_OBJECT

 public:
  // Builds the window and runs its start-up in startDirectory, the directory PICTRA was
  // started in. cardVolumes tells whether a card's path is a drive (tests take plain
  // directories for cards); volumes lists and asks the removable drives that cardList offers.
  TForm1(UserMessages& messages, std::filesystem::path startDirectory,
         CardVolumes cardVolumes = platform::DriveAt, VolumeSource volumes = {});

  QLineEdit* callSignEdit;    // Edit1: the call sign, as typed
  QLineEdit* statusLine;      // Edit2: how many pictures the list has, how many are marked
  TFileListBox* pictureList;  // FileListBox1: the pictures of the start directory
  QPlainTextEdit* helpText;   // Memo1: the help text, and a run's progress lines
  QCheckBox* shrinkBox;       // CheckBox1: shrink pictures that are too large
  QCheckBox* cardBox;         // CheckBox2: write the set onto the SD card chosen in cardList
  QComboBox* cardList;        // ComboBox1: the SD cards, read again as it opens
  // CheckCardButton, "Prüfen": the card chosen in cardList, as the radio reads it.
  QPushButton* checkCardButton;
  // CheckDirectoryButton, "Bildverzeichnis prüfen": the start directory's own PHOTO and QSOLOG.
  QPushButton* checkDirectoryButton;
  // WorkProgress: what a run does and how far, with "Abbrechen"; shown while it takes long.
  WorkProgress* workProgress;
  // "Bilder holen" (Alt+H), in the menu of cardList and checkCardButton: the chosen card's
  // pictures into the start directory, named by who sent them and when.
  QAction* fetchAction;

  // The program-wide values of this PICTRA process. PictureCount counts every picture that this
  // process placed in PHOTO, also in runs that failed part-way.
  const std::filesystem::path& StartDirectory() const { return session_.StartDirectory(); }
  const std::string& CallSign() const { return session_.CallSign(); }
  int PictureCount() const { return session_.PictureCount(); }

  // Whether a run is in progress, its end (boxes, the list read again) included.
  bool Working() const { return running_; }

 public slots:
  void PictureListMouseUp(Qt::MouseButton button);
  void UpdateStatusLine();
  void CheckCard();
  void CheckDirectory();
  void FetchCardPictures();

 protected:
  void showEvent(QShowEvent* event) override;
  // Refused while a run is in progress, or the check window works: a close request would end the
  // process and lose what the work leaves for the next (a card to retry). A box says so, unless
  // one of the run's is open.
  void closeEvent(QCloseEvent* event) override;

 private:
  void FormCreate();
  void Run();
  void RunEnded(std::exception_ptr error, RunEnd end);
  void SetWorking(bool working);
  RunRequest Request() const;
  void OpenCheck(const CheckedPlace& place);

  UserMessages& messages_;
  FormReporter reporter_;
  JpegShrinker jpegShrinker_;
  ParallelShrinker shrinker_;  // shrinks a run's pictures on all cores
  RunSession session_;
  CardCheckSession checks_;
  CardChoice* cardChoice_;
  BackgroundWork work_;  // the run, off the window's thread
  QShortcut* stopKey_;   // Esc, while the run works
  CardCheckDialog* openCheck_ = nullptr;  // the check window, while it is open
  QWidget* focusBeforeWork_ = nullptr;
  bool closeRefusalOpen_ = false;
  bool closeAfterRefusal_ = false;  // the run ended as one that closes while the refusal was open
  bool positioned_ = false;     // placed where designed, or on the screen, at the first show
  bool shrinkChanged_ = false;  // shrinkBox changed by the user in this process
  bool running_ = false;        // a run is in progress, its end included
};

}  // namespace pictra
