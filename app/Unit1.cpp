#include "app/Unit1.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <algorithm>
#include <exception>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "app/AccessibleAdjustments.h"
#include "app/CardCheckDialog.h"
#include "app/CardChoice.h"
#include "app/QtText.h"
#include "app/StoppedWork.h"
#include "app/TFileListBox.h"
#include "app/UserMessages.h"
#include "app/WindowPlace.h"
#include "app/WorkProgress.h"
#include "disk/DiskFiles.h"
#include "logset/CallSign.h"
#include "settings/SettingsFile.h"
#include "shrink/DecodeCheck.h"
#include "text/Messages.h"

namespace pictra {

namespace fs = std::filesystem;

namespace {

// "12 Bilder, davon 3 Markiert".
QString StatusText(int pictures, int marked) {
  return TForm1::tr("%1 Bilder, davon %2 Markiert", nullptr, pictures).arg(pictures).arg(marked);
}

// The help text, a line of the window each, as it always stood, but true of this window: the
// program is copied beside the pictures only where it is one file (Windows), and the work starts
// as the right mouse button is released over the list. A translation says the same.
const char* const kHelpTexts[] = {
    QT_TRANSLATE_NOOP(
        "pictra::TForm1",
        "Vor Programmstart die in Frage kommenden Bilder mit PICTRA.exe in ein gemeinsames "
        "Verzeichnis\n"
        "kopieren. Das Verzeichnis PHOTO auf der SD-Karte sollte leer sein.\n"
        "Beim Programmstart kann das Rufzeichen geändert werden. Alle Bilder mit Maus markieren, "
        "dann im gleichen\n"
        "Fenster rechte Maustaste drücken. Die Bilder werden mit neuem Namen nach \"PHOTO\" "
        "verschoben,\n"
        "QSOLOG-Dateien nach QSOLOG. Nach Loslassen der rechten Maustaste über der Liste tut "
        "PICTRA seine Arbeit und beendet sich.\n"
        "Die Verzeichnisse PHOTO und QSOLOG müssen in das Rootverzeichnis auf der SD-karte kopiert "
        "werden.\n"
        "3 vorhandene Dateien müssen überschrieben werden.\n"
        "Bitte keine Altdateien auf der SD-karte lassen. PICTRA versucht auch diese zu lesen und "
        "bringt nur eine Fehlermeldung."),
    QT_TRANSLATE_NOOP(
        "pictra::TForm1",
        "Vor Programmstart die in Frage kommenden Bilder in ein gemeinsames Verzeichnis\n"
        "kopieren. Das Verzeichnis PHOTO auf der SD-Karte sollte leer sein.\n"
        "Beim Programmstart kann das Rufzeichen geändert werden. Alle Bilder mit Maus markieren, "
        "dann im gleichen\n"
        "Fenster rechte Maustaste drücken. Die Bilder werden mit neuem Namen nach \"PHOTO\" "
        "verschoben,\n"
        "QSOLOG-Dateien nach QSOLOG. Nach Loslassen der rechten Maustaste über der Liste tut "
        "PICTRA seine Arbeit und beendet sich.\n"
        "Die Verzeichnisse PHOTO und QSOLOG müssen in das Rootverzeichnis auf der SD-karte kopiert "
        "werden.\n"
        "3 vorhandene Dateien müssen überschrieben werden.\n"
        "Bitte keine Altdateien auf der SD-karte lassen. PICTRA versucht auch diese zu lesen und "
        "bringt nur eine Fehlermeldung."),
};
#ifdef _WIN32
const char* const kHelpText = kHelpTexts[0];
#else
const char* const kHelpText = kHelpTexts[1];
#endif

// The outer size, frame included: the designed 300 x 465, the card row and the row of checks; and
// the designed place, used where the screen has room for the window there.
const QSize kWindowSize(300, 465 + 50);
const QPoint kWindowPlace(609, 115);

const char* const kNotice = QT_TRANSLATE_NOOP(
    "pictra::TForm1",
    "PICTRA ist Freeware und darf kostenlos benutzt und weitergegeben werden.\n"
    "Die Benutzung geschieht auf eigene Gefahr; jede Haftung für Schäden, auch für verlorene "
    "Bilder, ist ausgeschlossen.");

// The window's widest texts, in the language shown, and the room their controls give them, in
// pixels.
struct WidestText {
  QString text;
  int room;
};
std::vector<WidestText> WidestTexts() {
  return {
      // statusLine without frame and margins: a full set, and a folder of a hundred thousand
      {StatusText(30, 30), 153 - 2 * 2 - 2 * 2},
      {StatusText(100000, 0), 153 - 2 * 2 - 2 * 2},
      {TForm1::tr("Auf SD-Karte schreiben:"), 152 - 24},              // cardBox without its box
      {TForm1::tr("&Bildverzeichnis prüfen").remove('&'), 152 - 16},  // a button, no margins
      {TForm1::tr("&Prüfen").remove('&'), 127 - 16},
      {TForm1::tr("Zu große Bilder verkleinern"), 281 - 24},
  };
}

// 8 points of the face the design was drawn with, or of one made to its metrics: "Microsoft Sans
// Serif" on Windows, Tahoma where Wine has no other. Elsewhere the sans-serif face stands in,
// narrowed as far as the widest texts need to fit their controls.
QFont WindowFont() {
  QFont font;
  font.setFamilies({QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Tahoma"),
                    QStringLiteral("MS Sans Serif")});
  font.setStyleHint(QFont::SansSerif);
  font.setPointSize(8);
  const std::vector<WidestText> widest = WidestTexts();
  auto fits = [&] {
    return std::all_of(widest.begin(), widest.end(), [&](const WidestText& w) {
      return QFontMetrics(font).horizontalAdvance(w.text) <= w.room;
    });
  };
  for (int stretch = 98; !fits() && stretch >= 70; stretch -= 2) font.setStretch(stretch);
  return font;
}

}  // namespace

TForm1::TForm1(UserMessages& messages, std::filesystem::path startDirectory,
               CardVolumes cardVolumes, VolumeSource volumes)
    : messages_(messages),
      reporter_(messages),
      shrinker_(jpegShrinker_, reporter_),
      session_(std::move(startDirectory), reporter_, &shrinker_, LocalNow, DecodeDamage,
               std::move(cardVolumes)),
      checks_(session_, reporter_, DecodeDamage, LocalNow) {
  InstallAccessibleAdjustments();
  setObjectName("Form1");
  setFont(WindowFont());
  move(kWindowPlace);
  resize(kWindowSize);

  callSignEdit = new QLineEdit("Edit1", this);
  callSignEdit->setObjectName("Edit1");
  callSignEdit->setGeometry(8, 8, 121, 21);
  callSignEdit->setMaxLength(static_cast<int>(kMaxCallSignLength));
  callSignEdit->setAccessibleName(tr("Rufzeichen"));
  callSignEdit->setAccessibleDescription(
      tr("Das Rufzeichen, das in die Logdateien geschrieben wird; höchstens 10 Zeichen"));

  statusLine = new QLineEdit("Edit2", this);
  statusLine->setObjectName("Edit2");
  statusLine->setGeometry(136, 8, 153, 21);
  // Shows only; read, never typed over.
  statusLine->setReadOnly(true);
  statusLine->setAccessibleName(tr("Bilder und Markierungen"));
  statusLine->setAccessibleDescription(
      tr("Wie viele Bilder die Liste hat und wie viele davon markiert sind"));

  pictureList = new TFileListBox(this);
  pictureList->setObjectName("FileListBox1");
  pictureList->setGeometry(8, 32, 281, 177);
  pictureList->setAccessibleName(tr("Bilder im Bildverzeichnis"));
  pictureList->setAccessibleDescription(
      tr("Bis zu 30 Bilder markieren, dann die rechte Maustaste über der Liste loslassen oder die "
         "Kontextmenü-Taste drücken: die markierten Bilder kommen nach PHOTO. Pfeiltasten allein "
         "markieren nur das nächste Bild; Strg+Pfeiltasten gehen weiter, ohne Markierungen zu "
         "ändern, Strg+Leertaste markiert oder löst die Markierung, Strg+A markiert alle"));

  helpText = new QPlainTextEdit("Memo1", this);
  helpText->setObjectName("Memo1");
  helpText->setGeometry(8, 232, 281, 185);
  helpText->setTabChangesFocus(true);
  // Shows only; read and selected with the keyboard too, never typed into.
  helpText->setReadOnly(true);
  helpText->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  helpText->setAccessibleName(tr("Hilfe und Fortschritt"));
  helpText->setAccessibleDescription(
      tr("Was PICTRA tut und wie; während eines Laufs die neuen Namen der Bilder"));
  reporter_.SetProgressText(helpText);

  shrinkBox = new QCheckBox(tr("Zu große Bilder verkleinern"), this);
  shrinkBox->setObjectName("CheckBox1");
  shrinkBox->setGeometry(8, 212, 281, 17);
  shrinkBox->setAccessibleName(tr("Zu große Bilder verkleinern"));
  shrinkBox->setAccessibleDescription(
      tr("Bilder, die für das Funkgerät zu groß sind, verkleinert übernehmen; das Original "
         "bleibt"));

  // The card row below the help text; the window is taller by its height.
  cardBox = new QCheckBox(tr("Auf SD-Karte schreiben:"), this);
  cardBox->setObjectName("CheckBox2");
  cardBox->setGeometry(8, 423, 152, 21);
  cardBox->setAccessibleName(tr("Auf SD-Karte schreiben"));
  cardBox->setAccessibleDescription(
      tr("Den Bildersatz auch auf die daneben gewählte Karte schreiben; was dort stand, wird "
         "vorher gesichert"));
  auto* cards = new CardList(this);
  cardList = cards;
  cardList->setObjectName("ComboBox1");
  cardList->setGeometry(162, 423, 127, 21);
  // Named so whatever card is chosen; the chosen card is its value.
  cardList->setAccessibleName(tr("SD-Karte"));
  cardList->setAccessibleDescription(tr("Die Karte, auf die der Bildersatz geschrieben wird"));
  cardList->view()->setAccessibleName(tr("SD-Karten"));
  cardChoice_ = new CardChoice(
      *cardBox, *cards, messages_,
      [this](const fs::path& card) { return session_.CardRefusal(card); },
      [this](const fs::path& card) { return session_.CardAbsence(card); }, std::move(volumes));
  cardChoice_->setParent(this);

  // The checks, below the card row.
  checkDirectoryButton = new QPushButton(tr("&Bildverzeichnis prüfen"), this);
  checkDirectoryButton->setObjectName("CheckDirectoryButton");
  checkDirectoryButton->setGeometry(8, 448, 152, 23);
  checkDirectoryButton->setToolTip(
      tr("PHOTO und QSOLOG in %1 so prüfen, wie das Funkgerät sie liest")
          .arg(Text(PathText(StartDirectory()))));
  checkDirectoryButton->setAccessibleDescription(checkDirectoryButton->toolTip());
  checkCardButton = new QPushButton(tr("&Prüfen"), this);
  checkCardButton->setObjectName("CheckCardButton");
  checkCardButton->setGeometry(162, 448, 127, 23);
  checkCardButton->setToolTip(tr("Die gewählte Karte so prüfen, wie das Funkgerät sie liest"));
  checkCardButton->setAccessibleName(tr("Karte prüfen"));
  checkCardButton->setAccessibleDescription(checkCardButton->toolTip());

  // A run's progress, over the card row and the checks, which wait meanwhile.
  workProgress = new WorkProgress(work_, this);
  workProgress->setGeometry(8, 421, 281, 52);
  stopKey_ = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  stopKey_->setEnabled(false);
  connect(stopKey_, &QShortcut::activated, workProgress, &WorkProgress::Stop);
  // A refusal to close no longer holds once the work has ended: gone before its end's box.
  connect(&work_, &BackgroundWork::Finished, this, [this] { messages_.CloseNotice(); });

  fetchAction = new QAction(tr("Bilder &holen"), this);
  fetchAction->setObjectName("FetchAction");
  fetchAction->setShortcut(QKeySequence(Qt::ALT | Qt::Key_H));
  fetchAction->setToolTip(
      tr("Die Bilder der gewählten Karte nach Karte-Bilder-… im Bildverzeichnis kopieren, "
         "benannt nach Absender und Zeit; die Karte bleibt, wie sie ist"));
  addAction(fetchAction);
  for (QWidget* cardRow :
       {static_cast<QWidget*>(cardList), static_cast<QWidget*>(checkCardButton)}) {
    cardRow->addAction(fetchAction);
    cardRow->setContextMenuPolicy(Qt::ActionsContextMenu);
  }

  // Tab goes as the controls stand on screen, row by row; the work starts at the list.
  setTabOrder(callSignEdit, statusLine);
  setTabOrder(statusLine, pictureList);
  setTabOrder(pictureList, shrinkBox);
  setTabOrder(shrinkBox, helpText);
  setTabOrder(helpText, workProgress->StopButton);  // in the place of the card row it covers
  setTabOrder(workProgress->StopButton, cardBox);
  setTabOrder(cardBox, cardList);
  setTabOrder(cardList, checkDirectoryButton);
  setTabOrder(checkDirectoryButton, checkCardButton);
  pictureList->setFocus();

  connect(pictureList, &TFileListBox::MouseUp, this, &TForm1::PictureListMouseUp);
  connect(pictureList, &TFileListBox::ContextKey, this,
          [this] { PictureListMouseUp(Qt::RightButton); });
  connect(shrinkBox, &QCheckBox::clicked, this, [this] { shrinkChanged_ = true; });
  connect(checkCardButton, &QPushButton::clicked, this, &TForm1::CheckCard);
  connect(checkDirectoryButton, &QPushButton::clicked, this, &TForm1::CheckDirectory);
  connect(fetchAction, &QAction::triggered, this, &TForm1::FetchCardPictures);

  try {
    FormCreate();
  } catch (const std::exception& error) {
    messages_.ShowFailure(Text(ErrorMessage(error)));
  }
}

void TForm1::FormCreate() {
  setWindowTitle("PICTRA 20150102");
  session_.RemoveLeftovers();
  messages_.ShowInformation(tr(kNotice));

  // The mask first, so that the list is read once.
  pictureList->SetMask("*.jpg");
  pictureList->SetMultiSelect(true);
  pictureList->SetDirectory(StartDirectory());
  // Marks changed by keyboard keep the status line current as well. Connected before the steps
  // that can fail, so that it holds after a start-up error too.
  connect(pictureList, &TFileListBox::MarksChanged, this, &TForm1::UpdateStatusLine);

  helpText->clear();
  for (const QString& line : tr(kHelpText).split('\n')) helpText->appendPlainText(line);
  helpText->moveCursor(QTextCursor::Start);

  // On first start the default call sign shows before the settings file is created with it, which
  // may fail.
  callSignEdit->setText(Text(kDefaultCallSign));
  const QString callSign = Text(session_.LoadCallSign());
  // A longer call sign from the file is shown whole, never cut; the run refuses it.
  callSignEdit->setMaxLength(
      std::max(static_cast<int>(kMaxCallSignLength), static_cast<int>(callSign.size())));
  callSignEdit->setText(callSign);
  const SessionOptions options = session_.LoadOptions();
  shrinkBox->setChecked(options.shrink);
  cardChoice_->Load(options.card);

  UpdateStatusLine();
}

// A screen reader hears the new counts from the text's change, once a change.
void TForm1::UpdateStatusLine() {
  const QString text = StatusText(pictureList->Count(), pictureList->SelectedCount());
  if (text == statusLine->text()) return;
  statusLine->setText(text);
  statusLine->setCursorPosition(0);  // the text from its first character, also when it is wider
}

void TForm1::PictureListMouseUp(Qt::MouseButton button) {
  if (button == Qt::LeftButton) {
    UpdateStatusLine();
  } else if (button == Qt::RightButton) {
    Run();
  }
}

void TForm1::Run() {
  if (running_) return;
  helpText->clear();
  const RunRequest request = Request();
  auto end = std::make_shared<RunEnd>(RunEnd::kStayOpen);
  SetWorking(true);
  work_.Start([this, request, end] { *end = session_.Run(request); },
              [this, end](std::exception_ptr error) { RunEnded(error, *end); });
}

void TForm1::RunEnded(std::exception_ptr error, RunEnd end) {
  if (error) {
    try {
      std::rethrow_exception(error);
    } catch (const WorkStopped& stop) {
      messages_.ShowInformation(WhatTheStopLeft(stop));
    } catch (const std::exception& failure) {
      messages_.ShowFailure(Text(ErrorMessage(failure)));
    }
    // Pictures moved before the failure leave the list; the others keep their marks.
    pictureList->Refresh();
    UpdateStatusLine();
    end = RunEnd::kStayOpen;
  }
  SetWorking(false);
  if (end == RunEnd::kClose) {
    // A close refused while the run worked is still under way: a second one would be ignored.
    if (closeRefusalOpen_) {
      closeAfterRefusal_ = true;
    } else {
      close();
    }
  } else {
    cardChoice_->ReadAgain();  // a card pulled during the run no longer shows its free space
  }
}

// While a run works, nothing that would change it or start other work can be used.
void TForm1::SetWorking(bool working) {
  if (working) focusBeforeWork_ = focusWidget();
  running_ = working;
  stopKey_->setEnabled(working);
  fetchAction->setEnabled(!working);
  for (QWidget* control : std::initializer_list<QWidget*>{
           callSignEdit, pictureList, shrinkBox, cardBox, cardList, checkCardButton,
           checkDirectoryButton}) {
    control->setEnabled(!working);
  }
  if (!working && focusBeforeWork_ && focusBeforeWork_->isEnabled()) {
    focusBeforeWork_->setFocus();
  }
}

void TForm1::closeEvent(QCloseEvent* event) {
  const bool checkWorks = openCheck_ && openCheck_->Working();
  if (running_ || checkWorks) {
    event->ignore();
    // During the run's own boxes the user sees what it waits for already.
    if (!reporter_.BoxOpen() && !closeRefusalOpen_ && (work_.Running() || checkWorks)) {
      closeRefusalOpen_ = true;
      // Closed by itself once the work ends or shows a box of its own.
      messages_.ShowNotice(
          tr("PICTRA arbeitet noch und kann jetzt nicht beendet werden. „Abbrechen“ (Esc) hält "
             "an der nächsten Stelle an, an der nichts verloren geht; dann lässt sich das "
             "Fenster schließen."));
      closeRefusalOpen_ = false;
      // The run ended meanwhile as one that closes the window: this close does it.
      if (std::exchange(closeAfterRefusal_, false)) QWidget::closeEvent(event);
    }
    return;
  }
  QWidget::closeEvent(event);
}

void TForm1::CheckCard() {
  if (const auto place = checks_.CardToCheck(cardChoice_->ChosenCard())) OpenCheck(*place);
}

void TForm1::FetchCardPictures() {
  if (running_) return;
  const auto place = checks_.CardToCheck(cardChoice_->ChosenCard());
  if (!place) return;
  // The copies go into a folder of their own: the list stays as it is.
  SetWorking(true);
  work_.Start([this, place = *place] { checks_.FetchPictures(place); },
              [this](std::exception_ptr error) {
                if (error) {
                  try {
                    std::rethrow_exception(error);
                  } catch (const WorkStopped& stop) {
                    messages_.ShowInformation(WhatTheStopLeft(stop));
                  } catch (const std::exception& failure) {
                    messages_.ShowFailure(Text(ErrorMessage(failure)));
                  }
                }
                SetWorking(false);
              });
}

void TForm1::CheckDirectory() {
  OpenCheck(checks_.StartDirectoryToCheck());
}

void TForm1::OpenCheck(const CheckedPlace& place) {
  // The mend and new log files touch only PHOTO, QSOLOG and their backup: the list and its marks
  // stay as they are. New log files carry the call sign as typed.
  CardCheckDialog dialog(place, checks_, callSignEdit->text().toStdString(), this);
  connect(&dialog, &CardCheckDialog::WorkFinished, this, [this] { messages_.CloseNotice(); });
  openCheck_ = &dialog;
  dialog.exec();
  openCheck_ = nullptr;
  cardChoice_->ReadAgain();
}

RunRequest TForm1::Request() const {
  RunRequest request;
  for (int i = 0; i < pictureList->Count(); ++i) {
    request.entries.push_back(pictureList->Name(i));
    request.marked.push_back(pictureList->Selected(i));
  }
  request.callSign = callSignEdit->text().toStdString();
  request.shrink = shrinkBox->isChecked();
  request.shrinkChanged = shrinkChanged_;
  request.cardTicked = cardBox->isChecked();
  request.card = cardChoice_->Card();
  request.cardSettingChanged = cardChoice_->ChangedSetting();
  return request;
}

void TForm1::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (positioned_) return;
  positioned_ = true;
  PlaceOnScreen(*this, QRect(kWindowPlace, kWindowSize));
}

}  // namespace pictra
