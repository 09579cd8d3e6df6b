#pragma once

#include <QWidget>
#include <filesystem>
#include <string>

#include "app/FormReporter.h"
#include "session/RunSession.h"
#include "shrink/JpegShrinker.h"
#include "shrink/ParallelShrinker.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace pictra {

class CardChoice;
struct CheckedPlace;
class TFileListBox;
class UserMessages;

// The main window: the call sign, the status line, the picture list and the help text.
// Releasing the right mouse button over the list hands the list, its marks, the call sign and the
// options to the session's run, which moves the marked pictures into PHOTO and writes the log set
// into QSOLOG; the window then closes, or stays open after an error with the list read again.
// With CheckBox1 on, pictures that are too large are shrunk into PHOTO instead of refused; with
// CheckBox2 on, the set then goes onto the SD card chosen in ComboBox1. Below them, the card
// chosen and the start directory's own set can be checked as the radio will read them.
class TForm1 : public QWidget {
  Q_OBJECT

 public:
  // Builds the window and runs its start-up in startDirectory, the directory PICTRA was
  // started in.
  TForm1(UserMessages& messages, std::filesystem::path startDirectory);

  QLineEdit* Edit1;
  QLineEdit* Edit2;
  TFileListBox* FileListBox1;
  QPlainTextEdit* Memo1;
  QCheckBox* CheckBox1;  // shrink pictures that are too large
  QCheckBox* CheckBox2;  // write the set onto the SD card chosen in ComboBox1
  QComboBox* ComboBox1;
  QPushButton* CheckCardButton;  // "Prüfen": the card chosen in ComboBox1, as the radio reads it
  QPushButton* CheckDirectoryButton;  // the start directory's own PHOTO and QSOLOG

  // The program-wide values of this PICTRA process. PictureCount counts every picture that this
  // process placed in PHOTO, also in runs that failed part-way.
  const std::filesystem::path& StartDirectory() const { return session_.StartDirectory(); }
  const std::string& CallSign() const { return session_.CallSign(); }
  int PictureCount() const { return session_.PictureCount(); }

 public slots:
  void FileListBox1MouseUp(Qt::MouseButton button);
  void UpdateStatusLine();
  void CheckCard();
  void CheckDirectory();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void FormCreate();
  RunRequest Request() const;
  void OpenCheck(CheckedPlace place);

  UserMessages& messages_;
  FormReporter reporter_;
  JpegShrinker jpegShrinker_;
  ParallelShrinker shrinker_;  // shrinks a run's pictures on all cores, the window painting
  RunSession session_;
  CardChoice* cardChoice_;
  bool positioned_ = false;     // placed where designed, at the first show
  bool shrinkChanged_ = false;  // CheckBox1 changed by the user in this process
};

}  // namespace pictra
