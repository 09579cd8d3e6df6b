// The window "Karte prüfen" under the offscreen platform: what it lists, the mend on the user's
// click, and how the main window opens it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QProgressBar>
#include <QRegularExpression>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/CardCheckDialog.h"
#include "app/FormReporter.h"
#include "app/TFileListBox.h"
#include "app/Unit1.h"
#include "app/WorkProgress.h"
#include "logset/LogSetWriter.h"
#include "logset/PictureName.h"
#include "session/CheckSession.h"
#include "session/RunSession.h"
#include "shrink/DecodeCheck.h"
#include "tests/FatCard.h"
#include "tests/PlainCards.h"
#include "tests/RadioCard.h"
#include "tests/RecordedMessages.h"
#include "tests/TempDir.h"
#include "tests/TestPictures.h"
#include "tests/WaitForWork.h"

namespace pictra {
namespace {

namespace fs = std::filesystem;
using testing::Files;
using testing::ReadFile;
using testing::RecordedMessages;
using testing::TempDir;
using testing::Tree;
using testing::WriteFile;

// Alt and a mnemonic's letter, as a user types them; the button clicks itself a moment later.
void PressAlt(Qt::Key key) {
  QTest::keyClick(QApplication::focusWidget(), key, Qt::AltModifier);
}

void WaitFor(const std::function<bool()>& done) {
  for (int i = 0; i < 100 && !done(); ++i) QTest::qWait(20);
}

std::tm Now() {
  return testing::CalendarTime(2026, 12, 14, 18, 30, 5);
}

std::vector<std::string> RowTexts(const QTreeWidget& rows, int row) {
  std::vector<std::string> cells;
  const QTreeWidgetItem* item = rows.topLevelItem(row);
  for (int column = 0; column < rows.columnCount(); ++column) {
    cells.push_back(item->text(column).toStdString());
  }
  return cells;
}

// Whether the row's picture cell shows a preview: an icon with something drawn in it.
bool ShowsPreview(const QTreeWidget& rows, int row) {
  const QImage icon = rows.topLevelItem(row)->icon(1).pixmap(rows.iconSize()).toImage();
  for (int y = 0; y < icon.height(); ++y) {
    for (int x = 0; x < icon.width(); ++x) {
      if (icon.pixelColor(x, y).alpha() > 0) return true;
    }
  }
  return false;
}

class CardCheckDialogTest : public ::testing::Test {
 protected:
  // A card as a month of use leaves it: a set of three of which the third picture is gone, a
  // picture copied by hand, and a folder.
  void LayUsedCard() {
    fs::create_directories(Card() / "PHOTO/Urlaub");
    for (int n = 1; n <= 2; ++n) {
      testing::SaveJpeg(testing::PhotoLike(320, 240), Card() / "PHOTO" / PictureName(n), 80);
    }
    WriteFile(Card() / "PHOTO/IMG_0815.jpg", ReadFile(Card() / "PHOTO" / PictureName(1)));
    WriteFile(Card() / "PHOTO/Urlaub/x.jpg", "a picture of the holiday");
    WriteLogSet(Card(), "QQ7ZX", 3, {2015, 1, 2});
  }

  fs::path Card() const { return card_.path(); }

  std::unique_ptr<CardCheckDialog> Open() {
    auto dialog = std::make_unique<CardCheckDialog>(
        CheckedPlace{CheckedPlace::Kind::kCard, Card(), Message::Plain("Karte")}, checks_, "QQ7ZX");
    dialog->show();
    EXPECT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    testing::WaitForWork(*dialog);
    return dialog;
  }

  TempDir start_, card_;
  RecordedMessages messages_;
  // The window's sessions: boxes through the messages, pictures decoded as the window does.
  FormReporter reporter_{messages_};
  // A plain directory stands for the card.
  RunSession runs_{start_.path(), reporter_,    nullptr,
                   Now,           DecodeDamage, testing::PlainDirectoryCard};
  CardCheckSession checks_{runs_, reporter_, DecodeDamage, Now};
};

TEST_F(CardCheckDialogTest, ListsTheSetAsTheRadioWillListItThenTheFilesNoRecordNames) {
  LayUsedCard();
  const auto dialog = Open();

  EXPECT_EQ(dialog->windowTitle(), "Karte prüfen");
  EXPECT_EQ(dialog->Summary->text(), "3 Bilder, 3 Logdateien, 3 Befunde");
  const QTreeWidget& rows = *dialog->Rows;
  ASSERT_EQ(rows.topLevelItemCount(), 5);
  const std::string size1 =
      QLocale(QLocale::German)
          .toString(static_cast<qulonglong>(fs::file_size(Card() / "PHOTO" / PictureName(1))))
          .toStdString() +
      " Bytes";
  EXPECT_EQ(RowTexts(rows, 0), (std::vector<std::string>{"1", "MT7HWQ000001.jpg", "QQ7ZX",
                                                         "2015/01/02 00:01", size1, "in Ordnung"}));
  EXPECT_EQ(RowTexts(rows, 2),
            (std::vector<std::string>{"3", "MT7HWQ000003.jpg", "QQ7ZX", "2015/01/02 00:03", "",
                                      "QSOLOG/QSOPCTDIR.dat, Eintrag 3 nennt das Bild "
                                      "PHOTO/MT7HWQ000003.jpg, das fehlt. Das Funkgerät zeigt an "
                                      "seiner Stelle eine Fehlermeldung."}));
  EXPECT_EQ(RowTexts(rows, 3)[1], "IMG_0815.jpg");
  EXPECT_EQ(RowTexts(rows, 3)[0], "–");
  EXPECT_TRUE(RowTexts(rows, 3)[5].starts_with("PHOTO/IMG_0815.jpg ist eine Altdatei"));
  EXPECT_EQ(RowTexts(rows, 4)[1], "Urlaub/");

  dialog->WaitForPreviews();
  EXPECT_TRUE(ShowsPreview(rows, 0));
  EXPECT_TRUE(ShowsPreview(rows, 1));
  EXPECT_FALSE(ShowsPreview(rows, 2)) << "no picture, no preview";

  EXPECT_EQ(dialog->Findings->topLevelItemCount(), 3);
  EXPECT_TRUE(dialog->MendButton->isEnabled());
  // Pictures 1 and 2 stand, the log files name three: new log files for the two mend that.
  EXPECT_TRUE(dialog->RewriteButton->isEnabled());
  EXPECT_TRUE(dialog->Hint->text().startsWith(
      "Die Logdateien passen nicht zu den Bildern MT7HWQ000001.jpg bis MT7HWQ000002.jpg"))
      << dialog->Hint->text().toStdString();
}

TEST_F(CardCheckDialogTest, AltAMovesWhatMakesTheRadioFailIntoABackupAndChecksAgain) {
  LayUsedCard();
  const Files before = Tree(Card());
  const auto dialog = Open();

  messages_.answers = {true};
  PressAlt(Qt::Key_A);
  WaitFor([&] { return messages_.boxes.size() >= 2 && !dialog->Working(); });

  const fs::path backup = start_ / "Karte-Sicherung-20261214-183005";
  ASSERT_EQ(messages_.boxes,
            (std::vector<std::string>{
                "Frage: 2 Einträge in " + Card().string() +
                    " lassen das Funkgerät scheitern und gehören sicher nicht zum "
                    "Bildersatz:\n  PHOTO/IMG_0815.jpg\n  PHOTO/Urlaub\nSie werden nach "
                    "Karte-Sicherung-… im Bildverzeichnis gesichert, mit dem Original verglichen "
                    "und erst dann entfernt. Sichern und entfernen?",
                "Information: 2 Einträge wurden nach " + backup.string() + " gesichert und aus " +
                    Card().string() + " entfernt:\n  PHOTO/IMG_0815.jpg\n  PHOTO/Urlaub"}));
  EXPECT_EQ(Tree(backup), (Files{{"PHOTO/", ""},
                                 {"PHOTO/IMG_0815.jpg", before.at("PHOTO/IMG_0815.jpg")},
                                 {"PHOTO/Urlaub/", ""},
                                 {"PHOTO/Urlaub/x.jpg", "a picture of the holiday"}}));
  EXPECT_FALSE(fs::exists(Card() / "PHOTO/IMG_0815.jpg"));
  EXPECT_EQ(dialog->Summary->text(), "2 Bilder, 3 Logdateien, 1 Befund");
  EXPECT_EQ(dialog->Rows->topLevelItemCount(), 3);
  EXPECT_FALSE(dialog->MendButton->isEnabled()) << "what is left needs new log files";
  EXPECT_TRUE(dialog->RewriteButton->isEnabled());
}

// Alt+L: new log files for the pictures in PHOTO, after the question; the window checks again
// and finds nothing.
TEST_F(CardCheckDialogTest, AltLWritesNewLogFilesAndTheWindowFindsNothing) {
  LayUsedCard();
  fs::remove_all(Card() / "PHOTO/Urlaub");
  fs::remove(Card() / "PHOTO/IMG_0815.jpg");
  WriteFile(Card() / "QSOLOG/QSOPCTDIR.dat", "");
  const auto dialog = Open();
  EXPECT_EQ(dialog->Summary->text(), "2 Bilder, 3 Logdateien, 2 Befunde");
  EXPECT_FALSE(dialog->MendButton->isEnabled());
  ASSERT_TRUE(dialog->RewriteButton->isEnabled());
  EXPECT_EQ(dialog->RewriteButton->text(), "&Logdateien neu schreiben");

  messages_.answers = {true};
  PressAlt(Qt::Key_L);
  WaitFor([&] { return messages_.boxes.size() >= 2 && !dialog->Working(); });

  ASSERT_EQ(messages_.boxes.size(), 2u);
  EXPECT_TRUE(
      messages_.boxes[0].starts_with("Frage: Die drei Logdateien in QSOLOG von " + Card().string()))
      << messages_.boxes[0];
  EXPECT_NE(messages_.boxes[0].find("mit dem Rufzeichen „QQ7ZX“"), std::string::npos);
  EXPECT_TRUE(messages_.boxes[1].starts_with("Information: Die Logdateien in QSOLOG von "))
      << messages_.boxes[1];
  EXPECT_EQ(dialog->Summary->text(), "2 Bilder, 3 Logdateien, 0 Befunde");
  ASSERT_EQ(dialog->Findings->topLevelItemCount(), 1);
  EXPECT_EQ(dialog->Findings->topLevelItem(0)->text(0),
            "Keine Befunde: das Funkgerät kann diesen Bildersatz lesen.");
  EXPECT_FALSE(dialog->RewriteButton->isEnabled());
  EXPECT_FALSE(dialog->Hint->isVisible());
  EXPECT_EQ(ReadFile(Card() / "QSOLOG/QSOPCTDIR.dat").size(), 2u * 128u);
}

// A card the radio has used: each record from another station says so, with its addressee and
// radio id, and is no finding; "Bilder holen" (Alt+H) copies the pictures and says where.
TEST_F(CardCheckDialogTest, RecordsFromOtherStationsAreShownAndTheirPicturesFetched) {
  testing::LayCard(Card(), testing::RadioWrittenCard());
  for (int n = 1; n <= 4; ++n) {
    testing::SaveJpeg(testing::PhotoLike(320, 240), Card() / "PHOTO" / PictureName(n), 70 + n);
  }
  const auto dialog = Open();

  EXPECT_EQ(dialog->Summary->text(), "4 Bilder, 3 Logdateien, 0 Befunde");
  const QTreeWidget& rows = *dialog->Rows;
  ASSERT_EQ(rows.topLevelItemCount(), 4);
  EXPECT_EQ(RowTexts(rows, 0)[2], "DL1ABC/P");
  EXPECT_EQ(RowTexts(rows, 0)[3], "2026/12/24 18:05");
  EXPECT_EQ(RowTexts(rows, 0)[5],
            "von einer anderen Station empfangen, an DK2XY, Gerätekennung A1B2C3; das ist kein "
            "Fehler");
  EXPECT_EQ(RowTexts(rows, 1)[5],
            "von einer anderen Station empfangen, Gerätekennung QQ9ZZZ; das ist kein Fehler");
  EXPECT_EQ(RowTexts(rows, 2)[5], "in Ordnung");
  EXPECT_TRUE(rows.topLevelItem(0)->toolTip(5).contains("Bytes 100–119 (Füllbytes)"))
      << rows.topLevelItem(0)->toolTip(5).toStdString();

  const Files card = Tree(Card());
  ASSERT_TRUE(dialog->FetchButton->isEnabled());
  dialog->FetchButton->setFocus();
  PressAlt(Qt::Key_H);
  WaitFor([&] { return !messages_.boxes.empty() && !dialog->Working(); });
  ASSERT_EQ(messages_.boxes.size(), 1u);
  EXPECT_TRUE(messages_.boxes[0].starts_with("Information: 4 Bilder der Karte " + Card().string() +
                                             " wurden nach " +
                                             (start_ / "Karte-Bilder-20261214-183005").string()))
      << messages_.boxes[0];
  EXPECT_EQ(Tree(Card()), card);
}

// A log file of 5 MB of random bytes: one finding in words, the records that name no picture
// folded below it, and only as many rows as a set can have.
TEST_F(CardCheckDialogTest, TheDetailsOfAFindingAreFoldedBelowIt) {
  LayUsedCard();
  std::string random(5'000'000, '\0');
  unsigned state = 7;
  for (char& byte : random) byte = static_cast<char>((state = state * 1103515245u + 12345u) >> 24);
  WriteFile(Card() / "QSOLOG/QSOPCTDIR.dat", random);
  const auto dialog = Open();

  const QTreeWidgetItem* damaged = dialog->Findings->topLevelItem(0);
  ASSERT_NE(damaged, nullptr);
  EXPECT_TRUE(damaged->text(0).startsWith(
      "QSOLOG/QSOPCTDIR.dat ist beschädigt: 5.000.000 Bytes groß statt 128 × 3 = 384"))
      << damaged->text(0).toStdString();
  // The set's three records name no picture: each is a detail.
  ASSERT_EQ(damaged->childCount(), 3);
  EXPECT_FALSE(damaged->isExpanded());
  EXPECT_TRUE(damaged->child(0)->text(0).startsWith(
      "Eintrag 1 nennt kein Bild: Bytes 84–99 (Bildname) sind „"));
  EXPECT_TRUE(damaged->toolTip(0).contains(damaged->child(0)->text(0)));

  // Unfolded from the keyboard.
  dialog->Findings->setFocus();
  dialog->Findings->setCurrentItem(dialog->Findings->topLevelItem(0));
  QTest::keyClick(dialog->Findings, Qt::Key_Right);
  EXPECT_TRUE(damaged->isExpanded());

  const QTreeWidget& rows = *dialog->Rows;
  ASSERT_EQ(rows.topLevelItemCount(), 30 + 1 + 4);  // and the four entries no record names
  EXPECT_EQ(RowTexts(rows, 30)[1], "… und 8162 weitere Einträge in QSOLOG/QSOPCTDIR.dat");
}

// Sixty old files: the findings and the rows show a screenful, then how many more; so do
// the mend's question and its box.
TEST_F(CardCheckDialogTest, AScreenfulThenHowManyMore) {
  fs::create_directories(Card() / "PHOTO");
  for (int n = 0; n < 60; ++n) {
    WriteFile(Card() / "PHOTO" / ("IMG_" + std::to_string(1000 + n) + ".jpg"), "old");
  }
  const auto dialog = Open();
  EXPECT_EQ(dialog->Summary->text(), "60 Bilder, 0 Logdateien, 63 Befunde");
  ASSERT_EQ(dialog->Findings->topLevelItemCount(), 21);
  EXPECT_EQ(dialog->Findings->topLevelItem(20)->text(0), "… und 43 weitere");
  ASSERT_EQ(dialog->Rows->topLevelItemCount(), 21);
  EXPECT_EQ(RowTexts(*dialog->Rows, 20)[1], "… und 40 weitere Einträge");

  messages_.answers = {true};
  PressAlt(Qt::Key_A);
  WaitFor([&] { return messages_.boxes.size() >= 2 && !dialog->Working(); });
  ASSERT_EQ(messages_.boxes.size(), 2u);
  for (const std::string& box : messages_.boxes) {
    EXPECT_LE(std::count(box.begin(), box.end(), '\n'), 23) << box;
    EXPECT_NE(box.find("\n  … und 40 weitere"), std::string::npos) << box;
  }
  EXPECT_EQ(dialog->Summary->text(), "0 Bilder, 0 Logdateien, 3 Befunde");
}

// Long names and a log file of random bytes: the columns before Befund keep to their usual
// widths, so that Größe and Befund are seen without scrolling sideways.
TEST_F(CardCheckDialogTest, TheColumnsFit) {
  LayUsedCard();
  WriteFile(Card() / "PHOTO" / (std::string(120, 'x') + ".jpg"), "old");
  std::string records(2 * 128, '\x07');  // call signs and times of control bytes
  WriteFile(Card() / "QSOLOG/QSOPCTDIR.dat", records);
  const auto dialog = Open();
  const QTreeWidget& rows = *dialog->Rows;
  const QHeaderView& header = *rows.header();
  const int width = rows.viewport()->width();
  for (int column = 0; column < 5; ++column) {
    EXPECT_LE(header.sectionViewportPosition(column) + header.sectionSize(column), width) << column;
  }
  EXPECT_LE(header.sectionViewportPosition(5) + 100, width) << "Befund is seen";
  EXPECT_GE(header.sectionSize(5), width / 4);
  EXPECT_EQ(rows.horizontalScrollBar()->maximum(), 0);
}

// Drawn 820 x 520, the window is as large as the screen's free room lets it be, and on it (the
// offscreen platform's screen is 800 x 600, narrower than the window).
TEST_F(CardCheckDialogTest, TheWindowFitsTheScreen) {
  LayUsedCard();
  const auto dialog = Open();
  const QRect available = dialog->screen()->availableGeometry();
  const QRect frame = dialog->frameGeometry();
  EXPECT_TRUE(available.contains(frame))
      << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height() << " in "
      << available.width() << "x" << available.height();
  EXPECT_EQ(frame.width(), std::min(820, available.width()));
  EXPECT_GE(frame.height(), std::min(520, available.height()));
  EXPECT_TRUE(dialog->CloseButton->isVisible());
}

TEST_F(CardCheckDialogTest, AFullCardIsListedAtOnceAndClosingBeforeThePreviewsIsSafe) {
  fs::create_directories(Card() / "PHOTO");
  const QImage picture = testing::PhotoLike(640, 480);
  for (int n = 1; n <= 30; ++n) {
    testing::SaveJpeg(picture, Card() / "PHOTO" / PictureName(n), 60);
  }
  WriteLogSet(Card(), "QQ7ZX", 30, {2015, 1, 2});
  auto dialog = Open();
  EXPECT_EQ(dialog->Summary->text(), "30 Bilder, 3 Logdateien, 0 Befunde");
  EXPECT_EQ(dialog->Rows->topLevelItemCount(), 30);
  EXPECT_FALSE(dialog->MendButton->isEnabled());
  dialog.reset();  // while previews are still being made
  QCoreApplication::processEvents();
}

// A FAT card whose PHOTO holds 10,000 entries: the check runs off the window's thread, the
// window's event loop going on meanwhile (a timer fires), with the entries counted in the
// progress; Esc stops it, and the window shows what was read, marked as incomplete.
TEST_F(CardCheckDialogTest, ACrowdedFatCardIsCheckedWhileTheWindowGoesOnAndEscStopsIt) {
  TempDir where;
  testing::Card fat(where.path(), true);
  if (!fat.skip().empty()) GTEST_SKIP() << fat.skip();
  if (testing::Shell("command -v mcopy") != 0) GTEST_SKIP() << "mcopy missing (Debian: mtools)";
  // fusefat cannot grow a directory past its first cluster: PHOTO is written into the image.
  const fs::path photo = where / "PHOTO";
  fs::create_directory(photo);
  for (int n = 0; n < 10000; ++n) WriteFile(photo / ("IMG_" + std::to_string(n) + ".jpg"), "");
  // A fresh image, as a card untouched by fusefat's writing mount, which mtools reads.
  fat.Unmount();
  const std::string image = (where / "card.img").string();
  fs::remove(image);
  ASSERT_EQ(testing::Shell("mkfs.vfat -s 64 -C '" + image + "' 140000 && mcopy -s -i '" + image +
                           "' '" + photo.string() + "' ::PHOTO"),
            0);
  ASSERT_TRUE(fat.Mount(true));

  int ticks = 0;
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
  timer.start(10);
  CardCheckDialog dialog(CheckedPlace{CheckedPlace::Kind::kCard, fat.root(), Message::Plain("Karte")}, checks_,
                         "QQ7ZX");
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  const QRegularExpression counted("^Prüfe [1-9][0-9.]* von 10\\.000 Einträgen$");
  const QDeadlineTimer deadline(120000);
  while (dialog.Working() && !deadline.hasExpired() &&
         !(dialog.Progress->isVisible() && counted.match(dialog.Progress->What->text()).hasMatch())) {
    QTest::qWait(5);
  }
  ASSERT_TRUE(dialog.Working()) << "the check ended before the test could stop it";
  EXPECT_TRUE(counted.match(dialog.Progress->What->text()).hasMatch())
      << dialog.Progress->What->text().toStdString();
  EXPECT_EQ(dialog.Progress->Bar->accessibleName(), "Fortschritt");
  EXPECT_FALSE(dialog.CloseButton->isEnabled());
  const int ticksWhileChecking = ticks;
  EXPECT_GT(ticksWhileChecking, 0);

  QTest::keyClick(&dialog, Qt::Key_Escape);
  testing::WaitForWork(dialog);
  EXPECT_TRUE(dialog.isVisible()) << "Esc stopped the check, it did not close the window";
  EXPECT_TRUE(dialog.Summary->text().contains(
      QRegularExpression(" – unvollständig: [0-9.]+ von 10\\.000 Einträgen in PHOTO geprüft$")))
      << dialog.Summary->text().toStdString();
  EXPECT_TRUE(dialog.Hint->text().startsWith("Die Prüfung wurde angehalten."));
  EXPECT_FALSE(dialog.MendButton->isEnabled());
  EXPECT_FALSE(dialog.RewriteButton->isEnabled());
  EXPECT_TRUE(dialog.CloseButton->isEnabled());
  EXPECT_FALSE(dialog.Progress->isVisible());
}

// The main window's two checks.
class WindowCheckTest : public ::testing::Test {
 protected:
  void Start() {
    form_ = std::make_unique<TForm1>(messages_, start_.path(), testing::PlainDirectoryCard);
    form_->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
    messages_.boxes.clear();  // the start-up notice
  }

  // Presses Alt and key on the window and records what the check window showed, then closes it.
  std::string CheckWindowAfter(Qt::Key key) {
    std::string seen = "no check window";
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      auto* dialog = qobject_cast<CardCheckDialog*>(QApplication::activeModalWidget());
      if (!dialog || dialog->Working()) return;
      seen = dialog->windowTitle().toStdString() + ": " + dialog->Summary->text().toStdString() +
             (dialog->MendButton->isEnabled() ? ", mend offered" : ", no mend") +
             (dialog->Hint->isVisible() ? "\n" + dialog->Hint->text().toStdString() : "");
      dialog->reject();
    });
    poll.start(10);
    PressAlt(key);
    WaitFor([&] { return seen != "no check window" || !messages_.boxes.empty(); });
    return seen;
  }

  TempDir start_, card_;
  RecordedMessages messages_;
  std::unique_ptr<TForm1> form_;
};

TEST_F(WindowCheckTest, AltPChecksTheChosenCardEvenWhenWritingToItIsOff) {
  fs::create_directories(card_ / "PHOTO");
  WriteFile(card_ / "PHOTO/old.jpg", "old");
  WriteFile(start_ / "PICTRABilder.ini",
            "[Call]\r\nCALL=QQ7ZX\r\n[Optionen]\r\nKarte=" + card_.path().string() + "\r\n");
  Start();
  form_->cardBox->setChecked(false);
  EXPECT_EQ(CheckWindowAfter(Qt::Key_P),
            "Karte prüfen: 1 Bild, 0 Logdateien, 4 Befunde, mend offered\n"
            "Einträge ohne Bild und Logdateien, die nicht zusammenpassen, behebt nur ein neuer "
            "Bildersatz: Bilder markieren, „Auf SD-Karte schreiben:“ ankreuzen und die rechte "
            "Maustaste über der Liste loslassen.");
  EXPECT_TRUE(messages_.boxes.empty());
}

// Alt+H in the main window: the chosen card's pictures into the start directory, and a box.
TEST_F(WindowCheckTest, AltHFetchesTheChosenCardsPictures) {
  testing::LayCard(card_.path(), testing::RadioWrittenCard());
  for (int n = 1; n <= 4; ++n) {
    testing::SaveJpeg(testing::PhotoLike(160, 120), card_ / "PHOTO" / PictureName(n), 80);
  }
  WriteFile(start_ / "PICTRABilder.ini",
            "[Call]\r\nCALL=QQ7ZX\r\n[Optionen]\r\nKarte=" + card_.path().string() + "\r\n");
  Start();
  PressAlt(Qt::Key_H);
  WaitFor([&] { return !messages_.boxes.empty() && !form_->Working(); });
  ASSERT_EQ(messages_.boxes.size(), 1u);
  EXPECT_TRUE(messages_.boxes[0].starts_with("Information: 4 Bilder der Karte " +
                                             card_.path().string() + " wurden nach "))
      << messages_.boxes[0];
  int fetches = 0;
  for (const auto& entry : fs::directory_iterator(start_.path())) {
    if (entry.path().filename().string().starts_with("Karte-Bilder-")) {
      ++fetches;
      EXPECT_EQ(Tree(entry.path()).size(), 5u);
    }
  }
  EXPECT_EQ(fetches, 1);
}

TEST_F(WindowCheckTest, AltPWithoutACardSaysSo) {
  Start();
  if (form_->cardList->count() > 1) GTEST_SKIP() << "this machine offers a removable volume";
  EXPECT_EQ(CheckWindowAfter(Qt::Key_P), "no check window");
  EXPECT_EQ(messages_.boxes,
            std::vector<std::string>{"Fehler: Keine Karte gewählt. Bitte in der Liste neben „Auf "
                                     "SD-Karte schreiben:“ eine Karte wählen."});
}

// After a run that failed part-way, PHOTO holds pictures the window's set still counts on: the
// check of the start directory shows them, and its mend is withheld so that none of them leaves.
TEST_F(WindowCheckTest, TheStartDirectorysMendIsWithheldWhileTheWindowMakesASet) {
  // Pictures the window's decode shows: the run takes them.
  for (const char* name : {"a.jpg", "b.jpg"}) WriteFile(start_ / name, testing::ShownJpeg(name));
  // A directory where the settings file is staged: saving it fails after the pictures moved.
  WriteFile(start_ / "PICTRABilder.ini", "[Call]\r\nCALL=QQ7ZX\r\n");
  fs::create_directories(start_ / ".PICTRABilder.ini.pictra-tmp");
  Start();
  form_->pictureList->selectAll();
  QTest::mouseClick(form_->pictureList->viewport(), Qt::RightButton, {}, QPoint(5, 5));
  testing::WaitForWork(*form_);
  ASSERT_EQ(form_->PictureCount(), 2);
  messages_.boxes.clear();

  const std::string seen = CheckWindowAfter(Qt::Key_B);

  EXPECT_TRUE(
      seen.starts_with("Bildverzeichnis prüfen: 2 Bilder, 0 Logdateien, 4 Befunde, no mend\n"
                       "Dieses Fenster legt hier gerade einen Bildersatz an"))
      << seen;
  EXPECT_TRUE(fs::exists(start_ / "PHOTO" / PictureName(1)));
  EXPECT_TRUE(fs::exists(start_ / "PHOTO" / PictureName(2)));
}

}  // namespace
}  // namespace pictra
