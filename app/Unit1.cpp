#include "app/Unit1.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <algorithm>
#include <exception>

#include "app/CardCheckDialog.h"
#include "app/CardChoice.h"
#include "app/QtText.h"
#include "app/TFileListBox.h"
#include "app/UserMessages.h"
#include "card/CardConflict.h"
#include "disk/DiskFiles.h"
#include "logset/CallSign.h"
#include "settings/SettingsFile.h"
#include "text/Messages.h"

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

// The outer size, frame included: the designed 300 x 465, the card row and the row of checks.
const QSize kWindowSize(300, 465 + 50);

const char* const kNotice =
    "PICTRA ist Freeware und darf kostenlos benutzt und weitergegeben werden.\n"
    "Die Benutzung geschieht auf eigene Gefahr; jede Haftung für Schäden, auch für verlorene "
    "Bilder, ist ausgeschlossen.";

// The window's widest texts and the room their controls give them, in pixels.
struct WidestText {
  const char* text;
  int room;
};
constexpr WidestText kWidestTexts[] = {
    {"30 Bilder, davon 30 Markiert", 153 - 2 * 2 - 2 * 2},  // Edit2 without frame and margins
    {"Auf SD-Karte schreiben:", 152 - 24},                  // CheckBox2 without its box
    {"Bildverzeichnis prüfen", 152 - 16},                   // a button without its margins
};

// 8 points of the face the design was drawn with, or of one made to its metrics: "Microsoft Sans
// Serif" on Windows, Tahoma where Wine has no other. Elsewhere the sans-serif face stands in,
// narrowed as far as the widest texts need to fit their controls.
QFont WindowFont() {
  QFont font;
  font.setFamilies({QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Tahoma"),
                    QStringLiteral("MS Sans Serif")});
  font.setStyleHint(QFont::SansSerif);
  font.setPointSize(8);
  auto fits = [&] {
    return std::all_of(std::begin(kWidestTexts), std::end(kWidestTexts), [&](const WidestText& w) {
      return QFontMetrics(font).horizontalAdvance(QString::fromUtf8(w.text)) <= w.room;
    });
  };
  for (int stretch = 98; !fits() && stretch >= 70; stretch -= 2) font.setStretch(stretch);
  return font;
}

}  // namespace

TForm1::TForm1(UserMessages& messages, std::filesystem::path startDirectory)
    : messages_(messages),
      reporter_(messages),
      shrinker_(jpegShrinker_, reporter_,
                [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }),
      session_(std::move(startDirectory), reporter_, &shrinker_) {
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
  reporter_.SetProgressText(Memo1);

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
  cardChoice_ = new CardChoice(*CheckBox2, *ComboBox1, messages_, StartDirectory());
  cardChoice_->setParent(this);

  // The checks, below the card row.
  CheckDirectoryButton = new QPushButton("&Bildverzeichnis prüfen", this);
  CheckDirectoryButton->setObjectName("CheckDirectoryButton");
  CheckDirectoryButton->setGeometry(8, 448, 152, 23);
  CheckDirectoryButton->setToolTip(Text("PHOTO und QSOLOG in " + PathText(StartDirectory()) +
                                        " so prüfen, wie das Funkgerät sie liest"));
  CheckCardButton = new QPushButton("&Prüfen", this);
  CheckCardButton->setObjectName("CheckCardButton");
  CheckCardButton->setGeometry(162, 448, 127, 23);
  CheckCardButton->setToolTip("Die gewählte Karte so prüfen, wie das Funkgerät sie liest");

  setTabOrder(Memo1, FileListBox1);
  setTabOrder(FileListBox1, Edit1);
  setTabOrder(Edit1, Edit2);
  setTabOrder(Edit2, CheckBox1);
  setTabOrder(CheckBox1, CheckBox2);
  setTabOrder(CheckBox2, ComboBox1);
  setTabOrder(ComboBox1, CheckDirectoryButton);
  setTabOrder(CheckDirectoryButton, CheckCardButton);

  connect(FileListBox1, &TFileListBox::MouseUp, this, &TForm1::FileListBox1MouseUp);
  connect(FileListBox1, &TFileListBox::ContextKey, this,
          [this] { FileListBox1MouseUp(Qt::RightButton); });
  connect(CheckBox1, &QCheckBox::clicked, this, [this] { shrinkChanged_ = true; });
  connect(CheckCardButton, &QPushButton::clicked, this, &TForm1::CheckCard);
  connect(CheckDirectoryButton, &QPushButton::clicked, this, &TForm1::CheckDirectory);

  try {
    FormCreate();
  } catch (const std::exception& error) {
    messages_.ShowFailure(Text(msg::TextForUser(error)));
  }
}

void TForm1::FormCreate() {
  setWindowTitle("PICTRA 20150102");
  session_.RemoveLeftovers();
  messages_.ShowInformation(Text(kNotice));

  // The mask first, so that the list is read once.
  FileListBox1->SetMask("*.jpg");
  FileListBox1->SetMultiSelect(true);
  FileListBox1->SetDirectory(StartDirectory());
  // Marks changed by keyboard keep the status line current as well. Connected before the steps
  // that can fail, so that it holds after a start-up error too.
  connect(FileListBox1, &TFileListBox::MarksChanged, this, &TForm1::UpdateStatusLine);

  Memo1->clear();
  for (const char* line : kHelpLines) Memo1->appendPlainText(Text(line));
  Memo1->moveCursor(QTextCursor::Start);

  // On first start the default call sign shows before the settings file is created with it, which
  // may fail.
  Edit1->setText(Text(kDefaultCallSign));
  const QString callSign = Text(session_.LoadCallSign());
  // A longer call sign from the file is shown whole, never cut; the run refuses it.
  Edit1->setMaxLength(
      std::max(static_cast<int>(kMaxCallSignLength), static_cast<int>(callSign.size())));
  Edit1->setText(callSign);
  CheckBox1->setChecked(LoadShrinkOption(StartDirectory()));
  cardChoice_->Load(LoadCardSetting(StartDirectory()));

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
    Memo1->clear();
    try {
      if (session_.Run(Request()) == RunEnd::kClose) close();
    } catch (const std::exception& error) {
      messages_.ShowFailure(Text(msg::TextForUser(error)));
      // Pictures moved before the failure leave the list; the others keep their marks.
      FileListBox1->Refresh();
      UpdateStatusLine();
    }
  }
}

void TForm1::CheckCard() {
  const auto card = cardChoice_->ChosenCard();
  if (!card) {
    messages_.ShowError(Text(msg::NoCardToCheck()));
    return;
  }
  if (const auto conflict = CardConflict(StartDirectory(), *card)) {
    messages_.ShowError(Text(*conflict));
    return;
  }
  OpenCheck({*card, StartDirectory(), Text("Karte " + PathText(*card)), {}});
}

void TForm1::CheckDirectory() {
  // Pictures this window placed in PHOTO belong to the set it is making: none of them may leave.
  const QString withheld = PictureCount() > 0 ? Text(msg::MendWithheldDuringSet()) : QString();
  OpenCheck({StartDirectory(), StartDirectory(),
             Text("Bildverzeichnis " + PathText(StartDirectory())), withheld});
}

void TForm1::OpenCheck(CheckedPlace place) {
  // The mend touches only PHOTO, QSOLOG and its backup: the list and its marks stay as they are.
  CardCheckDialog dialog(std::move(place), messages_, LocalNow, this);
  dialog.exec();
}

RunRequest TForm1::Request() const {
  RunRequest request;
  for (int i = 0; i < FileListBox1->Count(); ++i) {
    request.entries.push_back(FileListBox1->Name(i));
    request.marked.push_back(FileListBox1->Selected(i));
  }
  request.callSign = Edit1->text().toStdString();
  request.shrink = CheckBox1->isChecked();
  request.shrinkChanged = shrinkChanged_;
  request.cardTicked = CheckBox2->isChecked();
  request.card = cardChoice_->Card();
  request.cardSettingChanged = cardChoice_->ChangedSetting();
  return request;
}

void TForm1::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (positioned_) return;
  positioned_ = true;
  const QSize frame = frameGeometry().size() - geometry().size();
  resize(kWindowSize - frame);
  move(609, 115);
}

}  // namespace pictra
