#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTest>
#include <QTextLayout>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <initializer_list>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/BackgroundWork.h"
#include "app/CommandLine.h"
#include "app/FolderChoice.h"
#include "app/Language.h"
#include "app/PathsKeptWhole.h"
#include "app/TFileListBox.h"
#include "app/Unit1.h"
#include "app/UserMessages.h"
#include "app/WindowPlace.h"
#include "app/WorkProgress.h"
#include "logset/PictureName.h"
#include "platform/Platform.h"
#include "tests/Expect.h"
#include "tests/ListedVolumes.h"
#include "tests/PlainCards.h"
#include "tests/RecordedMessages.h"
#include "tests/TempDir.h"
#include "tests/TestPictures.h"
#include "tests/WaitForWork.h"

namespace pictra {
namespace {

namespace fs = std::filesystem;
using testing::Hex;
using testing::PictureBytes;
using testing::ReadFile;
using testing::RecordedMessages;
using testing::ShownJpeg;
using testing::StartsWith;
using testing::TempDir;
using testing::Tree;
using testing::WaitForWork;
using testing::WriteFile;

class WindowTest : public ::testing::Test {
 protected:
  // Builds the window over whatever dir_ holds at this moment. A second call in the same test acts
  // as a restart: the new window reads what the earlier one left on disk. A failing ASSERT here
  // leaves only Start(), not the test that called it.
  void Start() {
    // A plain directory chosen as the card stands for one.
    form_ = std::make_unique<TForm1>(messages_, dir_.path(), testing::PlainDirectoryCard);
    form_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
  }

  // Valid only after Start(); until then form_ is null.
  TFileListBox* List() const { return form_->pictureList; }

  // Names in the order of the rows, so a comparison checks the sorting as well as the selection of
  // files.
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (int i = 0; i < List()->Count(); ++i) names.push_back(List()->Name(i));
    return names;
  }

  // Rows come out in ascending order, whatever the order of the clicks, so expected values are
  // written sorted.
  std::vector<int> Marked() const {
    std::vector<int> rows;
    for (int i = 0; i < List()->Count(); ++i) {
      if (List()->Selected(i)) rows.push_back(i);
    }
    return rows;
  }

  // Gives a point in the viewport's coordinates, which is what the mouse functions take. The row
  // is scrolled into view first; otherwise its rectangle could lie outside the viewport and the
  // click would miss it.
  QPoint Centre(int row) const {
    const QModelIndex index = List()->model()->index(row, 0);
    List()->scrollTo(index);
    return List()->visualRect(index).center();
  }

  // A plain left click leaves only the given row marked, Ctrl adds a row to the marks, and Shift
  // marks the range from the row clicked last.
  void Click(int row, Qt::MouseButton button = Qt::LeftButton,
             Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::mouseClick(List()->viewport(), button, modifiers, Centre(row));
  }

  // Releasing the right button over the list starts a run; it ends before this returns.
  void RightClick() {
    QTest::mouseClick(List()->viewport(), Qt::RightButton, {}, QPoint(5, 5));
    WaitForWork(*form_);
  }

  // Needs at least one recorded box, as it skips the first one unseen. A test that clears the
  // record between two runs therefore keeps that one, with resize(1), instead of emptying the
  // vector.
  std::vector<std::string> Boxes() const {
    std::vector<std::string> boxes(messages_.boxes.begin() + 1, messages_.boxes.end());
    return boxes;  // without the start-up notice
  }

  // The directory and the recorder are declared before the window and so are destroyed after it:
  // the window uses both for as long as it lives.
  TempDir dir_;
  RecordedMessages messages_;
  std::unique_ptr<TForm1> form_;
};

TEST_F(WindowTest, StartUpFillsTheWindow) {
  for (const char* name :
       {"b.jpg", "A.JPG", "c.Jpg", "ä.jpg", ".hidden.jpg", "notes.txt", "x.jpeg", "y.jpg.txt"}) {
    WriteFile(dir_ / name, "picture");
  }
  fs::create_directory(dir_ / "folder.jpg");
  Start();

  EXPECT_EQ(form_->windowTitle(), "PICTRA 20150102");
  EXPECT_EQ(form_->StartDirectory(), dir_.path());
  EXPECT_EQ(form_->CallSign(), "QQ7ZX");
  EXPECT_EQ(form_->PictureCount(), 0);
  ASSERT_EQ(messages_.boxes.size(), 1u);
  EXPECT_EQ(messages_.boxes[0].rfind("Information: ", 0), 0u);
  EXPECT_NE(messages_.boxes[0].find("Freeware"), std::string::npos);
  EXPECT_EQ(Entries(), (std::vector<std::string>{"A.JPG", "b.jpg", "c.Jpg", "ä.jpg"}));
  // The help text as it always stood, but true of this window: PICTRA.exe is copied beside the
  // pictures only where the program is that file, and there is no "Start" button.
#ifdef _WIN32
  const std::string withTheProgram = " mit PICTRA.exe";
#else
  const std::string withTheProgram;
#endif
  EXPECT_EQ(form_->helpText->toPlainText().toStdString(),
            "Vor Programmstart die in Frage kommenden Bilder" + withTheProgram +
                " in ein gemeinsames Verzeichnis\n"
                "kopieren. Das Verzeichnis PHOTO auf der SD-Karte sollte leer sein.\n"
                "Beim Programmstart kann das Rufzeichen geändert werden. Alle Bilder mit Maus "
                "markieren, dann im gleichen\n"
                "Fenster rechte Maustaste drücken. Die Bilder werden mit neuem Namen nach "
                "\"PHOTO\" verschoben,\n"
                "QSOLOG-Dateien nach QSOLOG. Nach Loslassen der rechten Maustaste über der Liste "
                "tut PICTRA seine Arbeit und beendet sich.\n"
                "Die Verzeichnisse PHOTO und QSOLOG müssen in das Rootverzeichnis auf der SD-karte "
                "kopiert werden.\n"
                "3 vorhandene Dateien müssen überschrieben werden.\n"
                "Bitte keine Altdateien auf der SD-karte lassen. PICTRA versucht auch diese zu "
                "lesen und bringt nur eine Fehlermeldung.");
  EXPECT_EQ(form_->callSignEdit->text(), "QQ7ZX");
  EXPECT_EQ(ReadFile(dir_ / "PICTRABilder.ini"), "[Call]\r\nCALL=QQ7ZX\r\n");
  EXPECT_EQ(form_->statusLine->text(), "4 Bilder, davon 0 Markiert");
}

TEST_F(WindowTest, LayoutAsDesigned) {
  Start();
  struct Control {
    const char* name;
    QRect geometry;
  };
  // Controls are looked up by object name, so a renamed control fails here as well as a moved one.
  // The right edges meet at x = 289: 136 + 153 for Edit2, 8 + 281 for the list and Memo1, 162 +
  // 127 for the card list and its button.
  for (const Control& c :
       {Control{"Edit1", {8, 8, 121, 21}}, Control{"Edit2", {136, 8, 153, 21}},
        Control{"FileListBox1", {8, 32, 281, 177}}, Control{"Memo1", {8, 232, 281, 185}},
        Control{"CheckBox2", {8, 423, 152, 21}}, Control{"ComboBox1", {162, 423, 127, 21}},
        Control{"CheckDirectoryButton", {8, 448, 152, 23}},
        Control{"CheckCardButton", {162, 448, 127, 23}}}) {
    auto* widget = form_->findChild<QWidget*>(c.name);
    ASSERT_NE(widget, nullptr) << c.name;
    EXPECT_EQ(widget->geometry(), c.geometry) << c.name;
  }
  EXPECT_EQ(form_->frameGeometry().size(), QSize(300, 465 + 50))
      << "taller by the card row and the checks";
  EXPECT_EQ(form_->checkCardButton->text(), "&Prüfen");
  EXPECT_EQ(form_->checkDirectoryButton->text(), "&Bildverzeichnis prüfen");
  EXPECT_EQ(form_->cardBox->text(), "Auf SD-Karte schreiben:");
  EXPECT_FALSE(form_->cardBox->isChecked());
  // The entry that opens the folder dialog is the last one. The card tests rely on that when they
  // pick it as count() - 1.
  EXPECT_EQ(form_->cardList->itemText(form_->cardList->count() - 1), "Verzeichnis wählen …");
  EXPECT_EQ(form_->callSignEdit->maxLength(), 10);
  EXPECT_EQ(form_->shrinkBox->text(), "Zu große Bilder verkleinern");
  EXPECT_FALSE(form_->shrinkBox->isChecked());
  EXPECT_EQ(form_->font().pointSize(), 8);
}

// A window goes where designed when the screen's free room holds it; otherwise it is moved onto
// it, and made smaller only where the room is smaller than the window. Screens of 1920 x 1080 at
// 100 %, 1280 x 1024 at 150 % and 200 % with a task bar, a second screen right of the first.
// A path in a box stays whole on its line wherever the line is wide enough for it (not broken
// after "C:" or at a hyphen); a path longer than a line may break. The text reads the same.
TEST(BoxTextTest, APathStaysWholeOnItsLineWhereItFits) {
  const QString windowsPath = "C:\\Users\\Funk-Amateur\\Bilder\\PHOTO\\MT7HWQ000001.jpg";
  const QString posixPath = "/media/funk-amateur/KARTE-01/QSOLOG/QSOMNG.dat";
  const QString tooLong = "/" + QString("verzeichnis-").repeated(8) + "ende";
  for (const QString& path : {windowsPath, posixPath}) {
    SCOPED_TRACE(path.toStdString());
    const QString text = "Datei " + path + " kann nicht geöffnet werden: Zugriff verweigert.";
    const QString kept = PathsKeptWhole(text);
    EXPECT_EQ(QString(kept).remove(QChar(0x2060)), text);
    const qsizetype start = kept.indexOf(path.left(2));
    const qsizetype end = kept.indexOf(' ', start) - 1;
    const QFont font = QApplication::font("QMessageBox");
    const int pathWidth = QFontMetrics(font).horizontalAdvance(path);
    int broken = 0;  // line widths at which the text without the joiners breaks inside the path
    for (int width = pathWidth; width < pathWidth + 400; width += 7) {
      for (const bool joined : {false, true}) {
        const QString shown = joined ? kept : text;
        QTextLayout layout(shown, font);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
          line.setLineWidth(width);
        }
        layout.endLayout();
        const qsizetype first = joined ? start : text.indexOf(path);
        const qsizetype last = joined ? end : first + path.size() - 1;
        const bool whole = layout.lineForTextPosition(first).lineNumber() ==
                           layout.lineForTextPosition(last).lineNumber();
        if (joined) {
          EXPECT_TRUE(whole) << "at a line of " << width << " px";
        } else if (!whole) {
          ++broken;
        }
      }
    }
    EXPECT_GT(broken, 0) << "the plain text never breaks inside the path: the test shows nothing";
  }
  EXPECT_EQ(PathsKeptWhole("Datei " + tooLong + " fehlt"), "Datei " + tooLong + " fehlt");
}

// A window goes where designed when the screen's free room holds it; otherwise it is moved onto
// it, and made smaller only where the room is smaller than the window. Screens of 1920 x 1080 at
// 100 %, 1280 x 1024 at 150 % and 200 % with a task bar, a second screen right of the first.
TEST(WindowPlaceTest, TheDesignedPlaceWhereItFitsElseOnTheScreen) {
  struct Case {
    QRect designed, available, placed;
  };
  // Worked through: 609 + 300 = 909 is beyond 853, so x becomes 853 - 300 = 553, while 115 + 515 =
  // 630 still fits in 656. With a height of 492 the window shrinks to it and starts at the top. On
  // the second screen, 609 lies left of 1920 and moves there. A width of 820 on 800 is cut to 800
  // at x = 0, and y stays at 40. An empty free area, as when no screen is known, leaves the
  // designed place alone.
  for (const Case& c : std::vector<Case>{
           {{609, 115, 300, 515}, {0, 0, 1920, 1040}, {609, 115, 300, 515}},
           {{609, 115, 300, 515}, {0, 0, 853, 656}, {553, 115, 300, 515}},
           {{609, 115, 300, 515}, {0, 0, 640, 492}, {340, 0, 300, 492}},
           {{609, 115, 300, 515}, {1920, 30, 1280, 994}, {1920, 115, 300, 515}},
           {{-50, -20, 300, 515}, {0, 0, 1024, 738}, {0, 0, 300, 515}},
           {{70, 120, 836, 551}, {0, 0, 853, 656}, {17, 105, 836, 551}},
           {{-10, 40, 820, 520}, {0, 0, 800, 600}, {0, 40, 800, 520}},
           {{609, 115, 300, 515}, {}, {609, 115, 300, 515}},
       }) {
    const QRect placed = PlacedOnScreen(c.designed, c.available);
    EXPECT_EQ(placed, c.placed) << c.designed.x() << "," << c.designed.y() << " on "
                                << c.available.width() << "x" << c.available.height();
  }
}

// The window on the test's screen (800 x 600 under Qt's offscreen platform, which has no room for
// the designed place): whole on it, where PlacedOnScreen puts it.
TEST_F(WindowTest, TheWindowLiesOnTheScreen) {
  Start();
  const QRect available = form_->screen()->availableGeometry();
  EXPECT_TRUE(available.contains(form_->frameGeometry()))
      << form_->frameGeometry().x() << "," << form_->frameGeometry().y() << " in "
      << available.width() << "x" << available.height();
  // With all of 800 x 600 free, x moves from 609 to 800 - 300 = 500 and y from 115 to 600 - 515 =
  // 85.
  EXPECT_EQ(form_->frameGeometry(), PlacedOnScreen(QRect(609, 115, 300, 515), available));
}

// The edit's text fits its room, frame and inner margins taken off.
void ExpectTextFits(QLineEdit& edit) {
  QStyleOptionFrame option;
  option.initFrom(&edit);
  option.lineWidth = edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit);
  const QRect contents = edit.style()->subElementRect(QStyle::SE_LineEditContents, &option, &edit);
  const int room = contents.width() - 2 * 2;  // QLineEdit's own inner margin
  EXPECT_LE(edit.fontMetrics().horizontalAdvance(edit.text()), room)
      << edit.objectName().toStdString() << ": " << edit.text().toStdString() << " in "
      << edit.font().family().toStdString() << " " << edit.font().pointSizeF();
}

// Every text of the window fits its control in the window's font, as the machine draws it, in
// the language installed.
void ExpectEveryTextFits(TForm1& form) {
  const QFontInfo drawn(form.font());
  std::cout << "window font: " << drawn.family().toStdString() << ", " << drawn.pointSizeF()
            << " pt, " << drawn.pixelSize() << " px, stretch " << form.font().stretch()
            << ", scale " << form.devicePixelRatioF() << "\n";
  form.callSignEdit->setText("DL0ABCDEFG");
  // A full set marked, and a folder of a hundred thousand pictures.
  for (const auto& [pictures, marked] : {std::pair{30, 30}, std::pair{100000, 0}}) {
    form.statusLine->setText(QCoreApplication::translate("pictra::TForm1",
                                                         "%1 Bilder, davon %2 Markiert", nullptr,
                                                         pictures)
                                 .arg(pictures)
                                 .arg(marked));
    ExpectTextFits(*form.statusLine);
  }
  ExpectTextFits(*form.callSignEdit);
  for (QAbstractButton* button : std::initializer_list<QAbstractButton*>{
           form.shrinkBox, form.cardBox, form.checkDirectoryButton, form.checkCardButton}) {
    EXPECT_LE(button->sizeHint().width(), button->width()) << button->text().toStdString();
  }
}

TEST_F(WindowTest, EveryTextFitsItsControl) {
  if (QFontDatabase::families().isEmpty()) {
    GTEST_SKIP() << "no fonts to draw with here (Qt's offscreen platform under Wine)";
  }
  Start();
  EXPECT_EQ(form_->cardBox->text(), "Auf SD-Karte schreiben:");
  ExpectEveryTextFits(*form_);
}

TEST_F(WindowTest, EveryEnglishTextFitsItsControl) {
  if (QFontDatabase::families().isEmpty()) {
    GTEST_SKIP() << "no fonts to draw with here (Qt's offscreen platform under Wine)";
  }
  // The language is installed before the window is built, so that the window takes its texts from
  // it.
  ASSERT_TRUE(InstallLanguage(*qApp, Language::kEnglish));
  Start();
  EXPECT_EQ(form_->cardBox->text(), "Write to SD card:");
  ExpectEveryTextFits(*form_);
  // The language belongs to the application object, which all tests in the process share. German
  // is put back because other tests compare German texts, and the English window is destroyed
  // before that.
  form_.reset();
  InstallLanguage(*qApp, Language::kGerman);
}

// Focus starts on the list; Tab goes row by row as the controls stand on screen.
TEST_F(WindowTest, TabMovesThroughTheControlsInOrder) {
  Start();
  form_->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
  std::vector<std::string> order = {QApplication::focusWidget()->objectName().toStdString()};
  for (int i = 0; i < 9; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    order.push_back(QApplication::focusWidget()->objectName().toStdString());
  }
  EXPECT_EQ(order, (std::vector<std::string>{"FileListBox1", "CheckBox1", "Memo1", "CheckBox2",
                                             "ComboBox1", "CheckDirectoryButton",
                                             "CheckCardButton", "Edit1", "Edit2",
                                             "FileListBox1"}));
}

TEST_F(WindowTest, CallSignFromAnExistingSettingsFile) {
  // Section and key are written in another case than the program's own "[Call]" and "CALL". They
  // must be found all the same, and the file must stay as it is, byte for byte.
  WriteFile(dir_ / "PICTRABilder.ini", "[CALL]\r\ncall=QQ9AA\r\n");
  Start();
  EXPECT_EQ(form_->callSignEdit->text(), "QQ9AA");
  EXPECT_EQ(ReadFile(dir_ / "PICTRABilder.ini"), "[CALL]\r\ncall=QQ9AA\r\n");
}

TEST_F(WindowTest, StartUpErrorLeavesTheRestUndone) {
  // A directory in the place of the settings file makes writing it fail on every platform.
  fs::create_directory(dir_ / "PICTRABilder.ini");
  Start();
  ASSERT_EQ(Boxes().size(), 1u);
  // Only the beginning is compared, because the cause that follows it is worded by the system.
  EXPECT_EQ(Boxes()[0].rfind("PICTRA: nach " + (dir_ / "PICTRABilder.ini").string() +
                                 " kann nicht geschrieben werden",
                             0),
            0u)
      << Boxes()[0];
  EXPECT_EQ(form_->callSignEdit->text(), "QQ7ZX");
  // The status line still shows its control's name: start-up ended at the error, before the
  // pictures were counted.
  EXPECT_EQ(form_->statusLine->text(), "Edit2");
  EXPECT_TRUE(form_->isVisible());
}

TEST_F(WindowTest, MarkingByMouseAndKeyboardKeepsTheStatusLineCurrent) {
  for (const char* name : {"a.jpg", "b.jpg", "c.jpg", "d.jpg"}) WriteFile(dir_ / name, "x");
  Start();
  Click(0);
  Click(2, Qt::LeftButton, Qt::ControlModifier);
  EXPECT_EQ(Marked(), (std::vector<int>{0, 2}));
  EXPECT_EQ(form_->statusLine->text(), "4 Bilder, davon 2 Markiert");

  // The plain click drops the marks on rows 0 and 2 and sets the start of the range, so the Shift
  // click on row 3 marks 1 to 3.
  Click(1);
  Click(3, Qt::LeftButton, Qt::ShiftModifier);
  EXPECT_EQ(Marked(), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(form_->statusLine->text(), "4 Bilder, davon 3 Markiert");

  QTest::keyClick(List(), Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(Marked(), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(form_->statusLine->text(), "4 Bilder, davon 4 Markiert");
}

TEST_F(WindowTest, MiddleButtonChangesNothing) {
  for (const char* name : {"a.jpg", "b.jpg"}) WriteFile(dir_ / name, "x");
  Start();
  Click(0);
  // Taken after Start(), since start-up itself creates the settings file.
  const auto before = Tree(dir_.path());
  Click(1, Qt::MiddleButton);
  EXPECT_EQ(Marked(), std::vector<int>{0});
  EXPECT_EQ(Tree(dir_.path()), before);
  EXPECT_TRUE(form_->isVisible());
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(WindowTest, RightButtonKeepsTheMarksAndRunsOnThem) {
  for (const char* name : {"a.jpg", "b.jpg", "c.jpg"}) WriteFile(dir_ / name, ShownJpeg(name));
  Start();
  Click(0);
  Click(2, Qt::LeftButton, Qt::ControlModifier);
  QTest::mousePress(List()->viewport(), Qt::RightButton, {}, Centre(1));
  EXPECT_EQ(Marked(), (std::vector<int>{0, 2}));
  QTest::mouseRelease(List()->viewport(), Qt::RightButton, {}, Centre(1));
  WaitForWork(*form_);

  EXPECT_FALSE(form_->isVisible());
  EXPECT_EQ(ReadFile(dir_ / "PHOTO" / "MT7HWQ000001.jpg"), ShownJpeg("a.jpg"));
  EXPECT_EQ(ReadFile(dir_ / "PHOTO" / "MT7HWQ000002.jpg"), ShownJpeg("c.jpg"));
  EXPECT_EQ(ReadFile(dir_ / "b.jpg"), ShownJpeg("b.jpg"));
}

// What the run hands over and what the window does with its end: the call sign typed in Edit1,
// the failure box with the list read again, the window closing.
TEST_F(WindowTest, TheCallSignTypedInEdit1GoesIntoTheRunAndTheWindowCloses) {
  for (const char* name : {"a.jpg", "b.jpg"}) WriteFile(dir_ / name, ShownJpeg(name));
  Start();
  List()->selectAll();
  form_->callSignEdit->setText("DL2ÄB");
  RightClick();
  EXPECT_TRUE(Boxes().empty());
  EXPECT_FALSE(form_->isVisible());
  EXPECT_EQ(form_->CallSign(), "DL2ÄB");
  EXPECT_EQ(form_->PictureCount(), 2);
  // The call sign takes one byte per character, Ä being C4 as in Latin-1 and not the two bytes of
  // UTF-8. Its five bytes are filled up to ten with FF.
  EXPECT_EQ(ReadFile(dir_ / "QSOLOG" / "QSOPCTDIR.dat").substr(30, 10),
            Hex("44 4C 32 C4 42 FF FF FF FF FF"));
}

TEST_F(WindowTest, ThirtyOneMarkedShowsTheBoxAndCloses) {
  // One more than the limit of 30. The contents are no pictures at all, yet only the count is
  // complained of.
  for (int i = 0; i < 31; ++i) WriteFile(dir_ / ("p" + std::to_string(100 + i) + ".jpg"), "x");
  Start();
  List()->selectAll();
  RightClick();
  EXPECT_EQ(Boxes(), std::vector<std::string>{"Fehler: Mehr als 30 Bilder markiert, Abbruch"});
  EXPECT_FALSE(form_->isVisible());
}

TEST_F(WindowTest, AFailedRunShowsTheErrorBoxReadsTheListAgainAndTheRetryCloses) {
  for (const char* name : {"a.jpg", "b.jpg", "c.jpg"}) WriteFile(dir_ / name, ShownJpeg(name));
  WriteFile(dir_ / "d.jpg", PictureBytes("d.jpg", 60000));  // too large: it stays
  // A directory where the settings file is staged: saving it fails after the pictures moved.
  WriteFile(dir_ / "PICTRABilder.ini", "[Call]\r\nCALL=QQ7ZX\r\n");
  fs::create_directories(dir_ / ".PICTRABilder.ini.pictra-tmp");
  Start();
  Click(0);
  Click(2, Qt::LeftButton, Qt::ControlModifier);
  Click(3, Qt::LeftButton, Qt::ControlModifier);
  RightClick();
  EXPECT_EQ(Boxes(),
            (std::vector<std::string>{
                "Fehler: Bild d.jpg zu groß",
                "PICTRA: nach " + (dir_ / "PICTRABilder.ini").string() +
                    " kann nicht geschrieben werden: " +
                    platform::ErrorText(std::make_error_code(std::errc::is_a_directory)) +
                    "\nDie 2 Bilder des Satzes stehen schon in PHOTO; es fehlen noch die "
                    "Logdateien in QSOLOG. Sobald die Ursache behoben ist, setzt die rechte "
                    "Maustaste über der Liste den Lauf fort."}));
  EXPECT_TRUE(form_->isVisible());
  // The moved pictures left the list; the others keep their marks.
  EXPECT_EQ(Entries(), (std::vector<std::string>{"b.jpg", "d.jpg"}));
  EXPECT_EQ(Marked(), std::vector<int>{1});
  EXPECT_EQ(form_->statusLine->text(), "2 Bilder, davon 1 Markiert");
  EXPECT_EQ(form_->PictureCount(), 2);

  fs::remove(dir_ / ".PICTRABilder.ini.pictra-tmp");
  messages_.boxes.resize(1);
  RightClick();
  EXPECT_EQ(Boxes(), std::vector<std::string>{"Fehler: Bild d.jpg zu groß"});
  EXPECT_FALSE(form_->isVisible());
  EXPECT_EQ(ReadFile(dir_ / "QSOLOG" / "QSOMNG.dat").substr(16, 4), Hex("00 02 00 03"));
}

TEST_F(WindowTest, AnOverlongCallSignIsShownWholeAndTheRunsRefusalKeepsTheWindowOpen) {
  WriteFile(dir_ / "PICTRABilder.ini", "[Call]\r\nCALL=ABCDEFGHIJKL\r\n");
  WriteFile(dir_ / "a.jpg", "a");
  Start();
  // Twelve characters, two more than the field normally takes. QLineEdit cuts a text to its
  // maximum length, so the limit of 10 must not be in force when such a call sign from the
  // settings file is shown.
  EXPECT_EQ(form_->callSignEdit->text(), "ABCDEFGHIJKL");
  List()->selectAll();
  RightClick();
  EXPECT_EQ(Boxes(), std::vector<std::string>{"PICTRA: Das Rufzeichen „ABCDEFGHIJKL“ ist zu lang: "
                                              "höchstens 10 Zeichen sind erlaubt."});
  EXPECT_TRUE(form_->isVisible());
  // The refusal comes before any picture is moved, so the user can correct the call sign and start
  // again.
  EXPECT_EQ(List()->Count(), 1);
}

// The card row: a directory chosen as the card is ticked, handed to the run, and offered again at
// the next start.
TEST_F(WindowTest, AChosenCardIsWrittenAndOfferedAgainAtTheNextStart) {
  TempDir card;
  WriteFile(dir_ / "a.jpg", ShownJpeg("a"));
  // The answer the recorder gives when the window asks for a directory.
  messages_.chosenDirectory = QString::fromStdString(card.path().string());
  Start();
  const int chooser = form_->cardList->count() - 1;
  form_->cardList->setCurrentIndex(chooser);
  // setCurrentIndex alone looks like a change made by the program: Qt emits activated only when a
  // user picks an entry. The test has to send that signal itself to set off the folder dialog.
  emit form_->cardList->activated(chooser);  // the user picks "Verzeichnis wählen …"
  EXPECT_TRUE(form_->cardBox->isChecked());
  EXPECT_EQ(form_->cardList->currentText().toStdString(), card.path().string());
  List()->selectAll();
  RightClick();

  ASSERT_EQ(Boxes().size(), 2u);
  // The folder dialog is recorded among the boxes too, with its title.
  EXPECT_EQ(Boxes()[0], "Verzeichnis: SD-Karte wählen");
  EXPECT_TRUE(StartsWith(Boxes()[1], "Information: 1 Bild und 3 Logdateien wurden auf die Karte " +
                                         card.path().string()));
  EXPECT_FALSE(form_->isVisible());
  EXPECT_EQ(ReadFile(card / "PHOTO" / "MT7HWQ000001.jpg"), ShownJpeg("a"));

  // A restart over the same directory, so the card can only come from the settings file the first
  // window wrote.
  Start();
  EXPECT_TRUE(form_->cardBox->isChecked());
  EXPECT_EQ(form_->cardList->currentText().toStdString(), card.path().string());
}

// Boxes during which the window manager asks the window to close.
class ClosingMessages : public RecordedMessages {
 public:
  // The text is recorded before the callback runs, so the box already counts as shown when the
  // close request arrives.
  void ShowError(const QString& text) override {
    RecordedMessages::ShowError(text);
    // Empty while the window starts up, and calling an empty std::function throws; hence the test
    // before each call.
    if (duringBox) duringBox();
  }
  void ShowInformation(const QString& text) override {
    RecordedMessages::ShowInformation(text);
    if (duringBox) duringBox();
  }
  void ShowFailure(const QString& text) override {
    RecordedMessages::ShowFailure(text);
    if (duringBox) duringBox();
  }
  // Runs inside each error, information and failure box, at the point where a real box would be
  // waiting for the user.
  std::function<void()> duringBox;
};

// A close request that arrives while a run shows its boxes is ignored: the run goes on, the window
// stays open after it fails (the card was pulled as the picture moved), and the card it could not
// write is still there to retry. The run that ends well closes the window as always.
TEST(WindowCloseTest, ACloseRequestDuringARunIsIgnoredAndTheCardRetryStays) {
  TempDir dir, cards;
  const fs::path card = cards / "card";
  fs::create_directory(card);
  testing::PlainCards plainCards;
  WriteFile(dir / "a.jpg", ShownJpeg("a"));
  WriteFile(dir / "d.jpg", PictureBytes("d.jpg", 60000));  // too large: a box during the run
  WriteFile(dir / "PICTRABilder.ini",
            "[Call]\r\nCALL=QQ7ZX\r\n[Optionen]\r\nKarte=" + card.string() + "\r\n");
  ClosingMessages messages;
  TForm1 form(messages, dir.path(), plainCards.Rule());
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  ASSERT_TRUE(form.cardBox->isChecked());
  messages.boxes.clear();  // the start-up notice
  std::vector<std::string> requests;
  bool pulled = false;
  QObject::connect(form.helpText, &QPlainTextEdit::textChanged, [&] {
    if (form.helpText->toPlainText().contains("MT7HWQ000001.jpg") && !std::exchange(pulled, true)) {
      plainCards.Pull(card);
    }
  });
  messages.duringBox = [&] {
    QCloseEvent event;
    QApplication::sendEvent(&form, &event);
    requests.push_back(event.isAccepted() ? "accepted" : "ignored");
    requests.push_back(form.close() ? "closed" : "stays");
  };

  form.pictureList->selectAll();
  QTest::mouseClick(form.pictureList->viewport(), Qt::RightButton, {}, QPoint(5, 5));
  WaitForWork(form);
  ASSERT_EQ(messages.boxes.size(), 2u);
  EXPECT_EQ(messages.boxes[0], "Fehler: Bild d.jpg zu groß");
  EXPECT_TRUE(StartsWith(messages.boxes[1], "PICTRA: Die Karte " + card.string() +
                                                " ist nicht erreichbar: " + card.string() +
                                                " ist nur ein Ordner"));
  EXPECT_NE(messages.boxes[1].find("\nDer Satz in PHOTO"), std::string::npos);
  EXPECT_EQ(requests, (std::vector<std::string>{"ignored", "stays", "ignored", "stays"}));
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(form.PictureCount(), 1);

  plainCards.PutBack(card);  // the card is back: the retry writes only the card
  messages.boxes.clear();
  requests.clear();
  QTest::mouseClick(form.pictureList->viewport(), Qt::RightButton, {}, QPoint(5, 5));
  WaitForWork(form);
  ASSERT_EQ(messages.boxes.size(), 1u);
  EXPECT_TRUE(
      StartsWith(messages.boxes[0],
                 "Information: 1 Bild und 3 Logdateien wurden auf die Karte " + card.string()));
  EXPECT_EQ(requests, (std::vector<std::string>{"ignored", "stays"}));
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(ReadFile(card / "PHOTO" / "MT7HWQ000001.jpg"), ShownJpeg("a"));
}

// Stands for a card reader's entry without any hardware. The size is in bytes, and the list shows
// it in millions with one decimal: 267'900'000 becomes "267,9 MB" and 40'000 becomes "0,0 MB".
platform::Volume Volume(const fs::path& root, const std::string& label, std::uintmax_t available) {
  platform::Volume volume;
  volume.root = root;
  volume.label = label;
  volume.available = available;
  return volume;
}

// All rows in order, including the last one that opens the folder dialog.
std::vector<std::string> Entries(const QComboBox& list) {
  std::vector<std::string> texts;
  for (int i = 0; i < list.count(); ++i) texts.push_back(list.itemText(i).toStdString());
  return texts;
}

// The card list is read as it opens: a card pushed in after the start is offered, the free space
// is that of now, and the card chosen stays chosen, also when it has been pulled. With none
// chosen, the first card is, as at the start.
TEST(WindowCardTest, TheCardListIsReadAgainAsItOpensAndKeepsTheChoice) {
  TempDir dir, cards;
  std::vector<platform::Volume> volumes = {Volume(cards / "KARTEJ", "KARTEJ", 40'000)};
  RecordedMessages messages;
  TForm1 form(messages, dir.path(), platform::DriveAt,
              testing::ListedVolumes([&] { return volumes; }));
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  testing::WaitForTheDrives(form);
  QComboBox& list = *form.cardList;
  ASSERT_EQ(Entries(list),
            (std::vector<std::string>{"KARTEJ (0,0 MB frei)", "Verzeichnis wählen …"}));
  list.setCurrentIndex(0);
  emit list.activated(0);  // the user chooses KARTEJ
  ASSERT_TRUE(form.cardBox->isChecked()) << ::testing::PrintToString(messages.boxes);

  volumes = {Volume(cards / "FUNKKARTE12", "FUNKKARTE12", 267'900'000),
             Volume(cards / "KARTEJ", "KARTEJ", 2'040'000)};
  EXPECT_EQ(list.count(), 2) << "read as it opens, not before";
  list.showPopup();
  list.hidePopup();
  testing::WaitForTheDrives(form);
  EXPECT_EQ(Entries(list),
            (std::vector<std::string>{"FUNKKARTE12 (267,9 MB frei)", "KARTEJ (2,0 MB frei)",
                                      "Verzeichnis wählen …"}));
  EXPECT_EQ(list.currentText(), "KARTEJ (2,0 MB frei)");
  EXPECT_EQ(list.itemData(1, Qt::ToolTipRole).toString().toStdString(),
            (cards / "KARTEJ").string());

  volumes = {Volume(cards / "FUNKKARTE12", "FUNKKARTE12", 267'900'000)};
  list.showPopup();
  list.hidePopup();
  testing::WaitForTheDrives(form);
  EXPECT_EQ(Entries(list),
            (std::vector<std::string>{"FUNKKARTE12 (267,9 MB frei)", (cards / "KARTEJ").string(),
                                      "Verzeichnis wählen …"}));
  EXPECT_EQ(list.currentIndex(), 1) << "the pulled card stays chosen";
  EXPECT_TRUE(form.cardBox->isChecked());
  EXPECT_EQ(messages.boxes.size(), 1u) << "the start-up notice only";

  TempDir otherDir;
  volumes.clear();
  TForm1 unchosen(messages, otherDir.path(), platform::DriveAt,
                  testing::ListedVolumes([&] { return volumes; }));
  EXPECT_EQ(unchosen.cardList->currentIndex(), -1);
  volumes = {Volume(cards / "FUNKKARTE12", "FUNKKARTE12", 267'900'000)};
  unchosen.cardList->showPopup();
  unchosen.cardList->hidePopup();
  testing::WaitForTheDrives(unchosen);
  EXPECT_EQ(unchosen.cardList->currentText(), "FUNKKARTE12 (267,9 MB frei)");
  EXPECT_FALSE(unchosen.cardBox->isChecked());
}

// FAT allows labels of 11 characters: the open list shows such a label and its free space whole in
// the window's font, though the closed list is narrower; the closed list's tooltip has all of it.
// In Windows' classic style, whose lists open as wide as the box, and in Qt's Fusion.
TEST(WindowCardTest, AnElevenCharacterLabelAndItsFreeSpaceAreReadable) {
  TempDir dir, cards;
  const std::vector<platform::Volume> volumes = {
      Volume(cards / "FUNKKARTE12", "FUNKKARTE12", 267'900'000),
      Volume(cards / "WWWWWWWWWWW", "WWWWWWWWWWW", 31'900'000'000)};
  RecordedMessages messages;
  const std::unique_ptr<QStyle> windows(QStyleFactory::create("Windows"));
  const std::unique_ptr<QStyle> fusion(QStyleFactory::create("Fusion"));
  TForm1 form(messages, dir.path(), platform::DriveAt,
              testing::ListedVolumes([&] { return volumes; }));
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  testing::WaitForTheDrives(form);
  QComboBox& list = *form.cardList;
  for (QStyle* style : {windows.get(), fusion.get()}) {
    ASSERT_NE(style, nullptr);
    list.setStyle(style);
    list.showPopup();
    QAbstractItemView& view = *list.view();
    ASSERT_TRUE(view.isVisible());
    const QFontMetrics metrics(view.font());
    for (int row = 0; row < list.count(); ++row) {
      const QModelIndex index = view.model()->index(row, 0);
      const int needed = std::max(metrics.horizontalAdvance(list.itemText(row)),
                                  view.sizeHintForIndex(index).width());
      EXPECT_LE(needed, view.viewport()->width())
          << list.itemText(row).toStdString() << " in " << style->name().toStdString();
    }
    EXPECT_LE(view.window()->width(), list.screen()->availableGeometry().width());
    list.hidePopup();
    testing::WaitForTheDrives(form);
  }
  EXPECT_EQ(list.toolTip().toStdString(),
            "FUNKKARTE12 (267,9 MB frei)\n" + (cards / "FUNKKARTE12").string());
}

// A folder chosen in the folder dialog that cannot be the card is refused at once, before any
// run, and left unchosen: the card that holds the start directory (started inside its own PHOTO),
// and a folder that is no mounted drive (a card is the root of a drive), the picture folder's own
// PHOTO among them, which is said to be no drive rather than how its folders would overlap.
TEST(WindowCardTest, AFolderThatCannotBeTheCardIsRefusedWhenChosen) {
  struct Case {
    const char* title;
    const char* chosen;          // the folder chosen as the card, in the test's folder
    const char* startDirectory;  // in the same folder
    std::function<std::string(const fs::path& card)> refusal;  // the box's text, or how it starts
    bool wholeText;
  };
  const auto noDrive = [](const fs::path& card) {
    return "Fehler: Die Karte " + card.string() + " ist nicht erreichbar: " + card.string() +
           " ist nur ein Ordner, kein eingehängtes Laufwerk. Bitte die Karte einstecken oder eine "
           "andere wählen.";
  };
  for (const Case& c : std::vector<Case>{
           {"the card holds the start directory", "card", "card/PHOTO",
            [](const fs::path& card) {
              return "Fehler: Die Karte " + card.string() +
                     " kann nicht beschrieben werden: ihr Verzeichnis " +
                     (card / "PHOTO").string() + " ist das Bildverzeichnis selbst.";
            },
            false},
           {"a folder that is no drive", "card", "pictures",
            noDrive, true},
           {"the picture folder's own PHOTO", "pictures/PHOTO", "pictures",
            noDrive, true},
       }) {
    SCOPED_TRACE(c.title);
    TempDir dir;
    const fs::path card = (dir / c.chosen).make_preferred();
    const fs::path start = (dir / c.startDirectory).make_preferred();
    fs::create_directories(card);
    fs::create_directories(start);
    for (const char* name : {"a.jpg", "b.jpg"}) WriteFile(start / name, ShownJpeg(name));
    RecordedMessages messages;
    messages.chosenDirectory = QString::fromStdString(card.string());
    TForm1 form(messages, start);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const testing::Files before = Tree(dir.path());
    const int chooser = form.cardList->count() - 1;
    form.cardList->setCurrentIndex(chooser);
    emit form.cardList->activated(chooser);
    ASSERT_EQ(messages.boxes.size(), 3u);
    EXPECT_EQ(messages.boxes[1], "Verzeichnis: SD-Karte wählen");
    if (c.wholeText) {
      EXPECT_EQ(messages.boxes[2], c.refusal(card));
    } else {
      EXPECT_TRUE(StartsWith(messages.boxes[2], c.refusal(card)));
    }
    EXPECT_FALSE(form.cardBox->isChecked());
    EXPECT_NE(form.cardList->currentText().toStdString(), card.string());
    EXPECT_EQ(Tree(dir.path()), before);
  }
}

// A listed card chosen once more in the folder dialog, which spells a drive its own way ("E:/"
// for the listed "E:\"; here with "/" and a trailing one), is that entry, not a second one, and
// the settings file keeps the system's spelling.
TEST(WindowCardTest, AListedCardChosenInTheFolderDialogIsItsEntry) {
  TempDir dir, cards;
  const fs::path card = cards / "KARTEJ";
  fs::create_directory(card);
  WriteFile(dir / "a.jpg", ShownJpeg("a"));
  const std::vector<platform::Volume> volumes = {Volume(card, "KARTEJ", 40'000)};
  RecordedMessages messages;
  messages.chosenDirectory = QString::fromStdString(card.generic_string() + "/");
  TForm1 form(messages, dir.path(), testing::PlainDirectoryCard,
              testing::ListedVolumes([&] { return volumes; }));
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  testing::WaitForTheDrives(form);
  QComboBox& list = *form.cardList;
  const std::vector<std::string> entries = Entries(list);
  list.setCurrentIndex(list.count() - 1);
  emit list.activated(list.count() - 1);  // "Verzeichnis wählen …"
  EXPECT_EQ(Entries(list), entries);
  EXPECT_EQ(list.currentIndex(), 0);
  EXPECT_TRUE(form.cardBox->isChecked());

  form.pictureList->selectAll();
  QTest::mouseClick(form.pictureList->viewport(), Qt::RightButton, {}, QPoint(5, 5));
  WaitForWork(form);
  EXPECT_EQ(ReadFile(card / "PHOTO" / "MT7HWQ000001.jpg"), ShownJpeg("a"));
  EXPECT_NE(ReadFile(dir / "PICTRABilder.ini").find("\r\nKarte=" + card.string() + "\r\n"),
            std::string::npos)
      << ReadFile(dir / "PICTRABilder.ini");
}

std::vector<bool> Choosable(const QComboBox& list) {
  std::vector<bool> choosable;
  const auto* model = qobject_cast<const QStandardItemModel*>(list.model());
  for (int i = 0; i < list.count(); ++i) choosable.push_back(model->item(i)->isEnabled());
  return choosable;
}

// Lets the window's events run until done() holds, within ten seconds.
void WaitUntil(const std::function<bool()>& done) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done() && std::chrono::steady_clock::now() < until) QTest::qWait(5);
}

// A drive that does not answer (its statvfs blocks, as on a FUSE file system whose process is
// stopped) holds up neither the window nor the other drives: the window is shown while the drive
// is still being asked; after about two seconds it reads as not answering and cannot be chosen,
// and the first card that answers is chosen instead; opening the list meanwhile does not ask it a
// second time; once it answers, it is offered as any other.
TEST(WindowCardTest, ADriveThatDoesNotAnswerHoldsUpNothing) {
  TempDir dir, cards;
  const fs::path hung = cards / "FUNKKARTE";
  const auto gate = std::make_shared<testing::Gate>();
  const auto asked = std::make_shared<std::atomic<int>>(0);
  VolumeSource source = testing::WithAHungDrive(
      {Volume(hung, "FUNKKARTE", 267'900'000), Volume(cards / "KARTEJ", "KARTEJ", 2'040'000)}, hung,
      gate);
  source.ask = [ask = source.ask, hung, asked](const fs::path& root) {
    if (root == hung) ++*asked;
    return ask(root);
  };
  RecordedMessages messages;
  const auto start = std::chrono::steady_clock::now();
  TForm1 form(messages, dir.path(), platform::DriveAt, source);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  std::cout
      << "window shown after "
      << std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count()
      << " ms, one drive not answering\n";
  EXPECT_FALSE(gate->Opened()) << "the window waited for the drive";

  QComboBox& list = *form.cardList;
  testing::WaitForTheDrives(form);
  EXPECT_EQ(Entries(list),
            (std::vector<std::string>{"FUNKKARTE – antwortet nicht", "KARTEJ (2,0 MB frei)",
                                      "Verzeichnis wählen …"}));
  EXPECT_EQ(Choosable(list), (std::vector<bool>{false, true, true}));
  EXPECT_EQ(list.currentText(), "KARTEJ (2,0 MB frei)");
  EXPECT_FALSE(form.cardBox->isChecked());
  list.setCurrentIndex(0);
  emit list.activated(0);  // were it offered
  EXPECT_EQ(list.currentIndex(), 1);
  EXPECT_FALSE(form.cardBox->isChecked());
  EXPECT_EQ(messages.boxes.size(), 1u) << "the start-up notice only";

  list.showPopup();
  list.hidePopup();
  EXPECT_EQ(list.itemText(0), "FUNKKARTE – antwortet nicht");
  EXPECT_EQ(asked->load(), 1);

  gate->Open();
  WaitUntil([&] { return list.itemText(0) != "FUNKKARTE – antwortet nicht"; });
  testing::WaitForTheDrives(form);
  EXPECT_EQ(Entries(list),
            (std::vector<std::string>{"FUNKKARTE (267,9 MB frei)", "KARTEJ (2,0 MB frei)",
                                      "Verzeichnis wählen …"}));
  EXPECT_EQ(Choosable(list), (std::vector<bool>{true, true, true}));
  list.setCurrentIndex(0);
  emit list.activated(0);
  EXPECT_EQ(list.currentText(), "FUNKKARTE (267,9 MB frei)");
  EXPECT_TRUE(form.cardBox->isChecked());
}

// The card kept from an earlier session stays chosen while it does not answer, and a window that
// closes meanwhile ends without waiting for it; its answer, when it comes, goes nowhere.
TEST(WindowCardTest, AKeptCardThatDoesNotAnswerStaysChosenAndTheWindowEndsWithoutIt) {
  TempDir dir, cards;
  const fs::path hung = cards / "FUNKKARTE";
  const auto gate = std::make_shared<testing::Gate>();
  WriteFile(dir / "PICTRABilder.ini",
            "[Call]\r\nCALL=QQ7ZX\r\n[Optionen]\r\nKarte=" + hung.string() + "\r\n");
  RecordedMessages messages;
  auto form = std::make_unique<TForm1>(
      messages, dir.path(), platform::DriveAt,
      testing::WithAHungDrive({Volume(hung, "FUNKKARTE", 267'900'000)}, hung, gate));
  form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  EXPECT_EQ(Entries(*form->cardList),
            (std::vector<std::string>{"FUNKKARTE", "Verzeichnis wählen …"}));
  EXPECT_EQ(form->cardList->currentIndex(), 0);
  EXPECT_TRUE(form->cardBox->isChecked());
  form.reset();
  EXPECT_FALSE(gate->Opened());
  gate->Open();
  QTest::qWait(50);
}

// The end of a path, in the system's spelling: "karte1/mnt", on Windows "karte1\mnt".
std::string Tail(std::initializer_list<const char*> names) {
  fs::path tail;
  for (const char* name : names) tail /= name;
  return tail.string();
}

// Cards whose mount folders end alike are told apart by as much of their paths as it takes;
// cards of the same label by their paths.
TEST(WindowCardTest, CardsOfTheSameNameAreToldApart) {
  TempDir dir, cards;
  const std::vector<platform::Volume> volumes = {
      Volume(cards / "karte1" / "mnt", "mnt", 268'000'000),
      Volume(cards / "karte2" / "mnt", "mnt", 1'000'000),
      Volume(cards / "x" / "karte" / "mnt", "mnt", 2'000'000),
      Volume(cards / "y" / "karte" / "mnt", "mnt", 3'000'000),
      Volume(cards / "E", "FUNKKARTE", 4'000'000),
      Volume(cards / "F", "FUNKKARTE", 5'000'000),
      Volume(cards / "G", "KARTEJ", 6'000'000)};
  RecordedMessages messages;
  TForm1 form(messages, dir.path(), platform::DriveAt,
              testing::ListedVolumes([&] { return volumes; }));
  testing::WaitForTheDrives(form);
  EXPECT_EQ(Entries(*form.cardList),
            (std::vector<std::string>{Tail({"karte1", "mnt"}) + " (268,0 MB frei)",
                                      Tail({"karte2", "mnt"}) + " (1,0 MB frei)",
                                      Tail({"x", "karte", "mnt"}) + " (2,0 MB frei)",
                                      Tail({"y", "karte", "mnt"}) + " (3,0 MB frei)",
                                      "FUNKKARTE (" + (cards / "E").string() + ") (4,0 MB frei)",
                                      "FUNKKARTE (" + (cards / "F").string() + ") (5,0 MB frei)",
                                      "KARTEJ (6,0 MB frei)", "Verzeichnis wählen …"}));
}

// The closed list is narrower than most entries: it shortens the name in the middle, never the
// free space, which it writes in brief where the name would lose too much; in the window's font
// and larger ones, in Windows' classic style and in Qt's Fusion.
TEST(WindowCardTest, TheClosedListShowsTheFreeSpaceWhole) {
  TempDir dir, cards;
  const std::vector<platform::Volume> volumes = {
      Volume(cards / "FUNKKARTE01", "FUNKKARTE01", 268'000'000),
      Volume(cards / "karte1" / "mnt", "mnt", 268'000'000),
      Volume(cards / "karte2" / "mnt", "mnt", 31'900'000'000)};
  struct Entry {
    std::string start, figure, brief;
  };
  const std::vector<Entry> entries = {{"FUNK", " (268,0 MB frei)", " (268 MB)"},
                                      {"kart", " (268,0 MB frei)", " (268 MB)"},
                                      {"kart", " (31,9 GB frei)", " (31,9 GB)"}};
  RecordedMessages messages;
  const std::unique_ptr<QStyle> windows(QStyleFactory::create("Windows"));
  const std::unique_ptr<QStyle> fusion(QStyleFactory::create("Fusion"));
  TForm1 form(messages, dir.path(), platform::DriveAt,
              testing::ListedVolumes([&] { return volumes; }));
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  testing::WaitForTheDrives(form);
  auto& list = static_cast<CardList&>(*form.cardList);
  const QFont windowFont = list.font();
  for (QStyle* style : {windows.get(), fusion.get()}) {
    list.setStyle(style);
    for (double points : {windowFont.pointSizeF(), 9.0, 10.0}) {
      QFont font = windowFont;
      font.setPointSizeF(points);
      list.setFont(font);
      QStyleOptionComboBox option;
      option.initFrom(&list);
      const QRect field =
          style->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &list);
      for (int row = 0; row < 3; ++row) {
        const Entry& entry = entries[static_cast<std::size_t>(row)];
        list.setCurrentIndex(row);
        const std::string shown = list.ClosedText().toStdString();
        const std::string where =
            " at " + std::to_string(points) + " pt in " + style->name().toStdString();
        EXPECT_TRUE(shown.starts_with(entry.start.substr(0, 1))) << shown << where;
        EXPECT_TRUE(shown.ends_with(entry.figure) || shown.ends_with(entry.brief))
            << shown << where;
        EXPECT_LE(list.fontMetrics().horizontalAdvance(list.ClosedText()), field.width())
            << shown << where;
      }
      if (points == windowFont.pointSizeF()) {
        list.setCurrentIndex(0);
        EXPECT_TRUE(list.ClosedText().startsWith("FU")) << list.ClosedText().toStdString();
      }
    }
  }
  list.setFont(windowFont);
}

// After a run that fails, the list is read again: a card pulled meanwhile no longer shows the
// free space it had, though it stays chosen under its path.
TEST(WindowCardTest, AfterAFailedRunAPulledCardNoLongerShowsItsFreeSpace) {
  TempDir dir, cards;
  const fs::path card = cards / "KARTEJ";
  WriteFile(dir / "a.jpg", ShownJpeg("a"));
  WriteFile(dir / "QSOLOG", "in the way");
  std::vector<platform::Volume> volumes = {Volume(card, "KARTEJ", 2'040'000)};
  RecordedMessages messages;
  TForm1 form(messages, dir.path(), platform::DriveAt,
              testing::ListedVolumes([&] { return volumes; }));
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  testing::WaitForTheDrives(form);
  ASSERT_EQ(Entries(*form.cardList),
            (std::vector<std::string>{"KARTEJ (2,0 MB frei)", "Verzeichnis wählen …"}));

  volumes.clear();  // pulled
  form.pictureList->selectAll();
  QTest::mouseClick(form.pictureList->viewport(), Qt::RightButton, {}, QPoint(5, 5));
  WaitForWork(form);
  ASSERT_TRUE(form.isVisible());
  ASSERT_EQ(messages.boxes.size(), 2u) << "the failure";
  testing::WaitForTheDrives(form);
  EXPECT_EQ(Entries(*form.cardList),
            (std::vector<std::string>{card.string(), "Verzeichnis wählen …"}));
  EXPECT_EQ(form.cardList->currentIndex(), 0);
}

TEST(CommandLineTest, WhatTheCommandLineAsksFor) {
  using Kind = StartRequest::Kind;
  struct Case {
    std::vector<std::string> arguments;
    Kind kind;
    std::string folder, error;
  };
  for (const Case& c : std::vector<Case>{
           {{}, Kind::kHere, "", ""},
           {{"--ordner-waehlen"}, Kind::kChooseFolder, "", ""},
           {{"--ordner-waehlen", "/home/ham/Bilder"}, Kind::kFolder, "/home/ham/Bilder", ""},
           {{"Bilder für die Karte"}, Kind::kFolder, "Bilder für die Karte", ""},
           {{"--help"}, Kind::kHelp, "", ""},
           {{"-h", "--bogus"}, Kind::kHelp, "", ""},
           {{"--bogus"},
            Kind::kError,
            "",
            "Unbekannte Option „--bogus“. pictra --help zeigt, was PICTRA versteht."},
           {{"a", "b"},
            Kind::kError,
            "",
            "PICTRA arbeitet in einem Bildverzeichnis; bitte nur eines angeben."},
           // Qt's own options and their values are Qt's, neither unknown options nor folders.
           {{"-platform", "windows", "-style", "X", "-display", "X", "-qwindowgeometry", "X",
             "-platformtheme", "X", "-plugin", "X", "-reverse", "-session", "X"},
            Kind::kHere,
            "",
            ""},
           {{"--platform", "offscreen", "-style=Fusion", "--reverse", "Bilder"},
            Kind::kFolder,
            "Bilder",
            ""},
           {{"-stylesheet", "a.qss", "--ordner-waehlen", "-widgetcount"},
            Kind::kChooseFolder,
            "",
            ""},
           {{"-platform", "offscreen", "--verbose"},
            Kind::kError,
            "",
            "Unbekannte Option „--verbose“. pictra --help zeigt, was PICTRA versteht."},
           {{"-platform", "offscreen", "--version"}, Kind::kVersion, "", ""},
           {{"--version", "Bilder"}, Kind::kVersion, "", ""},
           {{"-style", "Fusion", "a", "b"},
            Kind::kError,
            "",
            "PICTRA arbeitet in einem Bildverzeichnis; bitte nur eines angeben."},
       }) {
    const StartRequest request = ParseCommandLine(c.arguments);
    EXPECT_EQ(request.kind, c.kind) << ::testing::PrintToString(c.arguments);
    EXPECT_EQ(PathText(request.folder), c.folder);
    EXPECT_EQ(Render(request.error), c.error);
  }
}

// Started without arguments in a directory that was deleted meanwhile: a German error with the
// cause, which main shows in a box and on standard error before it ends with status 2.
TEST(CommandLineTest, ACurrentDirectoryThatIsGoneIsAnError) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows deletes no directory that a process stands in";
#else
  const fs::path here = fs::current_path();
  TempDir dir;
  EXPECT_EQ(InCurrentDirectory(ParseCommandLine({})).folder, here);
  EXPECT_EQ(PathText(InCurrentDirectory(ParseCommandLine({"Bilder"})).folder), "Bilder");

  fs::create_directory(dir / "gone");
  fs::current_path(dir / "gone");
  fs::remove(dir / "gone");
  const StartRequest gone = InCurrentDirectory(ParseCommandLine({}));
  const StartRequest named = InCurrentDirectory(ParseCommandLine({"/home/ham/Bilder"}));
  fs::current_path(here);
  EXPECT_EQ(gone.kind, StartRequest::Kind::kError);
  EXPECT_EQ(Render(gone.error),
            "Das aktuelle Verzeichnis kann nicht bestimmt werden: " +
                platform::ErrorText(std::make_error_code(std::errc::no_such_file_or_directory)) +
                ". Vielleicht wurde es gelöscht; bitte PICTRA in einem vorhandenen "
                "Bildverzeichnis starten oder eines angeben.");
  EXPECT_EQ(named.kind, StartRequest::Kind::kFolder) << "a folder given needs no current one";
#endif
}

// The folder of a start: a directory, made absolute; a folder that does not exist or is a file is
// refused with a text that says which.
TEST(CommandLineTest, TheFolderMustBeADirectory) {
  using Kind = StartRequest::Kind;
  TempDir dir;
  fs::create_directory(dir / "Bilder");
  WriteFile(dir / "bild.jpg", "picture");
  struct Case {
    StartRequest request;
    Kind kind;
    fs::path folder;
    std::string error;
  };
  for (const Case& c : std::vector<Case>{
           {{Kind::kFolder, dir / "Bilder", {}}, Kind::kFolder, dir / "Bilder", ""},
           {{Kind::kHere, dir.path(), {}}, Kind::kHere, dir.path(), ""},
           {{Kind::kFolder, dir / "bild.jpg", {}},
            Kind::kError,
            {},
            "„" + (dir / "bild.jpg").string() +
                "“ ist eine Datei, kein Verzeichnis. Bitte das Bildverzeichnis angeben, in dem "
                "die Bilder liegen."},
           {{Kind::kFolder, dir / "fehlt", {}},
            Kind::kError,
            {},
            "Das Bildverzeichnis „" + (dir / "fehlt").string() + "“ gibt es nicht."},
           {{Kind::kChooseFolder, {}, {}}, Kind::kChooseFolder, {}, ""},
       }) {
    const StartRequest checked = WithFolderChecked(c.request);
    EXPECT_EQ(checked.kind, c.kind) << c.request.folder;
    EXPECT_EQ(checked.folder, c.folder);
    EXPECT_EQ(Render(checked.error), c.error);
  }
  const fs::path here = fs::current_path();
  fs::current_path(dir.path());
  const StartRequest relative = WithFolderChecked({Kind::kFolder, "Bilder", {}});
  const StartRequest file = WithFolderChecked({Kind::kFolder, "bild.jpg", {}});
  fs::current_path(here);
  EXPECT_TRUE(relative.folder.is_absolute()) << relative.folder;
  EXPECT_TRUE(fs::equivalent(relative.folder, dir / "Bilder")) << relative.folder;
  EXPECT_TRUE(StartsWith(Render(file.error), "„bild.jpg“ ist eine Datei, kein Verzeichnis."));
}

// The folder dialog of a start from the menu: the chosen folder, or nothing when cancelled.
TEST(FolderChoiceTest, TheDialogGivesTheChosenFolderOrNothing) {
  if (QGuiApplication::platformName() == "windows") {
    GTEST_SKIP() << "Windows' own folder dialog is not one of Qt's widgets to drive";
  }
  TempDir dir;
  fs::create_directory(dir / "Bilder");
  for (bool accept : {true, false}) {
    // ChoosePictureFolder returns only when its dialog closes, so the test must act from inside
    // the dialog's own event loop. The timer is set beforehand and fires there once the dialog is
    // up.
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      EXPECT_EQ(dialog->windowTitle(), "Bildverzeichnis für PICTRA wählen");
      if (!accept) {
        dialog->reject();
        return;
      }
      dialog->setDirectory(QString::fromStdString(dir.path().string()));
      dialog->selectFile(QString::fromStdString((dir / "Bilder").string()));
      // accept() is a protected slot of QFileDialog, so it is called by name through the
      // meta-object.
      QMetaObject::invokeMethod(dialog, "accept");
    });
    const auto chosen = ChoosePictureFolder();
    if (accept) {
      ASSERT_TRUE(chosen);
      EXPECT_TRUE(fs::equivalent(*chosen, dir / "Bilder"));
    } else {
      EXPECT_FALSE(chosen);
    }
  }
}

TEST_F(WindowTest, LeftoversOfACrashAreRemovedAtStartUp) {
  fs::create_directory(dir_ / "PHOTO");
  fs::create_directory(dir_ / "QSOLOG");
  WriteFile(dir_ / "a.jpg", "a");
  WriteFile(dir_ / ".PICTRABilder.ini.pictra-tmp", "half");
  WriteFile(dir_ / "PHOTO" / ".MT7HWQ000001.jpg.pictra-tmp", "half a picture");
  WriteFile(dir_ / "QSOLOG" / ".QSOMNG.dat.pictra-tmp", "half");
  // Not a temporary file of the program, so the clean-up must leave it alone.
  WriteFile(dir_ / "QSOLOG" / "other.dat", "kept");
  Start();
  // The whole directory is compared, so a leftover in any of the three places shows up, and so
  // does a file removed by mistake. The settings file is complete because start-up wrote a new
  // one.
  EXPECT_EQ(Tree(dir_.path()), (testing::Files{{"PHOTO/", ""},
                                               {"QSOLOG/", ""},
                                               {"QSOLOG/other.dat", "kept"},
                                               {"PICTRABilder.ini", "[Call]\r\nCALL=QQ7ZX\r\n"},
                                               {"a.jpg", "a"}}));
}

TEST_F(WindowTest, ANameThatIsNotUtf8IsListedAndMoved) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows names are always Unicode";
#else
  // The byte FF never occurs in UTF-8, so the name cannot be turned into a QString and back
  // without loss.
  WriteFile(dir_.path() / fs::path("Bild \xFF.jpg"), ShownJpeg("picture"));
  Start();
  ASSERT_EQ(List()->Count(), 1);
  // The list shows the replacement character for that byte, yet the run must open and move the
  // file by its real name. A path rebuilt from the shown text would not exist.
  EXPECT_EQ(List()->model()->index(0, 0).data().toString(), QString::fromUtf8("Bild \uFFFD.jpg"));
  List()->selectAll();
  RightClick();
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(ReadFile(dir_ / "PHOTO" / "MT7HWQ000001.jpg"), ShownJpeg("picture"));
  EXPECT_FALSE(fs::exists(dir_.path() / fs::path("Bild \xFF.jpg")));
#endif
}

TEST_F(WindowTest, TheStatusLineShowsItsFirstCharacter) {
  for (int i = 0; i < 30; ++i) WriteFile(dir_ / ("p" + std::to_string(i) + ".jpg"), "x");
  Start();
  List()->selectAll();
  EXPECT_EQ(form_->statusLine->text(), "30 Bilder, davon 30 Markiert");
  // setText leaves the cursor at the end, and a line edit scrolls to its cursor, so a text that is
  // too long would lose its beginning.
  EXPECT_EQ(form_->statusLine->cursorPosition(), 0);
  form_->UpdateStatusLine();
  EXPECT_EQ(form_->statusLine->cursorPosition(), 0);
}

TEST_F(WindowTest, EditMenusSpeakGerman) {
  Start();
  // The menu is created for the caller, who has to delete it. Its entries are Qt's own texts, so
  // the test shows that Qt's translation is loaded beside the program's.
  std::unique_ptr<QMenu> menu(form_->callSignEdit->createStandardContextMenu());
  QStringList texts;  // without the shortcut after the tab
  for (QAction* action : menu->actions()) {
    if (!action->isSeparator()) texts << action->text().section('\t', 0, 0);
  }
  EXPECT_EQ(texts, (QStringList{"&Rückgängig", "Wieder&herstellen", "&Ausschneiden", "&Kopieren",
                                "Einf&ügen", "Löschen", "Alles auswählen"}))
      << texts.join(" | ").toStdString();
}

TEST_F(WindowTest, ARightPressReleasedOutsideTheListStartsNothing) {
  WriteFile(dir_ / "a.jpg", "a");
  Start();
  List()->selectAll();
  const auto before = Tree(dir_.path());
  QWidget* viewport = List()->viewport();
  QTest::mousePress(viewport, Qt::RightButton, {}, QPoint(5, 5));
  // The list keeps the mouse while the button is down: the release over Memo1 reaches it.
  const QPoint overMemo = viewport->mapFrom(form_.get(), form_->helpText->geometry().center());
  QTest::mouseRelease(viewport, Qt::RightButton, {}, overMemo);
  WaitForWork(*form_);
  EXPECT_TRUE(Boxes().empty());
  EXPECT_TRUE(form_->isVisible());
  EXPECT_EQ(Tree(dir_.path()), before);
}

TEST_F(WindowTest, TheKeyboardsRightClickStartsARun) {
  struct Case {
    const char* title;
    std::function<void(TFileListBox*)> press;
  };
  for (const Case& c : std::vector<Case>{
           {"context-menu key",
            [](TFileListBox* list) {
              // How X11 and Windows deliver the context-menu key to the focused list.
              QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(5, 5),
                                      list->mapToGlobal(QPoint(5, 5)));
              QApplication::sendEvent(list, &event);
            }},
           {"Shift+F10",
            [](TFileListBox* list) { QTest::keyClick(list, Qt::Key_F10, Qt::ShiftModifier); }},
       }) {
    SCOPED_TRACE(c.title);
    TempDir dir;
    WriteFile(dir / "a.jpg", ShownJpeg("a"));
    RecordedMessages messages;
    TForm1 form(messages, dir.path());
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.pictureList->setFocus();
    form.pictureList->selectAll();
    c.press(form.pictureList);
    WaitForWork(form);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(ReadFile(dir / "PHOTO" / "MT7HWQ000001.jpg"), ShownJpeg("a"));
    EXPECT_EQ(ReadFile(dir / "QSOLOG" / "QSOMNG.dat").substr(16, 4), Hex("00 01 00 02"));
  }
}

TEST_F(WindowTest, AMouseContextMenuEventStartsNothing) {
  WriteFile(dir_ / "a.jpg", "a");
  Start();
  List()->selectAll();
  QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                          List()->viewport()->mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(List()->viewport(), &event);
  WaitForWork(*form_);
  EXPECT_TRUE(form_->isVisible());
  EXPECT_FALSE(fs::exists(dir_ / "PHOTO"));
}

TEST_F(WindowTest, AfterAStartUpErrorTheStatusLineFollowsTheMarks) {
  fs::create_directory(dir_ / "PICTRABilder.ini");
  for (const char* name : {"a.jpg", "b.jpg"}) WriteFile(dir_ / name, name);
  Start();
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(form_->statusLine->text(), "Edit2");
  // The error at start-up must not cut the status line off from the list: the first change of the
  // marks replaces the placeholder with the count.
  Click(1);
  EXPECT_EQ(form_->statusLine->text(), "2 Bilder, davon 1 Markiert");
  List()->selectAll();
  EXPECT_EQ(form_->statusLine->text(), "2 Bilder, davon 2 Markiert");
}

TEST_F(WindowTest, ShrinkingKeepsTheOriginalAndIsRememberedAcrossRestarts) {
  testing::SaveJpeg(testing::PhotoLike(3000, 2000), dir_ / "photo.jpg");
  const std::string original = ReadFile(dir_ / "photo.jpg");
  Start();
  // A point near the left edge, on the tick box itself.
  QTest::mouseClick(form_->shrinkBox, Qt::LeftButton, {}, QPoint(5, 8));
  ASSERT_TRUE(form_->shrinkBox->isChecked());
  List()->selectAll();
  RightClick();

  EXPECT_TRUE(Boxes().empty());
  EXPECT_FALSE(form_->isVisible());
  // A picture that fits is moved, but one that had to be shrunk stays in place unchanged, and only
  // the smaller copy goes to PHOTO.
  EXPECT_EQ(ReadFile(dir_ / "photo.jpg"), original);
  EXPECT_LE(fs::file_size(dir_ / "PHOTO" / "MT7HWQ000001.jpg"), 40500u);
  EXPECT_EQ(ReadFile(dir_ / "QSOLOG" / "QSOMNG.dat").substr(16, 4), Hex("00 01 00 02"));
  EXPECT_NE(ReadFile(dir_ / "PICTRABilder.ini").find("[Optionen]\r\nVerkleinern=1\r\n"),
            std::string::npos);

  Start();
  EXPECT_TRUE(form_->shrinkBox->isChecked());
}

// Three pictures too large, one fitting: shrunk on worker threads with progress in Memo1, numbered
// in list order as always.
TEST_F(WindowTest, ShrinkingShowsProgressAndKeepsTheListOrder) {
  // The large pictures lie around the small b.jpg in the list. It is not counted in "von 3", but
  // takes number 2 in its turn.
  for (const char* name : {"a.jpg", "c.jpg", "d.jpg"}) {
    testing::SaveJpeg(testing::PhotoLike(2400, 1600), dir_ / name);
  }
  WriteFile(dir_ / "b.jpg", ShownJpeg("small picture"));
  Start();
  QTest::mouseClick(form_->shrinkBox, Qt::LeftButton, {}, QPoint(5, 8));
  List()->selectAll();
  RightClick();
  EXPECT_TRUE(Boxes().empty());
  // The run has replaced the help text with its progress. It can still be read, because a closed
  // window is only hidden until the fixture destroys it.
  const QStringList lines = form_->helpText->toPlainText().split('\n');
  // The progress lines stand in list order although several threads do the work, and the new names
  // follow when the pictures are put in place.
  EXPECT_EQ(lines, (QStringList{"Verkleinere 1 von 3: a.jpg", "Verkleinere 2 von 3: c.jpg",
                                "Verkleinere 3 von 3: d.jpg", "MT7HWQ000001.jpg",
                                "MT7HWQ000002.jpg", "MT7HWQ000003.jpg", "MT7HWQ000004.jpg"}));
  EXPECT_EQ(ReadFile(dir_ / "PHOTO" / "MT7HWQ000002.jpg"), ShownJpeg("small picture"));
  // Numbers 1, 3 and 4 are the shrunk ones, a.jpg, c.jpg and d.jpg; each has to keep to the size
  // limit.
  for (int n : {1, 3, 4}) EXPECT_LE(fs::file_size(dir_ / "PHOTO" / PictureName(n)), 40500u);
}

// Boxes that note whether the window's thread shows them, and let a test act while the next
// question is open.
class ThreadNotingMessages : public RecordedMessages {
 public:
  void ShowError(const QString& text) override {
    Note();
    RecordedMessages::ShowError(text);
  }
  void ShowInformation(const QString& text) override {
    Note();
    RecordedMessages::ShowInformation(text);
  }
  void ShowFailure(const QString& text) override {
    Note();
    RecordedMessages::ShowFailure(text);
  }
  bool Ask(const QString& text, bool yesIsDefault) override {
    Note();
    if (duringQuestion) std::exchange(duringQuestion, nullptr)();
    return RecordedMessages::Ask(text, yesIsDefault);
  }
  std::vector<bool> onWindowThread;
  std::function<void()> duringQuestion;

 private:
  void Note() {
    onWindowThread.push_back(QThread::currentThread() == QCoreApplication::instance()->thread());
  }
};

// The state of the controls that would change the run or start other work: "enabled" each.
std::string Controls(const TForm1& form) {
  std::string state;
  for (const QWidget* control : std::initializer_list<const QWidget*>{
           form.callSignEdit, form.pictureList, form.shrinkBox, form.cardBox, form.cardList,
           form.checkCardButton, form.checkDirectoryButton}) {
    state += control->isEnabled() ? "+" : "-";
  }
  return state;
}

// The run works off the window's thread: its boxes and questions are shown by the window, which
// disables what would change the run meanwhile; an error the run throws reaches the window's box.
TEST(WindowWorkTest, TheRunsBoxesAndErrorsAreShownByTheWindowWhileTheRunWaits) {
  TempDir dir, card;
  fs::create_directory(card / "PHOTO");
  WriteFile(card / "PHOTO" / "old.jpg", "old");
  WriteFile(dir / "a.jpg", ShownJpeg("a"));
  WriteFile(dir / "d.jpg", PictureBytes("d.jpg", 60000));  // too large: an error box
  WriteFile(dir / "PICTRABilder.ini",
            "[Call]\r\nCALL=QQ7ZX\r\n[Optionen]\r\nKarte=" + card.path().string() + "\r\n");
  ThreadNotingMessages messages;
  TForm1 form(messages, dir.path(), testing::PlainDirectoryCard);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  messages.boxes.clear();
  messages.onWindowThread.clear();
  EXPECT_EQ(Controls(form), "+++++++");
  std::string duringQuestion;
  messages.duringQuestion = [&] {
    duringQuestion = (form.Working() ? "working " : "idle ") + Controls(form);
  };
  messages.answers = {false};  // the card stays as it is

  form.pictureList->selectAll();
  QTest::mouseClick(form.pictureList->viewport(), Qt::RightButton, {}, QPoint(5, 5));
  EXPECT_TRUE(form.Working());
  WaitForWork(form);
  ASSERT_EQ(messages.boxes.size(), 2u);
  EXPECT_EQ(messages.boxes[0], "Fehler: Bild d.jpg zu groß");
  EXPECT_TRUE(StartsWith(messages.boxes[1], "Frage: Auf der Karte " + card.path().string()));
  EXPECT_EQ(duringQuestion, "working -------");
  EXPECT_EQ(messages.onWindowThread, (std::vector<bool>{true, true}));
  EXPECT_EQ(Controls(form), "+++++++");
  EXPECT_TRUE(form.isVisible());

  // An error thrown in the run once the pictures moved (a directory where the settings file is
  // staged): the window's box, and the window stays open.
  fs::create_directories(dir / ".PICTRABilder.ini.pictra-tmp");
  form.cardBox->setChecked(false);
  messages.boxes.clear();
  messages.onWindowThread.clear();
  QTest::mouseClick(form.pictureList->viewport(), Qt::RightButton, {}, QPoint(5, 5));
  WaitForWork(form);
  ASSERT_EQ(messages.boxes.size(), 2u);
  EXPECT_TRUE(StartsWith(messages.boxes[1],
                         "PICTRA: nach " + (dir / "PICTRABilder.ini").string() +
                             " kann nicht geschrieben werden: " +
                             platform::ErrorText(std::make_error_code(std::errc::is_a_directory))));
  EXPECT_EQ(messages.onWindowThread, (std::vector<bool>{true, true}));
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(form.PictureCount(), 1);
}

// A close request while the run works, with none of its boxes open: refused with a box, and the
// run goes on to its end, which closes the window.
TEST(WindowWorkTest, ACloseWhileTheRunWorksIsRefusedWithABox) {
  TempDir dir;
  for (const char* name : {"a.jpg", "b.jpg"}) WriteFile(dir / name, ShownJpeg(name));
  RecordedMessages messages;
  TForm1 form(messages, dir.path());
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  messages.boxes.clear();
  std::optional<bool> closed;
  QObject::connect(form.helpText, &QPlainTextEdit::textChanged, [&] {
    if (!closed && form.helpText->toPlainText().contains("MT7HWQ000001.jpg")) {
      closed = form.close();
    }
  });
  form.pictureList->selectAll();
  QTest::mouseClick(form.pictureList->viewport(), Qt::RightButton, {}, QPoint(5, 5));
  WaitForWork(form);
  ASSERT_TRUE(closed);
  EXPECT_FALSE(*closed);
  EXPECT_EQ(messages.boxes,
            std::vector<std::string>{
                "Information: PICTRA arbeitet noch und kann jetzt nicht beendet werden. "
                "„Abbrechen“ (Esc) hält an der nächsten Stelle an, an der nichts verloren geht; "
                "dann lässt sich das Fenster schließen."});
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(ReadFile(dir / "QSOLOG" / "QSOMNG.dat").substr(16, 4), Hex("00 02 00 03"));
}

// Esc between the pictures of a run: it stops there, the box says what was done and what the
// next run does, and the next start continues the set.
TEST(WindowWorkTest, EscBetweenPicturesStopsThereAndTheNextStartContinuesTheSet) {
  TempDir dir;
  for (const char* name : {"a.jpg", "b.jpg", "c.jpg"}) WriteFile(dir / name, ShownJpeg(name));
  RecordedMessages messages;
  {
    TForm1 form(messages, dir.path());
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    messages.boxes.clear();
    bool pressed = false;
    QObject::connect(form.helpText, &QPlainTextEdit::textChanged, [&] {
      if (!pressed && form.helpText->toPlainText().contains("MT7HWQ000001.jpg")) {
        pressed = true;
        QTest::keyClick(&form, Qt::Key_Escape);
      }
    });
    form.pictureList->selectAll();
    QTest::mouseClick(form.pictureList->viewport(), Qt::RightButton, {}, QPoint(5, 5));
    WaitForWork(form);
    EXPECT_EQ(messages.boxes,
              std::vector<std::string>{
                  "Information: Angehalten: 1 Bild dieses Laufs steht in PHOTO.\nDer Satz dort "
                  "ist noch unfertig (1 von höchstens 30 Bildern, noch ohne Logdateien); der "
                  "nächste Lauf setzt ihn fort, auch nach einem Neustart von PICTRA. Die übrigen "
                  "markierten Bilder sind unverändert."});
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.pictureList->Count(), 2);
    EXPECT_EQ(Controls(form), "+++++++");
    EXPECT_EQ(Tree(dir / "PHOTO"), (testing::Files{{"MT7HWQ000001.jpg", ShownJpeg("a.jpg")}}));
    EXPECT_FALSE(fs::exists(dir / "QSOLOG"));
  }

  messages.boxes.clear();
  TForm1 next(messages, dir.path());
  next.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&next));
  next.pictureList->selectAll();
  QTest::mouseClick(next.pictureList->viewport(), Qt::RightButton, {}, QPoint(5, 5));
  WaitForWork(next);
  ASSERT_EQ(messages.boxes.size(), 2u);
  EXPECT_TRUE(StartsWith(messages.boxes[1], "Frage: In PHOTO steht 1 Bild eines nicht abgeschlossenen Satzes"))
      << messages.boxes[1];
  EXPECT_FALSE(next.isVisible());
  EXPECT_EQ(ReadFile(dir / "PHOTO" / "MT7HWQ000003.jpg"), ShownJpeg("c.jpg"));
  EXPECT_EQ(ReadFile(dir / "QSOLOG" / "QSOMNG.dat").substr(16, 4), Hex("00 03 00 04"));
}

// Esc while the card's question is open: the run stops before the first picture moves; nothing
// has changed, and the next run does it all.
TEST(WindowWorkTest, EscDuringTheCardsQuestionStopsBeforeAnythingMoves) {
  TempDir dir, card;
  fs::create_directory(card / "PHOTO");
  WriteFile(card / "PHOTO" / "old.jpg", "old");
  WriteFile(dir / "a.jpg", ShownJpeg("a"));
  WriteFile(dir / "PICTRABilder.ini",
            "[Call]\r\nCALL=QQ7ZX\r\n[Optionen]\r\nKarte=" + card.path().string() + "\r\n");
  ThreadNotingMessages messages;
  TForm1 form(messages, dir.path(), testing::PlainDirectoryCard);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  messages.boxes.clear();
  const testing::Files here = Tree(dir.path()), onCard = Tree(card.path());
  messages.duringQuestion = [&] { QTest::keyClick(&form, Qt::Key_Escape); };
  messages.answers = {true};
  form.pictureList->selectAll();
  QTest::mouseClick(form.pictureList->viewport(), Qt::RightButton, {}, QPoint(5, 5));
  WaitForWork(form);
  ASSERT_EQ(messages.boxes.size(), 2u);
  EXPECT_EQ(messages.boxes[1],
            "Information: Angehalten, bevor ein Bild verschoben wurde. Die markierten Bilder "
            "stehen unverändert im Bildverzeichnis; die rechte Maustaste startet den Lauf neu.");
  EXPECT_EQ(Tree(dir.path()), here);
  EXPECT_EQ(Tree(card.path()), onCard);
  EXPECT_TRUE(form.isVisible());

  messages.boxes.clear();
  messages.answers = {true};
  QTest::mouseClick(form.pictureList->viewport(), Qt::RightButton, {}, QPoint(5, 5));
  WaitForWork(form);
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(ReadFile(card / "PHOTO" / "MT7HWQ000001.jpg"), ShownJpeg("a"));
}

// The boxes as the user sees them, answered by a timer in whatever loop runs: each box that
// opens is noted with the boxes then in view and whether the work's progress shows beside them.
// Questions get Yes; a notice that PICTRA still works is left open, other boxes get OK.
class SeenBoxes {
 public:
  SeenBoxes() {
    poll_.setInterval(5);
    QObject::connect(&poll_, &QTimer::timeout, [this] { Look(); });
    poll_.start();
  }
  std::function<void(QMessageBox&)> opened;  // before the box is answered
  std::function<bool()> progressShown;
  std::vector<std::string> seen;  // "first words of each box in view | progress shown"

 private:
  void Look() {
    std::vector<QMessageBox*> shown;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible()) {
        shown.push_back(box);
      }
    }
    for (QMessageBox* box : shown) {
      if (std::find(handled_.begin(), handled_.end(), box) != handled_.end()) continue;
      handled_.push_back(box);
      std::string inView;
      for (const QMessageBox* other : shown) {
        inView += other->text().section(' ', 0, 2).toStdString() + "; ";
      }
      seen.push_back(inView + "| " + (progressShown && progressShown() ? "progress" : "-"));
      if (opened) opened(*box);
      if (box->text().startsWith("PICTRA arbeitet noch")) continue;
      QAbstractButton* answer = box->button(QMessageBox::Yes);
      if (!answer) answer = box->button(QMessageBox::Ok);
      answer->click();
      return;  // the next box is looked at in the loop that follows this one's end
    }
    handled_.erase(std::remove_if(handled_.begin(), handled_.end(),
                                  [&](QMessageBox* box) {
                                    return std::find(shown.begin(), shown.end(), box) ==
                                           shown.end();
                                  }),
                   handled_.end());
  }
  QTimer poll_;
  std::vector<QMessageBox*> handled_;
};

// A close refused during a card run, its box left open; the run's progress shown by then. The
// run's own boxes (the card question, the box that the card is written) come alone: the refusal
// closes as they open, and the progress, which would say how far a step had come before the box,
// is put away under them.
TEST(WindowWorkTest, TheRunsBoxesComeAloneWithoutARefusalOrAStaleProgressUnderThem) {
  TempDir dir, card;
  fs::create_directory(card / "PHOTO");
  WriteFile(card / "PHOTO" / "old.jpg", "old");
  for (const char* name : {"a.jpg", "b.jpg"}) WriteFile(dir / name, ShownJpeg(name));
  WriteFile(dir / "PICTRABilder.ini",
            "[Call]\r\nCALL=QQ7ZX\r\n[Optionen]\r\nKarte=" + card.path().string() + "\r\n");
  SeenBoxes boxes;
  MessageBoxes messages;
  // The run waits on the card until the test has seen what it waits for: the progress first,
  // after the card's question the refusal to close.
  std::atomic<bool> progressSeen{false}, questionAnswered{false}, refusalOpen{false};
  const auto card_volumes = [&](const fs::path& root) {
    if (QThread::currentThread() != QCoreApplication::instance()->thread()) {
      const QDeadlineTimer deadline(20000);
      while (!deadline.hasExpired() &&
             !(questionAnswered ? refusalOpen.load() : progressSeen.load())) {
        QThread::msleep(2);
      }
    }
    return testing::PlainDirectoryCard(root);
  };
  TForm1 form(messages, dir.path(), card_volumes);
  messages.SetParent(&form);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  boxes.seen.clear();
  boxes.progressShown = [&] { return form.workProgress->isVisible(); };
  boxes.opened = [&](QMessageBox& box) {
    if (box.text().startsWith("PICTRA arbeitet noch")) {
      refusalOpen = true;
    } else if (box.text().startsWith("Auf der Karte")) {
      questionAnswered = true;
      QTimer::singleShot(0, &form, [&] { form.close(); });
    }
  };
  QTimer watchProgress;
  QObject::connect(&watchProgress, &QTimer::timeout, [&] {
    if (form.workProgress->isVisible()) progressSeen = true;
  });
  watchProgress.start(5);

  form.pictureList->selectAll();
  QTest::mouseClick(form.pictureList->viewport(), Qt::RightButton, {}, QPoint(5, 5));
  WaitForWork(form);
  EXPECT_EQ(boxes.seen, (std::vector<std::string>{"Auf der Karte; | -",
                                                   "PICTRA arbeitet noch; | -",
                                                   "2 Bilder und; | -"}));
  EXPECT_FALSE(form.workProgress->isVisible());
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(ReadFile(card / "PHOTO" / "MT7HWQ000002.jpg"), ShownJpeg("b.jpg"));
}

// The refusal to close left open while the run ends by itself: it closes with the run's end, and
// the window closes as every run without a card ends, the refused close with it.
TEST(WindowWorkTest, ARefusalLeftOpenClosesWhenTheRunEnds) {
  TempDir dir;
  for (const char* name : {"a.jpg", "b.jpg"}) WriteFile(dir / name, ShownJpeg(name));
  SeenBoxes boxes;
  MessageBoxes messages;
  TForm1 form(messages, dir.path());
  messages.SetParent(&form);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  boxes.seen.clear();
  // A notice that outlives the run is closed by the user after a while.
  bool leftOpen = false;
  QTimer userCloses;
  userCloses.setSingleShot(true);
  userCloses.start(5000);
  QObject::connect(&userCloses, &QTimer::timeout, [&] {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible()) {
        leftOpen = true;
        box->accept();
      }
    }
  });
  bool asked = false;
  QObject::connect(form.helpText, &QPlainTextEdit::textChanged, [&] {
    if (!asked && form.helpText->toPlainText().contains("MT7HWQ000001.jpg")) {
      asked = true;
      form.close();
    }
  });
  form.pictureList->selectAll();
  QTest::mouseClick(form.pictureList->viewport(), Qt::RightButton, {}, QPoint(5, 5));
  WaitForWork(form);
  EXPECT_EQ(boxes.seen, std::vector<std::string>{"PICTRA arbeitet noch; | -"});
  EXPECT_FALSE(leftOpen);
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    EXPECT_FALSE(qobject_cast<QMessageBox*>(widget) && widget->isVisible());
  }
  EXPECT_FALSE(form.isVisible());
}

// Work that gives no sign for longer than the panel allows (here a twentieth of a second instead
// of ten): the panel says that the card, or before the work named a step on the card the drive,
// does not answer and that PICTRA goes on once it does; a sign of life takes the warning back.
TEST(WindowWorkTest, WorkThatGivesNoSignIsSaidNotToAnswer) {
  struct Case {
    std::optional<Progress> reported;
    const char* said;
  };
  for (const Case& c : {Case{std::nullopt, "Das Laufwerk antwortet seit "},
                        Case{Progress{Work::kWritingCard, 3, 30, 0, 0, false},
                             "Die Karte antwortet seit "}}) {
    QWidget window;
    BackgroundWork work;
    auto* progress = new WorkProgress(work, &window);
    progress->SetSilentTooLong(std::chrono::milliseconds(50));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    std::atomic<bool> answer{false}, release{false};
    ASSERT_TRUE(work.Start(
        [&] {
          if (c.reported) work.Report(*c.reported);
          while (!answer) QThread::msleep(1);
          work.Report({Work::kWritingCard, 4, 30, 0, 0, false});
          while (!release) QThread::msleep(1);
        },
        [](std::exception_ptr) {}));
    const QRegularExpression warning(QRegularExpression::escape(c.said) +
                                     "\\d+ s nicht\\.\nPICTRA macht weiter, sobald es eine "
                                     "Antwort bekommt\\.$");
    const QDeadlineTimer deadline(10000);
    while (!(progress->isVisible() && warning.match(progress->What->text()).hasMatch()) &&
           !deadline.hasExpired()) {
      QTest::qWait(5);
    }
    EXPECT_TRUE(progress->isVisible());
    EXPECT_TRUE(warning.match(progress->What->text()).hasMatch())
        << progress->What->text().toStdString();
    EXPECT_EQ(progress->Bar->accessibleDescription(), progress->What->text());

    answer = true;
    const QDeadlineTimer answered(10000);
    while (progress->What->text().contains("antwortet") && !answered.hasExpired()) {
      QTest::qWait(1);
    }
    EXPECT_EQ(progress->What->text(),
              "Schreibe Bild 5 von 30 auf die Karte\nDas lässt sich jetzt nicht abbrechen.");
    release = true;
    const QDeadlineTimer ending(10000);
    while (work.Running() && !ending.hasExpired()) QTest::qWait(1);
  }
}

// The progress of a run's steps in words, numbers grouped as the language writes them.
TEST(WindowWorkTest, TheProgressSaysWhatIsDoneAndHowFar) {
  EXPECT_EQ(WorkProgress::Text({Work::kBackingUpCard, 412, 1830, 0, 0, true}),
            "Sichere die Karte: 412 von 1.830 Dateien");
  EXPECT_EQ(WorkProgress::Text({Work::kWritingCard, 11, 30, 0, 0, false}),
            "Schreibe Bild 12 von 30 auf die Karte");
  EXPECT_EQ(WorkProgress::Text({Work::kCheckingEntries, 3000, 10495, 0, 0, true}),
            "Prüfe 3.000 von 10.495 Einträgen");
  EXPECT_EQ(WorkProgress::Text({Work::kSettingAsideEarlierSet, 3, 30, 0, 0, true}),
            "Lege den früheren Satz beiseite: 3 von 30 Dateien");
  EXPECT_EQ(WorkProgress::Text({Work::kFetchingPictures, 12, 40, 0, 0, true}),
            "Hole Bilder von der Karte: 12 von 40");
  EXPECT_EQ(WorkProgress::Text({Work::kBackingUpLogFiles, 1, 3, 0, 0, true}),
            "Sichere die Logdateien der Karte: 1 von 3 Dateien");
  ASSERT_TRUE(InstallLanguage(*qApp, Language::kEnglish));
  EXPECT_EQ(WorkProgress::Text({Work::kFetchingPictures, 1200, 4000, 0, 0, true}),
            "Fetching pictures from the card: 1,200 of 4,000");
  EXPECT_EQ(WorkProgress::Text({Work::kCheckingEntries, 3000, 10495, 0, 0, true}),
            "Checking 3,000 of 10,495 entries");
  ASSERT_TRUE(InstallLanguage(*qApp, Language::kGerman));
}

}  // namespace
}  // namespace pictra
