// What a screen reader reads of both windows, through Qt's accessibility interface (the one the
// platform's accessibility bus exports), in German and English: every control's name, role,
// read-only state and description; the Tab chain against the order on screen; the marks of the
// picture list as the keyboard changes them.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/BackgroundWork.h"
#include "app/CardCheckDialog.h"
#include "app/FormReporter.h"
#include "app/Language.h"
#include "app/TFileListBox.h"
#include "app/Unit1.h"
#include "app/WorkProgress.h"
#include "session/CheckSession.h"
#include "session/RunSession.h"
#include "shrink/DecodeCheck.h"
#include "tests/ListedVolumes.h"
#include "tests/PlainCards.h"
#include "tests/RecordedMessages.h"
#include "tests/TempDir.h"
#include "tests/TestPictures.h"
#include "tests/WaitForWork.h"

namespace pictra {
namespace {

namespace fs = std::filesystem;
using testing::RecordedMessages;
using testing::TempDir;
using testing::WriteFile;

QAccessibleInterface* Accessible(QObject* object) {
  return QAccessible::queryAccessibleInterface(object);
}

// A control as a screen reader reads it, in German and in English. Names and descriptions are
// compared by their beginning; an empty description means none.
struct Control {
  const char* object;
  QAccessible::Role role;
  bool readOnly;
  const char* name[2];
  const char* description[2];
};

const Control kMainWindow[] = {
    {"Edit1", QAccessible::EditableText, false, {"Rufzeichen", "Call sign"},
     {"Das Rufzeichen, das in die Logdateien geschrieben wird", "The call sign written into"}},
    {"Edit2", QAccessible::EditableText, true, {"Bilder und Markierungen", "Pictures and marks"},
     {"Wie viele Bilder die Liste hat und wie viele davon markiert", "How many pictures the list"}},
    {"FileListBox1", QAccessible::List, false,
     {"Bilder im Bildverzeichnis", "Pictures in the picture folder"},
     {"Bis zu 30 Bilder markieren", "Mark up to 30 pictures"}},
    {"CheckBox1", QAccessible::CheckBox, false,
     {"Zu große Bilder verkleinern", "Shrink pictures that are too large"},
     {"Bilder, die für das Funkgerät zu groß sind", "Take pictures too large for the radio"}},
    {"Memo1", QAccessible::EditableText, true, {"Hilfe und Fortschritt", "Help and progress"},
     {"Was PICTRA tut und wie", "What PICTRA does and how"}},
    {"CheckBox2", QAccessible::CheckBox, false, {"Auf SD-Karte schreiben", "Write to SD card"},
     {"Den Bildersatz auch auf die daneben gewählte Karte", "Write the picture set to the card"}},
    {"ComboBox1", QAccessible::ComboBox, false, {"SD-Karte", "SD card"},
     {"Die Karte, auf die der Bildersatz geschrieben wird", "The card the picture set is written"}},
    {"CheckDirectoryButton", QAccessible::Button, false,
     {"Bildverzeichnis prüfen", "Check picture folder"},
     {"PHOTO und QSOLOG in ", "Check PHOTO and QSOLOG in "}},
    {"CheckCardButton", QAccessible::Button, false, {"Karte prüfen", "Check card"},
     {"Die gewählte Karte so prüfen", "Check the chosen card"}},
};

// The check window of a picture folder whose PHOTO holds one picture and which has no log files:
// new log files are offered, the mend is not.
const Control kCheckWindow[] = {
    {"Place", QAccessible::StaticText, true, {"Bildverzeichnis ", "Picture folder "}, {"", ""}},
    {"Summary", QAccessible::StaticText, true,
     {"1 Bild, 0 Logdateien, ", "1 picture, 0 log files, "}, {"", ""}},
    {"Rows", QAccessible::Tree, false, {"Bilder und Einträge", "Pictures and entries"},
     {"Je Zeile ein Eintrag", "One row per entry"}},
    {"FindingsLabel", QAccessible::StaticText, true, {"Befunde:", "Findings:"}, {"", ""}},
    {"Findings", QAccessible::Tree, false, {"Befunde", "Findings"},
     {"Was das Funkgerät in diesem Bildverzeichnis nicht lesen kann",
      "What the radio cannot read in this picture folder"}},
    {"Hint", QAccessible::StaticText, true, {"Die Logdateien ", "The log files "}, {"", ""}},
    {"MendButton", QAccessible::Button, false,
     {"Altdateien sichern und entfernen", "Back up and remove stale files"},
     {"Nicht nötig: ", "Not needed: "}},
    {"RewriteButton", QAccessible::Button, false,
     {"Logdateien neu schreiben", "Write new log files"},
     {"Neue Logdateien für die Bilder in PHOTO", "Write new log files for the pictures"}},
    {"FetchButton", QAccessible::Button, false, {"Bilder holen", "Fetch pictures"},
     {"Die Bilder aus PHOTO nach Karte-Bilder-", "Copy the pictures of PHOTO into"}},
    {"CloseButton", QAccessible::Button, false, {"Schließen", "Close"}, {"", ""}},
};

// A name a screen reader can say: not empty, no class name, not a bare path.
bool Sayable(const QString& name) {
  static const QRegularExpression notSayable(
      QStringLiteral("^Q[A-Z][A-Za-z]+$|::|^[/\\\\]|^[A-Za-z]:[/\\\\]"));
  return !name.trimmed().isEmpty() && !notSayable.match(name).hasMatch();
}

// Every control of window that is shown is in controls and reads as it says there; none that is
// hidden is in the tree at all, and every one a user reaches has a name to say.
void ExpectReadAs(QWidget& window, const std::vector<Control>& controls, int language) {
  std::vector<QObject*> listed;
  for (const Control& control : controls) {
    SCOPED_TRACE(control.object);
    QObject* object = window.findChild<QObject*>(control.object);
    ASSERT_NE(object, nullptr);
    listed.push_back(object);
    QAccessibleInterface* accessible = Accessible(object);
    EXPECT_EQ(accessible->role(), control.role);
    const std::string name = accessible->text(QAccessible::Name).toStdString();
    EXPECT_TRUE(name.starts_with(control.name[language])) << name;
    EXPECT_EQ(accessible->state().readOnly, control.readOnly);
    EXPECT_FALSE(accessible->state().invisible);
    const std::string description = accessible->text(QAccessible::Description).toStdString();
    if (*control.description[language]) {
      EXPECT_TRUE(description.starts_with(control.description[language])) << description;
    } else {
      EXPECT_EQ(description, "");
    }
  }
  QAccessibleInterface* tree = Accessible(&window);
  for (int i = 0; i < tree->childCount(); ++i) {
    QAccessibleInterface* child = tree->child(i);
    QObject* object = child->object();
    SCOPED_TRACE(object->metaObject()->className());
    EXPECT_FALSE(child->state().invisible) << "a hidden control in the tree";
    EXPECT_TRUE(Sayable(child->text(QAccessible::Name)))
        << child->text(QAccessible::Name).toStdString();
    EXPECT_NE(std::find(listed.begin(), listed.end(), object), listed.end()) << "not listed";
  }
}

// The controls Tab reaches, in the order they stand on screen: row by row, left to right.
std::vector<std::string> OnScreenOrder(QWidget& window) {
  std::vector<QWidget*> reached;
  for (QWidget* widget : window.findChildren<QWidget*>()) {
    if (widget->isVisible() && widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus) &&
        widget->focusProxy() == nullptr) {
      reached.push_back(widget);
    }
  }
  auto place = [&](QWidget* widget) { return widget->mapTo(&window, QPoint(0, 0)); };
  std::sort(reached.begin(), reached.end(), [&](QWidget* a, QWidget* b) {
    const QPoint pa = place(a), pb = place(b);
    return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
  });
  std::vector<std::string> names;
  for (QWidget* widget : reached) names.push_back(widget->objectName().toStdString());
  return names;
}

// Where focus is at first, then after each Tab, once round the window.
std::vector<std::string> TabChain(QWidget& window, std::size_t controls) {
  std::vector<std::string> names = {QApplication::focusWidget()->objectName().toStdString()};
  for (std::size_t i = 1; i < controls; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    names.push_back(QApplication::focusWidget()->objectName().toStdString());
  }
  (void)window;
  return names;
}

std::vector<std::string> StartingAt(std::vector<std::string> order, const std::string& first) {
  const auto at = std::find(order.begin(), order.end(), first);
  std::rotate(order.begin(), at, order.end());
  return order;
}

class AccessibilityTest : public ::testing::TestWithParam<Language> {
 protected:
  void SetUp() override { ASSERT_TRUE(InstallLanguage(*qApp, GetParam())); }
  void TearDown() override { InstallLanguage(*qApp, Language::kGerman); }
  int Language() const { return GetParam() == Language::kGerman ? 0 : 1; }

  std::unique_ptr<TForm1> OpenWindow() {
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg", "d.jpg"}) WriteFile(dir_ / name, name);
    auto form = std::make_unique<TForm1>(messages_, dir_.path(), testing::PlainDirectoryCard,
                                         testing::ListedVolumes([this] { return volumes_; }));
    form->show();
    form->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
    testing::WaitForTheDrives(*form);
    return form;
  }

  TempDir dir_;
  RecordedMessages messages_;
  std::vector<platform::Volume> volumes_;
};

TEST_P(AccessibilityTest, EveryControlOfTheWindowReadsAsItIs) {
  const auto form = OpenWindow();
  ExpectReadAs(*form, std::vector<Control>(std::begin(kMainWindow), std::end(kMainWindow)),
               Language());
  // The popup of the card list is named too.
  EXPECT_EQ(Accessible(form->cardList)->child(0)->text(QAccessible::Name).toStdString(),
            Language() == 0 ? "SD-Karten" : "SD cards");
}

// What only shows takes no typing, and still takes focus to be read.
TEST_P(AccessibilityTest, TheStatusLineAndTheHelpTakeNoTyping) {
  const auto form = OpenWindow();
  const QString status = form->statusLine->text();
  const QString help = form->helpText->toPlainText();
  form->statusLine->setFocus();
  QTest::keyClicks(form->statusLine, "X1");
  form->helpText->setFocus();
  EXPECT_TRUE(form->helpText->hasFocus());
  QTest::keyClicks(form->helpText->viewport(), "Z");
  QTest::keyClick(form->helpText, Qt::Key_Z);
  EXPECT_EQ(form->statusLine->text(), status);
  EXPECT_EQ(form->helpText->toPlainText(), help);
}

// Whatever card is chosen, the list is named for what it is; the card is its value, its path in
// the description.
TEST_P(AccessibilityTest, TheCardListKeepsItsNameWithTheCardAsItsValue) {
  TempDir card;
  volumes_ = {{card.path(), "FUNKKARTE01", 268'000'000}};
  const auto form = OpenWindow();
  ASSERT_EQ(form->cardList->currentIndex(), 0);
  QAccessibleInterface* list = Accessible(form->cardList);
  EXPECT_EQ(list->text(QAccessible::Name).toStdString(), Language() == 0 ? "SD-Karte" : "SD card");
  EXPECT_EQ(list->text(QAccessible::Value), form->cardList->currentText());
  EXPECT_TRUE(list->text(QAccessible::Value).startsWith("FUNKKARTE01"));
  EXPECT_TRUE(list->text(QAccessible::Description).endsWith(QString::fromStdString(card.path().string())))
      << list->text(QAccessible::Description).toStdString();
}

TEST_P(AccessibilityTest, FocusStartsOnTheListAndTabGoesAsTheControlsStand) {
  const auto form = OpenWindow();
  const std::vector<std::string> onScreen = OnScreenOrder(*form);
  ASSERT_EQ(onScreen.size(), 9u);
  EXPECT_EQ(QApplication::focusWidget(), form->pictureList);
  EXPECT_EQ(TabChain(*form, onScreen.size() + 1),
            [&] {
              auto order = StartingAt(onScreen, "FileListBox1");
              order.push_back("FileListBox1");
              return order;
            }());
  // Entering the list makes an entry current, which a screen reader reads.
  EXPECT_TRUE(form->pictureList->currentIndex().isValid());
}

// The marks as a screen reader finds them: the list takes several, says so, and gives each
// entry's state and the marked rows; Ctrl+Space marks the current entry, Ctrl+arrows move
// without changing marks, Ctrl+A marks all, a plain arrow marks only the next.
TEST_P(AccessibilityTest, TheListsMarksAfterCtrlSpaceCtrlAAndDown) {
  const auto form = OpenWindow();
  TFileListBox& list = *form->pictureList;
  ASSERT_TRUE(list.hasFocus());
  QAccessibleInterface* accessible = Accessible(&list);
  EXPECT_TRUE(accessible->state().multiSelectable);
  EXPECT_TRUE(accessible->state().extSelectable);
  ASSERT_NE(accessible->tableInterface(), nullptr);
  auto marks = [&] {
    std::string states;
    for (int i = 0; i < accessible->childCount(); ++i) {
      states += accessible->child(i)->state().selected ? 'x' : '-';
    }
    return states;
  };
  const QString marked = Language() == 0 ? "b.jpg, markiert" : "b.jpg, marked";

  QTest::keyClick(&list, Qt::Key_Down, Qt::ControlModifier);
  QTest::keyClick(&list, Qt::Key_Space, Qt::ControlModifier);
  EXPECT_EQ(marks(), "-x--");
  EXPECT_EQ(accessible->child(1)->text(QAccessible::Name), marked);
  QTest::keyClick(&list, Qt::Key_Down, Qt::ControlModifier);
  QTest::keyClick(&list, Qt::Key_Down, Qt::ControlModifier);
  QTest::keyClick(&list, Qt::Key_Space, Qt::ControlModifier);
  EXPECT_EQ(marks(), "-x-x");
  EXPECT_EQ(accessible->tableInterface()->selectedRowCount(), 2);

  QTest::keyClick(&list, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(marks(), "xxxx");
  EXPECT_EQ(accessible->tableInterface()->selectedRowCount(), 4);
  EXPECT_EQ(form->statusLine->text(),
            Language() == 0 ? "4 Bilder, davon 4 Markiert" : "4 pictures, 4 marked");

  QTest::keyClick(&list, Qt::Key_Home, Qt::ControlModifier);
  QTest::keyClick(&list, Qt::Key_Down);
  EXPECT_EQ(marks(), "-x--");
  EXPECT_EQ(form->statusLine->text(),
            Language() == 0 ? "4 Bilder, davon 1 Markiert" : "4 pictures, 1 marked");
}

// A drag over the list marks as it goes, and tells of the new marks once, as it ends.
TEST_P(AccessibilityTest, ADragReportsItsMarksOnce) {
  const auto form = OpenWindow();
  TFileListBox& list = *form->pictureList;
  QSignalSpy changes(&list, &TFileListBox::MarksChanged);
  auto centre = [&](int row) { return list.visualRect(list.model()->index(row, 0)).center(); };
  QTest::mousePress(list.viewport(), Qt::LeftButton, {}, centre(0));
  for (int row = 1; row < 4; ++row) {
    QMouseEvent move(QEvent::MouseMove, centre(row), list.viewport()->mapToGlobal(centre(row)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list.viewport(), &move);
  }
  EXPECT_EQ(changes.count(), 0);
  QTest::mouseRelease(list.viewport(), Qt::LeftButton, {}, centre(3));
  EXPECT_EQ(changes.count(), 1);
  EXPECT_EQ(list.SelectedCount(), 4);
  EXPECT_EQ(form->statusLine->text(),
            Language() == 0 ? "4 Bilder, davon 4 Markiert" : "4 pictures, 4 marked");
}

// The progress of work that takes long, as both windows show it: the panel, what is done, the
// bar and "Abbrechen".
const Control kWorkProgress[] = {
    {"WorkWhat", QAccessible::StaticText, true, {"Einen Moment bitte", "One moment, please"},
     {"", ""}},
    {"WorkBar", QAccessible::ProgressBar, true, {"Fortschritt", "Progress"},
     {"Einen Moment bitte", "One moment, please"}},
    {"StopButton", QAccessible::Button, false, {"Abbrechen", "Cancel"},
     {"An der nächsten Stelle anhalten", "Stop at the next point"}},
};

TEST_P(AccessibilityTest, TheProgressOfLongWorkReadsAsItIs) {
  QWidget window;
  BackgroundWork work;
  auto* progress = new WorkProgress(work, &window);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  std::atomic<bool> release{false};
  ASSERT_TRUE(work.Start(
      [&] {
        while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      },
      [](std::exception_ptr) {}));
  const QDeadlineTimer deadline(10000);
  while (!progress->isVisible() && !deadline.hasExpired()) QTest::qWait(5);
  ASSERT_TRUE(progress->isVisible());
  EXPECT_EQ(Accessible(progress)->text(QAccessible::Name).toStdString(),
            Language() == 0 ? "Fortschritt der Arbeit" : "Progress of the work");
  ExpectReadAs(*progress, std::vector<Control>(std::begin(kWorkProgress), std::end(kWorkProgress)),
               Language());
  release = true;
  const QDeadlineTimer ending(10000);
  while (work.Running() && !ending.hasExpired()) QTest::qWait(1);
  EXPECT_FALSE(progress->isVisible());
}

class CheckWindowAccessibilityTest : public AccessibilityTest {
 protected:
  std::unique_ptr<CardCheckDialog> OpenCheck(const CheckedPlace& place) {
    auto dialog = std::make_unique<CardCheckDialog>(place, checks_, "QQ7ZX");
    dialog->show();
    EXPECT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    testing::WaitForWork(*dialog);  // the check runs on the worker
    return dialog;
  }

  TempDir start_;
  RecordedMessages messages_;
  FormReporter reporter_{messages_};
  RunSession runs_{start_.path(), reporter_,    nullptr,
                   [] { return std::tm{}; },    DecodeDamage, testing::PlainDirectoryCard};
  CardCheckSession checks_{runs_, reporter_, DecodeDamage, [] { return std::tm{}; }};
};

TEST_P(CheckWindowAccessibilityTest, EveryControlReadsAsItIsAndTabGoesAsTheyStand) {
  fs::create_directories(start_ / "PHOTO");
  testing::SaveJpeg(testing::PhotoLike(320, 240), start_ / "PHOTO/MT7HWQ000001.jpg", 80);
  const auto dialog = OpenCheck(checks_.StartDirectoryToCheck());
  EXPECT_EQ(dialog->windowTitle().toStdString(),
            Language() == 0 ? "Bildverzeichnis prüfen" : "Check picture folder");
  ASSERT_TRUE(dialog->RewriteButton->isEnabled());
  ASSERT_FALSE(dialog->MendButton->isEnabled());
  ExpectReadAs(*dialog, std::vector<Control>(std::begin(kCheckWindow), std::end(kCheckWindow)),
               Language());
  // The findings' column is named as the table's is.
  EXPECT_EQ(dialog->Findings->headerItem()->text(0).toStdString(),
            Language() == 0 ? "Befund" : "Finding");

  const std::vector<std::string> onScreen = OnScreenOrder(*dialog);
  EXPECT_EQ(onScreen, (std::vector<std::string>{"Place", "Summary", "Rows", "Findings", "Hint",
                                                "RewriteButton", "FetchButton", "CloseButton"}));
  EXPECT_EQ(QApplication::focusWidget(), dialog->Rows);
  EXPECT_EQ(TabChain(*dialog, onScreen.size()), StartingAt(onScreen, "Rows"));
}

// Left and Right go through the cells of a row; the row stays marked.
TEST_P(CheckWindowAccessibilityTest, LeftAndRightMoveThroughTheCells) {
  fs::create_directories(start_ / "PHOTO");
  testing::SaveJpeg(testing::PhotoLike(320, 240), start_ / "PHOTO/MT7HWQ000001.jpg", 80);
  const auto dialog = OpenCheck(checks_.StartDirectoryToCheck());
  QTreeWidget& rows = *dialog->Rows;
  ASSERT_TRUE(rows.hasFocus());
  ASSERT_EQ(rows.currentIndex().column(), 0);
  QTest::keyClick(&rows, Qt::Key_Right);
  QTest::keyClick(&rows, Qt::Key_Right);
  EXPECT_EQ(rows.currentIndex().column(), 2);
  QTest::keyClick(&rows, Qt::Key_Left);
  EXPECT_EQ(rows.currentIndex().column(), 1);
  EXPECT_EQ(rows.currentIndex().row(), 0);
  EXPECT_TRUE(rows.topLevelItem(0)->isSelected());
}

// Where no set stands, the summary says so instead of counting nothing, and lists no finding;
// the greyed buttons say why, the empty hint is no part of the window.
TEST_P(CheckWindowAccessibilityTest, AnEmptyCardIsSaidOnceAndTheGreyedButtonsSayWhy) {
  TempDir card;
  const auto dialog =
      OpenCheck({CheckedPlace::Kind::kCard, card.path(), Message::Plain("Karte")});
  EXPECT_EQ(dialog->windowTitle().toStdString(), Language() == 0 ? "Karte prüfen" : "Check card");
  EXPECT_TRUE(dialog->Summary->text().startsWith(Language() == 0 ? "Hier steht kein Bildersatz"
                                                                 : "There is no picture set here"))
      << dialog->Summary->text().toStdString();
  EXPECT_EQ(dialog->Findings->topLevelItemCount(), 0);
  EXPECT_EQ(Accessible(dialog->Findings)->text(QAccessible::Description).toStdString(),
            Language() == 0 ? "Was das Funkgerät auf dieser Karte nicht lesen kann"
                            : "What the radio cannot read on this card");
  EXPECT_EQ(dialog->findChild<QLabel*>("Hint"), nullptr);
  for (QPushButton* greyed : {dialog->MendButton, dialog->RewriteButton, dialog->FetchButton}) {
    ASSERT_FALSE(greyed->isEnabled());
    EXPECT_TRUE(Accessible(greyed)->text(QAccessible::Description).startsWith(
        Language() == 0 ? "Nicht " : "Not "));
  }
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, AccessibilityTest,
                         ::testing::Values(Language::kGerman, Language::kEnglish),
                         [](const auto& info) {
                           return info.param == Language::kGerman ? "German" : "English";
                         });
INSTANTIATE_TEST_SUITE_P(BothLanguages, CheckWindowAccessibilityTest,
                         ::testing::Values(Language::kGerman, Language::kEnglish),
                         [](const auto& info) {
                           return info.param == Language::kGerman ? "German" : "English";
                         });

}  // namespace
}  // namespace pictra
