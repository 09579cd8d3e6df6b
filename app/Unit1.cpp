#include "Unit1.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <algorithm>
#include <ctime>
#include <exception>
#include <vector>

#include "CallSign.h"
#include "CardChoice.h"
#include "CardWriter.h"
#include "DiskFiles.h"
#include "EarlierSet.h"
#include "LogSetWriter.h"
#include "ParallelShrinker.h"
#include "PictureName.h"
#include "Platform.h"
#include "SettingsFile.h"
#include "TFileListBox.h"
#include "TransferPictures.h"
#include "UserMessages.h"

namespace pictra {

namespace {

const char* const kHelpLines[] = {
    "Vor Programmstart die in Frage kommenden Bilder mit PICTRA.exe in ein gemeinsames "
    "Verzeichnis",
    "kopieren. Das Verzeichnis PHOTO auf der SD-Karte sollte leer sein.",
    "Beim Programmstart kann das Rufzeichen geändert werden. Alle Bilder mit Maus markieren, dann "
    "im gleichen",
    "Fenster rechte Maustaste drücken. Die Bilder werden mit neuem Namen nach \"PHOTO\" "
    "verschoben,",
    "QSOLOG-Dateien nach QSOLOG. Nach Drücken auf \"Start\" tut PICTRA seine Arbeit und beendet "
    "sich.",
    "Die Verzeichnisse PHOTO und QSOLOG müssen in das Rootverzeichnis auf der SD-karte kopiert "
    "werden.",
    "3 vorhandene Dateien müssen überschrieben werden.",
    "Bitte keine Altdateien auf der SD-karte lassen. PICTRA versucht auch diese zu lesen und "
    "bringt nur eine Fehlermeldung.",
};

// The outer size, frame included: the designed 300 x 465 and the card row.
const QSize kWindowSize(300, 465 + 25);

const char* const kNotice =
    "PICTRA ist Freeware und darf kostenlos benutzt und weitergegeben werden.\n"
    "Die Benutzung geschieht auf eigene Gefahr; jede Haftung für Schäden, auch für verlorene "
    "Bilder, ist ausgeschlossen.";

QString Text(const std::string& utf8) {
  return QString::fromStdString(utf8);
}

QString SetAsideText(const SetAside& setAside) {
  const QString directory = Text(PathText(setAside.directory));
  if (setAside.files == 1) {
    return QString(
               "In PHOTO stand 1 Datei einer früheren Zusammenstellung; sie wurde nach %1 "
               "verschoben.")
        .arg(directory);
  }
  return QString(
             "In PHOTO standen %1 Dateien einer früheren Zusammenstellung; sie wurden nach "
             "%2 verschoben.")
      .arg(setAside.files)
      .arg(directory);
}

// "MS Sans Serif" where installed, otherwise the platform's sans font.
QFont WindowFont() {
  QFont font(QStringLiteral("MS Sans Serif"), 8);
  font.setStyleHint(QFont::SansSerif);
  return font;
}

// Shows the transfer's per-picture errors and lists the new picture names in Memo1.
class FormReporter : public TransferReporter {
 public:
  FormReporter(UserMessages& messages, QPlainTextEdit& memo) : messages_(messages), memo_(memo) {}
  void ShowError(const std::string& text) override { messages_.ShowError(Text(text)); }
  void AddProgressLine(const std::string& line) override { memo_.appendPlainText(Text(line)); }

 private:
  UserMessages& messages_;
  QPlainTextEdit& memo_;
};

}  // namespace

TForm1::TForm1(UserMessages& messages, std::filesystem::path startDirectory)
    : StartDirectory(std::move(startDirectory)), messages_(messages) {
  setObjectName("Form1");
  setFont(WindowFont());
  move(609, 115);
  resize(kWindowSize);

  Edit1 = new QLineEdit("Edit1", this);
  Edit1->setObjectName("Edit1");
  Edit1->setGeometry(8, 8, 121, 21);
  Edit1->setMaxLength(static_cast<int>(kMaxCallSignLength));

  Edit2 = new QLineEdit("Edit2", this);
  Edit2->setObjectName("Edit2");
  Edit2->setGeometry(136, 8, 153, 21);

  FileListBox1 = new TFileListBox(this);
  FileListBox1->setObjectName("FileListBox1");
  FileListBox1->setGeometry(8, 32, 281, 177);

  Memo1 = new QPlainTextEdit("Memo1", this);
  Memo1->setObjectName("Memo1");
  Memo1->setGeometry(8, 232, 281, 185);
  Memo1->setTabChangesFocus(true);

  CheckBox1 = new QCheckBox("Zu große Bilder verkleinern", this);
  CheckBox1->setObjectName("CheckBox1");
  CheckBox1->setGeometry(8, 212, 281, 17);

  // The card row below Memo1; the window is taller by its height.
  CheckBox2 = new QCheckBox("Auf SD-Karte schreiben:", this);
  CheckBox2->setObjectName("CheckBox2");
  CheckBox2->setGeometry(8, 423, 152, 21);
  ComboBox1 = new QComboBox(this);
  ComboBox1->setObjectName("ComboBox1");
  ComboBox1->setGeometry(162, 423, 127, 21);
  cardChoice_ = new CardChoice(*CheckBox2, *ComboBox1, messages_);
  cardChoice_->setParent(this);

  setTabOrder(Memo1, FileListBox1);
  setTabOrder(FileListBox1, Edit1);
  setTabOrder(Edit1, Edit2);
  setTabOrder(Edit2, CheckBox1);
  setTabOrder(CheckBox1, CheckBox2);
  setTabOrder(CheckBox2, ComboBox1);

  connect(FileListBox1, &TFileListBox::MouseUp, this, &TForm1::FileListBox1MouseUp);
  connect(FileListBox1, &TFileListBox::ContextKey, this,
          [this] { FileListBox1MouseUp(Qt::RightButton); });
  connect(CheckBox1, &QCheckBox::clicked, this, [this] { shrinkChanged_ = true; });

  try {
    FormCreate();
  } catch (const std::exception& error) {
    messages_.ShowFailure(Text(error.what()));
  }
}

void TForm1::FormCreate() {
  setWindowTitle("PICTRA 20150102");
  // What a run stopped part-way left. In the start directory only the settings file is ever
  // staged, and that directory may hold a great many pictures: it is not read for this.
  RemoveLeftoverTemporaries(StartDirectory / "PHOTO");
  RemoveLeftoverTemporaries(StartDirectory / "QSOLOG");
  RemoveLeftoverTemporaryOf(StartDirectory / kSettingsFileName);
  messages_.ShowInformation(Text(kNotice));

  // The mask first, so that the list is read once.
  FileListBox1->SetMask("*.jpg");
  FileListBox1->SetMultiSelect(true);
  FileListBox1->SetDirectory(StartDirectory);
  // Marks changed by keyboard keep the status line current as well. Connected before the steps
  // that can fail, so that it holds after a start-up error too.
  connect(FileListBox1, &TFileListBox::MarksChanged, this, &TForm1::UpdateStatusLine);

  Memo1->clear();
  for (const char* line : kHelpLines) Memo1->appendPlainText(Text(line));
  Memo1->moveCursor(QTextCursor::Start);

  CallSign = LoadCallSign(StartDirectory,
                          [this](const std::string& callSign) { Edit1->setText(Text(callSign)); });
  // A longer call sign from the file is shown whole, never cut; the run refuses it.
  Edit1->setMaxLength(
      std::max(static_cast<int>(kMaxCallSignLength), static_cast<int>(Text(CallSign).size())));
  Edit1->setText(Text(CallSign));
  CheckBox1->setChecked(LoadShrinkOption(StartDirectory));
  cardChoice_->Load(LoadCardSetting(StartDirectory));

  UpdateStatusLine();
}

void TForm1::UpdateStatusLine() {
  Edit2->setText(QString("%1 Bilder, davon %2 Markiert")
                     .arg(FileListBox1->Count())
                     .arg(FileListBox1->SelectedCount()));
  Edit2->setCursorPosition(0);  // the text from its first character, also when it is wider
}

void TForm1::FileListBox1MouseUp(Qt::MouseButton button) {
  if (button == Qt::LeftButton) {
    UpdateStatusLine();
  } else if (button == Qt::RightButton) {
    try {
      Run();
    } catch (const std::exception& error) {
      messages_.ShowFailure(Text(error.what()));
      // Pictures moved before the failure leave the list; the others keep their marks.
      FileListBox1->Refresh();
      UpdateStatusLine();
    }
  }
}

void TForm1::Run() {
  Memo1->clear();
  if (cardPending_) {
    // The set in the start directory is complete: only the card is left to write.
    WriteToCard();
    close();
    return;
  }
  const int marked = FileListBox1->SelectedCount();
  if (marked > kMaxPictures) {
    messages_.ShowError("Mehr als 30 Bilder markiert, Abbruch");
    close();
    return;
  }
  // Marked entries whose pictures this process placed already do not count against the set.
  int toPlace = 0;
  for (int i = 0; i < FileListBox1->Count(); ++i) {
    if (!FileListBox1->Selected(i)) continue;
    if (!AlreadyPlaced(Placed, StartDirectory, FileListBox1->Name(i))) ++toPlace;
  }
  if (Placed.pictureCount + toPlace > kMaxPictures) {
    messages_.ShowError(QString("In PHOTO stehen schon %1 Bilder dieses Satzes; es dürfen nur "
                                "noch %2 weitere markiert werden.")
                            .arg(Placed.pictureCount)
                            .arg(kMaxPictures - Placed.pictureCount));
    return;
  }
  // A call sign the log records cannot hold is refused before any picture moves.
  const std::string typedCallSign = Edit1->text().toStdString();
  CallSignBytes(typedCallSign);
  const bool shrink = CheckBox1->isChecked();

  // One process makes one card set: what stands in PHOTO before its first run is set aside.
  if (!earlierSetAside_) {
    const SetAside setAside =
        SetAsideEarlierSet(StartDirectory, platform::LocalTime(std::time(nullptr)));
    earlierSetAside_ = true;
    if (setAside.files > 0) messages_.ShowInformation(SetAsideText(setAside));
  }

  if (FileListBox1->Count() > 0) {
    std::vector<std::string> entries;
    std::vector<bool> selected;
    for (int i = 0; i < FileListBox1->Count(); ++i) {
      entries.push_back(FileListBox1->Name(i));
      selected.push_back(FileListBox1->Selected(i));
    }
    FormReporter reporter(messages_, *Memo1);
    ParallelShrinker shrinker(
        [this](const std::string& line) { Memo1->appendPlainText(Text(line)); });
    TransferPictures(entries, selected, StartDirectory, Placed, reporter,
                     shrink ? &shrinker : nullptr);
  }

  CallSign = typedCallSign;
  SaveRunSettings(StartDirectory,
                  {CallSign, shrink, shrinkChanged_, cardChoice_->ChangedSetting()});

  if (WriteLogSet(StartDirectory, CallSign, Placed.pictureCount) ==
      LogSetOutcome::kTooManyPictures) {
    messages_.ShowInformation("Maximal 30 Bilder üerschritten!");
    close();
    return;
  }
  WriteToCard();
  close();
}

void TForm1::WriteToCard() {
  const auto card = cardChoice_->Card();
  if (!card) return;
  cardPending_ = true;
  const CardReport report =
      WriteSetToCard(StartDirectory, *card, Placed.pictureCount,
                     platform::LocalTime(std::time(nullptr)), [this](const std::string& file) {
                       Memo1->appendPlainText(Text("Karte: " + file));
                       QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                     });
  cardPending_ = false;
  QString text =
      QString("%1 und %2 Logdateien wurden auf die Karte %3 geschrieben und geprüft.")
          .arg(report.pictures == 1 ? QString("1 Bild") : QString("%1 Bilder").arg(report.pictures))
          .arg(report.logFiles)
          .arg(Text(PathText(*card)));
  text += report.backup.empty()
              ? QString("\nDie Karte hielt vorher keine Bilder und keine Logdateien.")
              : QString("\nWas die Karte vorher hielt, liegt in %1.")
                    .arg(Text(PathText(report.backup)));
  messages_.ShowInformation(text);
}

void TForm1::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (placed_) return;
  placed_ = true;
  const QSize frame = frameGeometry().size() - geometry().size();
  resize(kWindowSize - frame);
  move(609, 115);
}

}  // namespace pictra
