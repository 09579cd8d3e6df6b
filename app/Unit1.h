#pragma once

#include <QWidget>
#include <filesystem>
#include <string>

#include "TransferPictures.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace pictra {

class CardChoice;
class TFileListBox;
class UserMessages;

// The main window: the call sign, the status line, the picture list and the help text.
// Releasing the right mouse button over the list moves the marked pictures into PHOTO, writes
// the card's log set into QSOLOG and closes the window. With CheckBox1 on, pictures that are too
// large are shrunk into PHOTO instead of refused; with CheckBox2 on, the set then goes onto the SD
// card chosen in ComboBox1.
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

  // The program-wide values of one PICTRA process. Placed.pictureCount is the picture count: every
  // picture that this process placed in PHOTO, also in runs that failed part-way.
  std::filesystem::path StartDirectory;
  std::string CallSign;
  PhotoSet Placed;

 public slots:
  void FileListBox1MouseUp(Qt::MouseButton button);
  void UpdateStatusLine();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void FormCreate();
  void Run();
  void WriteToCard();

  UserMessages& messages_;
  bool placed_ = false;
  bool earlierSetAside_ = false;
  bool shrinkChanged_ = false;  // CheckBox1 changed by the user in this session
  CardChoice* cardChoice_;
  bool cardPending_ = false;  // the set is complete here; writing it onto the card failed  // PHOTO
                              // was emptied of an earlier set for this process's set
};

}  // namespace pictra
