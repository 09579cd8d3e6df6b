// The language PICTRA speaks: German for a German system, English for any other, in the window,
// its boxes, Qt's own texts and every message; and the names a screen reader reads, in both.

#include "app/Language.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTranslator>
#include <QTreeWidget>
#include <memory>
#include <set>
#include <string>

#include "app/CardCheckDialog.h"
#include "app/FormReporter.h"
#include "app/TFileListBox.h"
#include "app/Unit1.h"
#include "card/PictureTable.h"
#include "logset/LogSetWriter.h"
#include "session/CheckSession.h"
#include "session/RunSession.h"
#include "shrink/DecodeCheck.h"
#include "tests/PlainCards.h"
#include "tests/RecordedMessages.h"
#include "tests/TempDir.h"
#include "tests/WaitForWork.h"
#include "text/MessageTable.h"
#include "text/Messages.h"
#include "text/Translation.h"

namespace pictra {
namespace {

namespace fs = std::filesystem;
using testing::RecordedMessages;
using testing::TempDir;
using testing::WriteFile;

TEST(LanguageTest, TheFirstPreferredLanguageSpokenDecidesElseEnglish) {
  // The list is read in order and the first entry that is German or English decides; others, such
  // as French, are passed over. The language part must match as a whole, with "-" or "_" after it,
  // so "dek" is not German. A list with neither language, or an empty one, gives English.
  const struct {
    QStringList uiLanguages;
    Language expected;
  } kCases[] = {
      {{"de-DE", "en-US"}, Language::kGerman},
      {{"de"}, Language::kGerman},
      {{"de-AT"}, Language::kGerman},
      {{"de_CH"}, Language::kGerman},
      {{"en-US", "de-DE"}, Language::kEnglish},
      {{"fr-FR"}, Language::kEnglish},
      {{"fr-FR", "de-DE"}, Language::kGerman},
      {{"fr-FR", "en-GB", "de"}, Language::kEnglish},
      {{"C"}, Language::kEnglish},
      {{"dek", "denmark"}, Language::kEnglish},
      {{}, Language::kEnglish},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(LanguageOf(c.uiLanguages), c.expected) << c.uiLanguages.join(",").toStdString();
  }
}

// The placeholders of a text: "%1", "%2" … and "%n".
std::set<QString> Placeholders(const QString& text) {
  std::set<QString> found;
  // The bound on at + 1 leaves out a percent sign at the very end, which has nothing after it. The
  // result is a set, so a translation may change the order of the placeholders or repeat one.
  for (qsizetype at = text.indexOf('%'); at >= 0 && at + 1 < text.size();
       at = text.indexOf('%', at + 1)) {
    found.insert(text.mid(at, 2));
  }
  return found;
}

TEST(LanguageTest, EveryMessageHasAnEnglishTextWithTheSamePlaceholders) {
  // The translator is loaded but not installed, so the language of the application stays as it is
  // for the other tests.
  QTranslator english;
  ASSERT_TRUE(english.load(QStringLiteral(":/translations/pictra_en.qm")));
  for (const MessageEntry& entry : AllMessages()) {
    SCOPED_TRACE(entry.text);
    const std::set<QString> german = Placeholders(QString::fromUtf8(entry.text));
    // A message without a form for one is not counted and has a single English text.
    if (entry.one == nullptr) {
      const QString text = english.translate(kMessageContext, entry.text);
      // An empty result means that the translation file has no entry for this German text, for
      // instance after its wording was changed in the table alone.
      ASSERT_FALSE(text.isEmpty());
      EXPECT_EQ(Placeholders(text), german) << text.toStdString();
      continue;
    }
    // The English forms for one and for more: each takes only the German arguments, and the form
    // for more takes them all, as the German form for any count but one does.
    const QString one = english.translate(kMessageContext, entry.text, nullptr, 1);
    // The counts 1 and 2 serve to pick the two English plural forms.
    const QString more = english.translate(kMessageContext, entry.text, nullptr, 2);
    ASSERT_FALSE(one.isEmpty());
    ASSERT_FALSE(more.isEmpty());
    EXPECT_NE(one, more);
    EXPECT_EQ(Placeholders(more), german) << more.toStdString();
    // The form for one may drop a placeholder but not bring in a new one. If the German text has
    // %1 and %n, a form with %1 alone passes, while one with %2 fails.
    for (const QString& placeholder : Placeholders(one)) EXPECT_EQ(german.count(placeholder), 1u);
  }
}

// The language is installed on the one application object that all tests of the program share.
// TearDown therefore puts German back, and GoogleTest runs it even when the assertion in SetUp
// fails.
class EnglishTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(InstallLanguage(*qApp, Language::kEnglish)); }
  void TearDown() override { InstallLanguage(*qApp, Language::kGerman); }
};

TEST_F(EnglishTest, MessagesSpeakEnglishWithTheirCounts) {
  // Each part is counted for itself, and zero takes the form for more: "0 findings".
  EXPECT_EQ(Render(Say(MessageId::kCheckSummary,
                       {SayCounted(MessageId::kPictures, 1), SayCounted(MessageId::kLogFiles, 3),
                        SayCounted(MessageId::kFindings, 0)})),
            "1 picture, 3 log files, 0 findings");
  // The count of 1 chooses the form of the whole sentence, "It is backed up", independently of the
  // 4 new pictures, which carry their own count.
  EXPECT_EQ(Render(SayCounted(MessageId::kReplaceCardContent, 1,
                              {"E:", Joined({SayCounted(MessageId::kLogFiles, 1)}),
                               SayCounted(MessageId::kNewPictures, 4)})),
            "The card E: holds 1 log file. It is backed up to Karte-Sicherung-… in the picture "
            "folder and replaced by 4 new pictures. Go on?");
  // A message given as an argument is translated too, so no German is left inside an English
  // sentence.
  EXPECT_EQ(Render(Say(MessageId::kPictureRefused, {"leer.jpg", Say(MessageId::kPictureEmpty)})),
            "Picture leer.jpg is not accepted: the file is empty");
  // A plain message is passed through as it is, here for words that come from the operating
  // system.
  EXPECT_EQ(Render(FileError(MessageId::kCannotWriteCard, "/media/card",
                             Message::Plain("Input/output error"))),
            "The card /media/card cannot be written: Input/output error");
  EXPECT_EQ(Render(Translated("Rufzeichen")), "call sign");
}

// Bilder.csv as an English spreadsheet takes it: commas between the cells, dates year first.
TEST_F(EnglishTest, ThePictureTableIsWrittenAsEnglishWritesIt) {
  LogRecordFound record;
  record.callSign = "DL1ABC/P";
  record.addressee = "ALL";
  record.radioId = "T7HWQ";
  record.time = RecordTime{2026, 12, 24, 18, 5};
  // The table starts with the UTF-8 byte order mark and ends its lines with CR LF. The call sign
  // keeps its slash in its own cell although the file name has a dash in that place. The row
  // refers to the record by address, so the record has to outlive the call.
  EXPECT_EQ(PictureTable({{1, "2026-12-24_1805_DL1ABC-P.jpg", "MT7HWQ000001.jpg", 900, &record}}),
            "\xEF\xBB\xBF"
            "No. on the card,File,Call sign,Addressee,Radio ID,Date,Time,Name on the card,Bytes\r\n"
            "1,2026-12-24_1805_DL1ABC-P.jpg,DL1ABC/P,ALL,T7HWQ,2026-12-24,18:05,"
            "MT7HWQ000001.jpg,900\r\n");
}

TEST_F(EnglishTest, TheWindowItsBoxesAndQtsOwnTextsSpeakEnglish) {
  TempDir dir;
  WriteFile(dir / "a.jpg", "a");
  RecordedMessages messages;
  TForm1 form(messages, dir.path(), testing::PlainDirectoryCard);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  // This has to be an assertion: front() on an empty list would be undefined behaviour.
  ASSERT_FALSE(messages.boxes.empty());
  EXPECT_EQ(messages.boxes.front().rfind("Information: PICTRA is freeware", 0), 0u)
      << messages.boxes.front();
  // The one picture counted is a.jpg, which was written before the window was made.
  EXPECT_EQ(form.statusLine->text(), "1 picture, 0 marked");
  EXPECT_EQ(form.cardBox->text(), "Write to SD card:");
  EXPECT_EQ(form.shrinkBox->text(), "Shrink pictures that are too large");
  // The ampersand marks the letter used as keyboard shortcut and belongs to the button's text, so
  // it is compared as well.
  EXPECT_EQ(form.checkDirectoryButton->text(), "Check picture &folder");
  EXPECT_EQ(form.checkCardButton->text(), "&Check");
  EXPECT_TRUE(form.helpText->toPlainText().startsWith("Before the program starts, copy the pictures in question"));

  // The button texts are Qt's own and need Qt's translation, not the program's. The box is made
  // after SetUp has installed the language.
  QMessageBox box(QMessageBox::Question, "", "", QMessageBox::Yes | QMessageBox::No);
  EXPECT_EQ(box.button(QMessageBox::Yes)->text(), "&Yes");
  EXPECT_EQ(box.button(QMessageBox::No)->text(), "&No");
}

// No fixture sets the language here. The test relies on German being in place, which the fixtures
// of this file restore after each of their tests.
TEST(GermanTest, QtsOwnButtonsSpeakGerman) {
  QMessageBox box(QMessageBox::Question, "", "", QMessageBox::Yes | QMessageBox::No);
  EXPECT_EQ(box.button(QMessageBox::Yes)->text(), "&Ja");
  EXPECT_EQ(box.button(QMessageBox::No)->text(), "&Nein");
}

// What a screen reader reads of a widget.
QString AccessibleName(QObject* object) {
  // The interface belongs to Qt and is not deleted here. An object without one gives an empty
  // name, which the checks below count as missing.
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(object);
  return accessible ? accessible->text(QAccessible::Name) : QString();
}

// The controls of window that a user reaches, each with the name a screen reader reads.
void ExpectEveryControlNamed(QWidget& window) {
  for (QWidget* widget : window.findChildren<QWidget*>()) {
    // A widget counts as visible only when its window is shown as well. The window therefore has
    // to be shown before the call; otherwise every widget would be skipped and nothing checked.
    if (!widget->isVisible() || widget->focusPolicy() == Qt::NoFocus) continue;
    EXPECT_FALSE(AccessibleName(widget).trimmed().isEmpty())
        << widget->metaObject()->className() << " " << widget->objectName().toStdString();
  }
}

// The parameter is the language, so each test runs once in German and once in English. As in
// EnglishTest, German is put back afterwards.
class AccessibilityTest : public ::testing::TestWithParam<Language> {
 protected:
  void SetUp() override { ASSERT_TRUE(InstallLanguage(*qApp, GetParam())); }
  void TearDown() override { InstallLanguage(*qApp, Language::kGerman); }
};

TEST_P(AccessibilityTest, EveryControlOfTheWindowHasANameAndTheListReadsItsMarks) {
  TempDir dir;
  WriteFile(dir / "a.jpg", "a");
  WriteFile(dir / "b.jpg", "b");
  RecordedMessages messages;
  TForm1 form(messages, dir.path(), testing::PlainDirectoryCard);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  ExpectEveryControlNamed(form);
  EXPECT_EQ(AccessibleName(form.callSignEdit),
            GetParam() == Language::kGerman ? "Rufzeichen" : "Call sign");

  // Selecting a row is what marks a picture. Only the second row is selected, so the first serves
  // as the counterexample.
  form.pictureList->selectionModel()->select(form.pictureList->model()->index(1, 0),
                                             QItemSelectionModel::Select);
  const QAbstractItemModel& entries = *form.pictureList->model();
  const QString marked = GetParam() == Language::kGerman ? "b.jpg, markiert" : "b.jpg, marked";
  // An unmarked entry is read with its bare name; the word for the mark is added after a comma for
  // the other one, in the language of the window.
  EXPECT_EQ(entries.index(0, 0).data(Qt::AccessibleTextRole).toString(), "a.jpg");
  EXPECT_EQ(entries.index(1, 0).data(Qt::AccessibleTextRole).toString(), marked);
}

TEST_P(AccessibilityTest, EveryControlOfTheCheckWindowHasAName) {
  TempDir start, card;
  // The card gets a log set, so the check has something to work on.
  WriteLogSet(card.path(), "QQ7ZX", 1, {2015, 1, 2});
  RecordedMessages messages;
  FormReporter reporter(messages);
  auto now = [] { return std::tm{}; };
  // Each object is built from ones declared above it, and destruction goes the other way round, so
  // the dialog is gone before the sessions and the reporter. This order has to be kept.
  RunSession runs(start.path(), reporter, nullptr, now, DecodeDamage, testing::PlainDirectoryCard);
  CardCheckSession checks(runs, reporter, DecodeDamage, now);
  CardCheckDialog dialog(
      CheckedPlace{CheckedPlace::Kind::kCard, card.path(), Message::Plain("Karte")}, checks,
      "QQ7ZX");
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  testing::WaitForWork(dialog);  // the check runs on the worker
  ExpectEveryControlNamed(dialog);
  // The two lists are asked for by name because the loop over all controls passes over a widget
  // that is hidden or takes no focus.
  EXPECT_FALSE(AccessibleName(dialog.Rows).isEmpty());
  EXPECT_FALSE(AccessibleName(dialog.Findings).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, AccessibilityTest,
                         ::testing::Values(Language::kGerman, Language::kEnglish),
                         [](const auto& info) {
                           // Everything that is not German is named English here. A third language
                           // in the list would give two tests the same name, which GoogleTest does
                           // not accept.
                           return info.param == Language::kGerman ? "German" : "English";
                         });

}  // namespace
}  // namespace pictra
