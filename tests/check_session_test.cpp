// Checking and mending a card or the start directory without a window: which place may be
// checked, what a check shows, when the mend is withheld, what the mend says; and that the check
// after a card write is this same check.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Progress.h"
#include "logset/LogSetWriter.h"
#include "logset/PictureName.h"
#include "session/CheckSession.h"
#include "session/RunSession.h"
#include "tests/Expect.h"
#include "tests/PlainCards.h"
#include "tests/RecordingReporter.h"
#include "tests/TempDir.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace pictra {
namespace {

namespace fs = std::filesystem;
using testing::ErrorOf;
using testing::Files;
using testing::RecordingReporter;
using testing::StartsWith;
using testing::TempDir;
using testing::TinyJpeg;
using testing::Tree;
using testing::WriteFile;

// The sessions get this clock in place of the real one, so the tests can spell out names and dates
// made from it: 10:30:00 on 2 January 2015 gives the folder suffix 20150102-103000 and the record
// date 2015/01/02. A change here changes those expected strings too.
std::tm PinnedNow() {
  return testing::CalendarTime(2015, 1, 2, 10, 30);
}

// A decode that finds pictures whose bytes say they were cut short.
std::optional<Message> CutShort(std::string_view jpeg) {
  // The marker is searched for in the raw bytes, so a test makes a damaged picture just by passing
  // a text such as "b cut short" to TinyJpeg. An empty result means the decode has no complaint.
  if (jpeg.find("cut short") == std::string_view::npos) return std::nullopt;
  return Say(MessageId::kJpegDamaged);
}

// Compared word for word with the hints. It is expected where the rewrite is not offered and
// findings remain that moving old files cannot cure, such as missing log files with no picture of
// a set beside them.
const char* const kNeedsNewSet =
    "Einträge ohne Bild und Logdateien, die nicht zusammenpassen, behebt nur ein neuer "
    "Bildersatz: Bilder markieren, „Auf SD-Karte schreiben:“ ankreuzen und die rechte Maustaste "
    "über der Liste loslassen.";
// This is the wording for a set in which no picture has a readable record, so both get new ones.
// Where some records can be kept, the hint reads differently; the rewrite test further down spells
// that form out.
const char* const kRewriteTwo =
    "Die Logdateien passen nicht zu den Bildern MT7HWQ000001.jpg bis MT7HWQ000002.jpg in PHOTO. "
    "„Logdateien neu schreiben“ schreibt sie für diese 2 Bilder neu, wie ein Lauf sie schreibt: "
    "mit dem Rufzeichen oben links und dem heutigen Datum.";
// The same text is expected in two places: as a hint in the outcome of a check, and behind "box: "
// when the mend is called all the same.
const char* const kWithheld =
    "Dieses Fenster legt hier gerade einen Bildersatz an; bis es sich schließt, wird aus PHOTO "
    "nichts entfernt.";

class CheckSessionTest : public ::testing::Test {
 protected:
  // Backups and fetched pictures land in start_, while card_ is what gets checked. Keeping them
  // apart lets a test show both that the card is unchanged and that no backup folder was begun.
  TempDir start_, card_;
  testing::ActingReporter reporter_;
  testing::PlainCards cards_;  // plain directories stand for cards
  // Members are built in the order they are declared, so the directories, the reporter and the
  // card rule must stand above runs_, and runs_ above checks_, which takes it as an argument. Both
  // sessions report to the one reporter_, so its events show a single sequence.
  RunSession runs_{start_.path(), reporter_, nullptr, PinnedNow, CutShort, cards_.Rule()};
  CardCheckSession checks_{runs_, reporter_, CutShort, PinnedNow};
};

// CardToCheck either returns a place or reports the refusal itself and returns nothing. Each
// refusal must raise exactly one box, and an accepted card must raise none.
TEST_F(CheckSessionTest, WhichCardMayBeChecked) {
  struct Case {
    const char* title;
    std::optional<fs::path> chosen;
    std::string box;  // the beginning of the box; empty when the card may be checked
  };
  // A real directory below start_, so that the refusal can only come from where it lies and not
  // from its being absent.
  fs::create_directories(start_ / "inner");
  fs::create_directory(card_ / "pulled");
  cards_.Pull(card_ / "pulled");  // its mount folder stays, empty
  for (const Case& c : std::vector<Case>{
           {"no card chosen", std::nullopt,
            "Keine Karte gewählt. Bitte in der Liste neben „Auf SD-Karte schreiben:“ eine Karte "
            "wählen."},
           {"the start directory itself", start_.path(),
            "Die Karte " + start_.path().string() + " ist das Bildverzeichnis selbst."},
           {"a card inside the start directory", start_ / "inner",
            "Die Karte " + (start_ / "inner").string() +
                " kann nicht beschrieben werden: ihr Verzeichnis " +
                (start_ / "inner" / "PHOTO").string() + " liegt in " + start_.path().string()},
           {"a card not in its reader", card_ / "gone",
            "Die Karte " + (card_ / "gone").string() + " ist nicht erreichbar."},
           {"the folder a pulled card leaves", card_ / "pulled",
            "Die Karte " + (card_ / "pulled").string() + " ist nicht erreichbar: " +
                (card_ / "pulled").string() + " ist nur ein Ordner, kein eingehängtes Laufwerk."},
           {"a card apart", card_.path(), ""},
       }) {
    SCOPED_TRACE(c.title);
    // The reporter is shared by all rows; without this, the box of one row would be counted in the
    // next.
    reporter_.events.clear();
    const std::optional<CheckedPlace> place = checks_.CardToCheck(c.chosen);
    if (c.box.empty()) {
      EXPECT_TRUE(reporter_.events.empty());
      ASSERT_TRUE(place);
      EXPECT_EQ(place->kind, CheckedPlace::Kind::kCard);
      EXPECT_EQ(place->root, *c.chosen);
      EXPECT_EQ(Render(place->label), "Karte " + c.chosen->string());
    } else {
      EXPECT_FALSE(place);
      ASSERT_EQ(reporter_.Of("box: ").size(), 1u);
      // Only the beginning is compared, so a row can leave out the rest of a longer message. The
      // full box is printed when the comparison fails.
      EXPECT_TRUE(StartsWith(reporter_.Of("box: ")[0], c.box)) << reporter_.Of("box: ")[0];
    }
  }
  // The start directory comes back as a plain value, not an optional: there is no choice of card
  // that could be refused.
  const CheckedPlace here = checks_.StartDirectoryToCheck();
  EXPECT_EQ(here.kind, CheckedPlace::Kind::kStartDirectory);
  EXPECT_EQ(here.root, start_.path());
  EXPECT_EQ(Render(here.label), "Bildverzeichnis " + start_.path().string());
}

// What the window shows of a check: the summary, every finding, the line for none, the hints.
TEST_F(CheckSessionTest, ACheckShowsTheSummaryTheFindingsAndWhetherTheMendIsOffered) {
  struct Case {
    const char* title;
    std::function<void(const fs::path&)> lay;
    std::string summary;
    std::vector<std::string> findings;
    std::string noFinding;
    std::vector<std::string> hints;
    bool mendOffered;
    bool rewriteOffered;
    // Runs parallel to findings, one inner list for each. The list is empty where the finding's
    // own text names the file, and filled where one finding stands for several pictures, as in the
    // last row.
    std::vector<std::vector<std::string>> details;  // of each finding
  };
  for (const Case& c : std::vector<Case>{
           {"no set",
            [](const fs::path&) {},
            "0 Bilder, 0 Logdateien, 0 Befunde",
            {},
            "Hier steht kein Bildersatz: weder PHOTO noch QSOLOG.",
            {},
            false,
            false,
            {}},
           {"a set as PICTRA writes it",
            [](const fs::path& root) {
              // The picture files and the log set must agree in number: names 1 and 2 are written,
              // and WriteLogSet is told 2. Raising one without the other would turn this row into
              // one with findings.
              fs::create_directories(root / "PHOTO");
              for (int n = 1; n <= 2; ++n) {
                WriteFile(root / "PHOTO" / PictureName(n), TinyJpeg(PictureName(n)));
              }
              WriteLogSet(root, "QQ7ZX", 2, {2015, 1, 2});
            },
            "2 Bilder, 3 Logdateien, 0 Befunde",
            {},
            "Keine Befunde: das Funkgerät kann diesen Bildersatz lesen.",
            {},
            false,
            false,
            {}},
           {"a picture the decode finds cut short, and an old file",
            [](const fs::path& root) {
              // The log set covers one picture, so picture 1 belongs to the set but has damaged
              // bytes, while old.jpg is named by no record. Hence 2 pictures and 2 findings. The
              // mend is offered for old.jpg alone; the damaged picture accounts for the hint about
              // a new set.
              fs::create_directories(root / "PHOTO");
              WriteFile(root / "PHOTO" / PictureName(1), TinyJpeg("cut short"));
              WriteFile(root / "PHOTO" / "old.jpg", TinyJpeg("old"));
              WriteLogSet(root, "QQ7ZX", 1, {2015, 1, 2});
            },
            "2 Bilder, 3 Logdateien, 2 Befunde",
            {"PHOTO/MT7HWQ000001.jpg: die Bilddaten sind beschädigt. Das Funkgerät zeigt dann nur "
             "eine Fehlermeldung.",
             "PHOTO/old.jpg ist eine Altdatei: kein Eintrag in QSOLOG/QSOPCTDIR.dat nennt sie. Das "
             "Funkgerät versucht sie zu lesen und zeigt nur eine Fehlermeldung."},
            "",
            {kNeedsNewSet},
            true,
            false,
            {{}, {}}},
           {"an old file and no log files",
            [](const fs::path& root) {
              // Three missing log files and one old file make the 4 findings. The rewrite is not
              // offered, since no file in PHOTO bears the name of a set's picture and new log
              // files would have nothing to describe.
              fs::create_directories(root / "PHOTO");
              WriteFile(root / "PHOTO" / "old.jpg", TinyJpeg("old"));
            },
            "1 Bild, 0 Logdateien, 4 Befunde",
            {"QSOLOG/QSOMNG.dat fehlt. Das Funkgerät findet den Bildersatz dann nicht.",
             "QSOLOG/QSOPCTFAT.dat fehlt. Das Funkgerät findet den Bildersatz dann nicht.",
             "QSOLOG/QSOPCTDIR.dat fehlt. Das Funkgerät findet den Bildersatz dann nicht.",
             "PHOTO/old.jpg ist eine Altdatei: kein Eintrag in QSOLOG/QSOPCTDIR.dat nennt sie. Das "
             "Funkgerät versucht sie zu lesen und zeigt nur eine Fehlermeldung."},
            "",
            {kNeedsNewSet},
            true,
            false,
            {{}, {}, {}, {}}},
           // The trace of a run cut off before its log files: new ones mend it, and no picture
           // of it is offered to the mend.
           {"a set of two and no log files",
            [](const fs::path& root) {
              // Again 4 findings, but the fourth covers both pictures together. Without log files
              // nothing tells whether they belong to the set, so they count neither as old files
              // nor as something to move: the mend is off and the rewrite is on, the reverse of
              // the row above.
              fs::create_directories(root / "PHOTO");
              for (int n = 1; n <= 2; ++n) {
                WriteFile(root / "PHOTO" / PictureName(n), TinyJpeg(PictureName(n)));
              }
            },
            "2 Bilder, 0 Logdateien, 4 Befunde",
            {"QSOLOG/QSOMNG.dat fehlt. Das Funkgerät findet den Bildersatz dann nicht.",
             "QSOLOG/QSOPCTFAT.dat fehlt. Das Funkgerät findet den Bildersatz dann nicht.",
             "QSOLOG/QSOPCTDIR.dat fehlt. Das Funkgerät findet den Bildersatz dann nicht.",
             "2 Bilder in PHOTO tragen die Namen eines Bildersatzes, doch die Logdateien in QSOLOG "
             "fehlen, sind beschädigt oder nicht lesbar: welche Bilder sie nennen, ist nicht "
             "sicher. Das Funkgerät zeigt diese Bilder dann nicht oder falsch. PICTRA entfernt sie "
             "daher nicht. „Logdateien neu schreiben“ schreibt neue Logdateien für diese Bilder."},
            "",
            {kRewriteTwo},
            false,
            true,
            {{}, {}, {}, {"PHOTO/MT7HWQ000001.jpg", "PHOTO/MT7HWQ000002.jpg"}}},
       }) {
    SCOPED_TRACE(c.title);
    // A fresh directory for each row, removed at the end of the pass, so that no files of one
    // layout show up in the check of the next.
    TempDir card;
    c.lay(card.path());
    const std::optional<CheckedPlace> place = checks_.CardToCheck(card.path());
    ASSERT_TRUE(place);
    // Tree gives a map from relative name to contents, with directories listed under a trailing
    // slash and empty contents. Comparing two of them therefore catches added, removed and altered
    // files alike.
    const Files before = Tree(card.path());
    const CheckOutcome outcome = checks_.Check(*place);
    EXPECT_TRUE(outcome.check);
    EXPECT_EQ(Render(outcome.summary), c.summary);
    EXPECT_EQ(testing::Texts(outcome.findings), c.findings);
    EXPECT_EQ(testing::TextOf(outcome.noFinding), c.noFinding);
    EXPECT_EQ(testing::Texts(outcome.hints), c.hints);
    EXPECT_EQ(outcome.mendOffered, c.mendOffered);
    EXPECT_EQ(outcome.rewriteOffered, c.rewriteOffered);
    EXPECT_EQ(testing::Texts(outcome.details), c.details);
    EXPECT_EQ(Tree(card.path()), before) << "a check changes nothing";
  }
  // Checked once after all rows: the findings travel in the returned outcome, and neither
  // CardToCheck nor Check put up a box or a question for any of these layouts.
  EXPECT_TRUE(reporter_.events.empty());
}

// One card goes through four stages in order: the question declined, the question accepted,
// nothing left to move, and the card gone. Each stage starts from what the one before it left, so
// they cannot be reordered.
TEST_F(CheckSessionTest, TheMendSaysWhatItMovedAndChecksAgain) {
  fs::create_directories(card_ / "PHOTO");
  WriteFile(card_ / "PHOTO" / "old.jpg", TinyJpeg("old"));
  const std::optional<CheckedPlace> place = checks_.CardToCheck(card_.path());
  ASSERT_TRUE(place);

  // The question names what the mend moves; "Nein", the default, changes nothing.
  const std::string question =
      "ask: 1 Eintrag in " + card_.path().string() +
      " lässt das Funkgerät scheitern und gehört sicher nicht zum Bildersatz:\n  PHOTO/old.jpg\n"
      "Er wird nach Karte-Sicherung-… im Bildverzeichnis gesichert, mit dem Original verglichen "
      "und erst dann entfernt. Sichern und entfernen?";
  const Files before = Tree(card_.path());
  // No answers are queued here, so the question is declined. Mend still returns the outcome of a
  // check, which is why the offer is seen to stand.
  EXPECT_TRUE(checks_.Mend(*place).mendOffered);
  EXPECT_EQ(reporter_.events, std::vector<std::string>{question});
  EXPECT_EQ(Tree(card_.path()), before);
  EXPECT_FALSE(fs::exists(start_ / "Karte-Sicherung-20150102-103000"));

  reporter_.events.clear();
  // One queued yes for the one question. The expected events begin with the same question as
  // before, as the refusal left the card as it was.
  reporter_.answers = {true};
  const CheckOutcome mended = checks_.Mend(*place);
  const fs::path backup = start_ / "Karte-Sicherung-20150102-103000";
  EXPECT_EQ(reporter_.events,
            (std::vector<std::string>{question, "info: 1 Eintrag wurde nach " + backup.string() +
                                                    " gesichert und aus " + card_.path().string() +
                                                    " entfernt:\n  PHOTO/old.jpg"}));
  // The backup repeats the path below the card, PHOTO included, so it shows where a file came
  // from. On the card only the entry goes; the emptied PHOTO stays.
  EXPECT_EQ(Tree(backup), (Files{{"PHOTO/", ""}, {"PHOTO/old.jpg", TinyJpeg("old")}}));
  EXPECT_EQ(Tree(card_.path()), (Files{{"PHOTO/", ""}}));
  // The 3 findings left are the three missing log files. With old.jpg there would be 4 and a
  // picture count of 1, so this summary can only come from a check made after the move.
  EXPECT_EQ(Render(mended.summary), "0 Bilder, 0 Logdateien, 3 Befunde") << "checked again";
  EXPECT_FALSE(mended.mendOffered);
  EXPECT_EQ(testing::Texts(mended.hints), std::vector<std::string>{kNeedsNewSet});

  reporter_.events.clear();
  // With nothing to move, Mend asks no question and just says so; a question would show up as a
  // further event in the comparison.
  checks_.Mend(*place);
  EXPECT_EQ(reporter_.events,
            std::vector<std::string>{"info: Es gibt nichts zu sichern und zu entfernen."});

  // The card taken out of its reader while its check is shown.
  fs::remove_all(card_ / "PHOTO");
  // fs::remove deletes a directory only when it is empty, so PHOTO has to go first.
  fs::remove(card_.path());
  const std::string gone = "Die Karte " + card_.path().string() + " ist nicht mehr erreichbar.";
  // place was obtained while the card was still there, so Check has to find out anew whether it
  // can be reached. It then gives the message as the summary and leaves outcome.check empty. Mend,
  // called below on the same place, puts the same text in a box.
  const CheckOutcome check = checks_.Check(*place);
  EXPECT_FALSE(check.check);
  EXPECT_EQ(Render(check.summary), gone);
  EXPECT_TRUE(check.findings.empty());
  EXPECT_FALSE(check.mendOffered);
  reporter_.events.clear();
  checks_.Mend(*place);
  EXPECT_EQ(reporter_.events, std::vector<std::string>{"box: " + gone});
}

// After a run that failed part-way, PHOTO holds pictures the session's set counts on: the start
// directory's mend is withheld so that none of them leaves. Another process, which makes no set
// there, may mend it.
TEST_F(CheckSessionTest, TheStartDirectorysMendIsWithheldWhileThisProcessMakesASet) {
  for (const char* name : {"a.jpg", "b.jpg"}) WriteFile(start_ / name, TinyJpeg(name));
  // A file where the directory belongs, come while the pictures move: the run fails part-way.
  reporter_.atLine = PictureName(2);
  // QSOLOG is not there when the run begins; the callback creates it as a plain file during the
  // run. That is what leaves pictures in PHOTO with no log files beside them.
  reporter_.onLine = [&] { WriteFile(start_ / "QSOLOG", "a file where the directory belongs"); };
  const CheckedPlace here = checks_.StartDirectoryToCheck();
  // Taken before the run as the counterpart to the checks after it: the same place has no hint, so
  // withholding depends on the set the session has made, not on the place being the start
  // directory.
  EXPECT_TRUE(checks_.Check(here).hints.empty()) << "no set made yet, nothing to mend";
  // Only the fact that the run fails is pinned here, not the wording of the error.
  EXPECT_NE(ErrorOf([&] { runs_.Run({{"a.jpg", "b.jpg"}, {true, true}, "QQ7ZX"}); }), "no error");
  // Both pictures had been placed when the run failed, and the session still counts them. The rest
  // of the test rests on this, hence ASSERT.
  ASSERT_EQ(runs_.PictureCount(), 2);
  reporter_.events.clear();
  const Files before = Tree(start_.path());

  EXPECT_TRUE(checks_.MendWithheld(here));
  const CheckOutcome withheld = checks_.Check(here);
  EXPECT_EQ(Render(withheld.summary), "2 Bilder, 0 Logdateien, 2 Befunde");
  // Its remedy is the run that goes on, not the rewrite nor a new set with the card box.
  EXPECT_EQ(
      Render(withheld.hints),
      (std::vector<std::string>{
          kWithheld,
          "Die Bilder dieses Satzes stehen in PHOTO. Was an der Stelle von PHOTO, QSOLOG oder "
          "den Logdateien steht, bitte von Hand umbenennen oder verschieben; danach setzt die "
          "rechte Maustaste über der Liste den Lauf fort und schreibt die Logdateien."}));
  EXPECT_FALSE(withheld.mendOffered);
  // Calling Mend in spite of the withheld offer must be harmless: it raises the box in place of
  // the question, so there is no yes to give, and the directory stays as it was.
  checks_.Mend(here);
  EXPECT_EQ(reporter_.events, std::vector<std::string>{std::string("box: ") + kWithheld});
  EXPECT_EQ(Tree(start_.path()), before);

  // A card is never the set this process makes: its mend is not withheld.
  fs::create_directories(card_ / "PHOTO");
  WriteFile(card_ / "PHOTO" / "old.jpg", TinyJpeg("old"));
  // The same checks_ that has just withheld the start directory's mend offers this one, so the
  // withholding goes by place and does not cover the whole session.
  EXPECT_TRUE(checks_.Check(*checks_.CardToCheck(card_.path())).mendOffered);

  // A second pair of sessions over the same start directory stands for the other process. It sees
  // the same files on disk, but its RunSession has made no set, and that alone changes the answer
  // for the same place.
  RecordingReporter reporter;
  RunSession later(start_.path(), reporter, nullptr, PinnedNow);
  CardCheckSession checks(later, reporter, CutShort, PinnedNow);
  EXPECT_FALSE(checks.MendWithheld(here));
  const CheckOutcome offered = checks.Check(here);
  EXPECT_TRUE(offered.mendOffered);
  EXPECT_EQ(std::count(offered.hints.begin(), offered.hints.end(),
                       Say(MessageId::kMendWithheldDuringSet)),
            0);
  // The file where QSOLOG belongs is moved; the pictures of the set stay, and new log files for
  // them mend it.
  reporter.answers = {true, true};
  // Two answers are queued because two calls each ask once: this mend takes the first yes, and
  // RewriteLogFiles below takes the second.
  checks.Mend(here);
  ASSERT_EQ(reporter.Of("info: ").size(), 1u);
  // The failure text prints events[1], as events[0] is the question that came before the box.
  EXPECT_TRUE(StartsWith(reporter.Of("info: ")[0], "1 Eintrag wurde nach ")) << reporter.events[1];
  EXPECT_TRUE(reporter.Of("info: ")[0].ends_with(" entfernt:\n  QSOLOG"));
  EXPECT_TRUE(fs::exists(start_ / "PHOTO" / PictureName(1)));
  EXPECT_TRUE(fs::exists(start_ / "PHOTO" / PictureName(2)));
  // QSOLOG is no longer occupied by the file, and pictures 1 and 2 still stand in PHOTO, so the
  // rewrite ends with the full count of three log files and no findings.
  const CheckOutcome rewritten = checks.RewriteLogFiles(here, "QQ7ZX");
  EXPECT_EQ(Render(rewritten.summary), "2 Bilder, 3 Logdateien, 0 Befunde");
  EXPECT_FALSE(rewritten.rewriteOffered);
}

// "Logdateien neu schreiben": PHOTO holds pictures 1..3 and the log files describe two. The
// session asks, names the call sign, backs up the old log files, writes new ones as a run does
// and checks again.
TEST_F(CheckSessionTest, NewLogFilesAreAskedForBackedUpWrittenAndCheckedAgain) {
  fs::create_directories(card_ / "PHOTO");
  for (int n = 1; n <= 3; ++n) {
    WriteFile(card_ / "PHOTO" / PictureName(n), TinyJpeg(PictureName(n)));
  }
  // The call sign and date differ from those the rewrite uses, QQ7ZX and 2 January 2015. Records
  // that were kept can thus be told from new ones in the checks at the end.
  WriteLogSet(card_.path(), "DL1ABC", 2, {2014, 6, 1});
  // Taken from inside QSOLOG, so its keys are bare file names without the directory; the expected
  // backup below has to add it.
  const Files oldLog = Tree(card_ / "QSOLOG");
  const std::optional<CheckedPlace> place = checks_.CardToCheck(card_.path());
  ASSERT_TRUE(place);
  const CheckOutcome found = checks_.Check(*place);
  EXPECT_TRUE(found.rewriteOffered);
  // Both offers stand at once, and they treat picture 3 in opposite ways: the mend would move it
  // off the card, the rewrite would give it a record.
  EXPECT_TRUE(found.mendOffered) << "picture 3 is not in the log files: an old file for the mend";
  EXPECT_EQ(testing::Texts(found.hints),
            std::vector<std::string>{
                "Die Logdateien passen nicht zu den Bildern MT7HWQ000001.jpg bis "
                "MT7HWQ000003.jpg in PHOTO. „Logdateien neu schreiben“ schreibt sie für diese "
                "Bilder neu: 2 Bilder behalten ihren Eintrag mit Rufzeichen, Empfänger, "
                "Gerätekennung und Zeit; 1 Bild ohne lesbaren Eintrag bekommt einen neuen mit dem "
                "Rufzeichen oben links und dem heutigen Datum."});

  // A call sign the records cannot hold is refused before the question.
  const Files before = Tree(card_.path());
  // The result is of no interest here. What counts is the single event: a box and no question, so
  // the refusal comes before anything could be agreed to.
  checks_.RewriteLogFiles(*place, "QQ7ZX ÿ€Ł");
  ASSERT_EQ(reporter_.events.size(), 1u);
  EXPECT_TRUE(StartsWith(reporter_.events[0], "box: Das Rufzeichen „QQ7ZX ÿ€Ł“ enthält"))
      << reporter_.events[0];
  // "Nein", the default, changes nothing.
  reporter_.events.clear();
  const std::string question =
      "ask: Die drei Logdateien in QSOLOG von " + card_.path().string() +
      " werden für die Bilder MT7HWQ000001.jpg bis MT7HWQ000003.jpg in PHOTO neu geschrieben: 2 "
      "Bilder behalten ihren Eintrag mit Rufzeichen, Empfänger, Gerätekennung und Zeit; 1 Bild "
      "ohne lesbaren Eintrag bekommt einen neuen mit dem Rufzeichen „QQ7ZX“ und dem heutigen "
      "Datum. Was in QSOLOG an ihrer Stelle steht, wird "
      "vorher nach Karte-Sicherung-… im Bildverzeichnis gesichert und mit dem Original "
      "verglichen. Logdateien neu schreiben?";
  EXPECT_TRUE(checks_.RewriteLogFiles(*place, "QQ7ZX").rewriteOffered);
  EXPECT_EQ(reporter_.events, std::vector<std::string>{question});
  EXPECT_EQ(Tree(card_.path()), before);
  // Not even an empty backup folder may appear before the user has said yes.
  EXPECT_TRUE(fs::is_empty(start_.path()));

  reporter_.events.clear();
  reporter_.answers = {true};
  const CheckOutcome after = checks_.RewriteLogFiles(*place, "QQ7ZX");
  const fs::path backup = start_ / "Karte-Sicherung-20150102-103000";
  EXPECT_EQ(reporter_.events,
            (std::vector<std::string>{
                question, "info: Die Logdateien in QSOLOG von " + card_.path().string() +
                              " beschreiben jetzt 3 Bilder in PHOTO. Was vorher dort stand, liegt "
                              "in " +
                              backup.string() + "."}));
  Files backedUp;
  // Builds the tree the backup should hold from the old one: "QSOPCTDIR.dat" becomes
  // "QSOLOG/QSOPCTDIR.dat" with the same bytes. The directory itself was not in the old map and is
  // added separately.
  for (const auto& [name, bytes] : oldLog) backedUp["QSOLOG/" + name] = bytes;
  backedUp["QSOLOG/"] = "";
  EXPECT_EQ(Tree(backup), backedUp);
  EXPECT_EQ(Render(after.summary), "3 Bilder, 3 Logdateien, 0 Befunde");
  EXPECT_TRUE(after.findings.empty());
  EXPECT_FALSE(after.rewriteOffered);
  // Picture 3 now has a record and is no longer an old file, so the mend's offer goes together
  // with the rewrite's.
  EXPECT_FALSE(after.mendOffered);
  // The two readable records stay as they were; the new one carries the call sign and today's
  // date, 2 January 2015.
  const std::string log = testing::ReadFile(card_ / "QSOLOG" / "QSOPCTDIR.dat");
  // One record of 128 bytes for each of the 3 pictures, 384 in all. ASSERT, because substr below
  // throws when its start lies past the end.
  ASSERT_EQ(log.size(), 3u * 128u);
  // The first 256 bytes must equal the whole old file, so the two kept records are compared byte
  // for byte and not just by their call signs.
  EXPECT_EQ(log.substr(0, 2 * 128), oldLog.at("QSOPCTDIR.dat"));
  // The third record starts at 256, and its call sign field at 256 + 30 = 286. The field is ten
  // bytes wide: five for QQ7ZX, the rest filled with 0xFF.
  EXPECT_EQ(log.substr(2 * 128 + 30, 10), "QQ7ZX\xFF\xFF\xFF\xFF\xFF");
  // Eighteen bytes from 256 + 64 = 320: sixteen characters of date and time and two spaces. Only
  // the date follows the pinned clock; the time is 00:03, not 10:30.
  EXPECT_EQ(log.substr(2 * 128 + 64, 18), "2015/01/02 00:03  ");
}

// Sixty old files: the question and the box name a screenful of them, then how many more.
TEST_F(CheckSessionTest, TheMendNamesAScreenfulOfEntries) {
  fs::create_directories(card_ / "PHOTO");
  // The names run from IMG_1000 to IMG_1059. All have four digits, so sorting by name keeps the
  // order of the numbers, and the twentieth is IMG_1019.
  for (int n = 0; n < 60; ++n) {
    WriteFile(card_ / "PHOTO" / ("IMG_" + std::to_string(1000 + n) + ".jpg"), "old");
  }
  const std::optional<CheckedPlace> place = checks_.CardToCheck(card_.path());
  ASSERT_TRUE(place);
  const CheckOutcome found = checks_.Check(*place);
  // There are 63 findings, 60 old files and 3 missing log files. The first 20 are shown and one
  // closing line stands for the rest: 63 - 20 = 43. That line has no details of its own.
  ASSERT_EQ(found.findings.size(), 21u);
  EXPECT_EQ(Render(found.findings[20]), "… und 43 weitere");
  EXPECT_TRUE(found.details[20].empty());

  reporter_.answers = {true};
  checks_.Mend(*place);
  ASSERT_EQ(reporter_.events.size(), 2u);
  for (const std::string& box : reporter_.events) {
    // Holds for the question and the closing box alike. Both count entries to move and not
    // findings, so after 20 names 40 remain here, against 43 in the check above.
    EXPECT_LE(std::count(box.begin(), box.end(), '\n'), 23) << box;
    EXPECT_NE(box.find("\n  PHOTO/IMG_1019.jpg\n  … und 40 weitere"), std::string::npos) << box;
  }
  EXPECT_TRUE(StartsWith(reporter_.events[1], "info: 60 Einträge wurden nach "));
  // The shortening concerns the text only: the entries that were not named have been moved as
  // well.
  EXPECT_TRUE(fs::is_empty(card_ / "PHOTO"));
}

// What the mend cannot back up stays where it is; the box says which and why, and the rest is
// moved.
TEST_F(CheckSessionTest, TheMendSaysWhatItCouldNotMove) {
#ifdef _WIN32
  GTEST_SKIP() << "FIFOs are made the POSIX way here";
#else
  fs::create_directories(card_ / "PHOTO/Urlaub");
  WriteFile(card_ / "PHOTO/old.jpg", TinyJpeg("old"));
  // The pipe lies one level down, inside Urlaub. A directory is moved whole or not at all, so the
  // box names PHOTO/Urlaub as the entry that stays and the pipe within it as the reason.
  ASSERT_EQ(::mkfifo((card_ / "PHOTO/Urlaub/pipe").c_str(), 0644), 0);
  const std::optional<CheckedPlace> place = checks_.CardToCheck(card_.path());
  ASSERT_TRUE(place);
  reporter_.answers = {true};
  checks_.Mend(*place);
  const fs::path backup = start_ / "Karte-Sicherung-20150102-103000";
  ASSERT_EQ(reporter_.events.size(), 2u);
  // The result comes as "box: " and not as "info: " because something was left behind. It gives
  // both lists, first what was moved and then what stays.
  EXPECT_EQ(reporter_.events[1],
            "box: 1 Eintrag wurde nach " + backup.string() + " gesichert und aus " +
                card_.path().string() + " entfernt:\n  PHOTO/old.jpg\nDieser Eintrag bleibt in " +
                card_.path().string() + ", PICTRA kann ihn nicht verschieben:\n  PHOTO/Urlaub: " +
                (card_ / "PHOTO/Urlaub/pipe").string() +
                " ist eine FIFO (benannte Pipe) und lässt sich nicht sichern");
  EXPECT_FALSE(fs::exists(card_ / "PHOTO/old.jpg"));
  EXPECT_TRUE(fs::is_fifo(card_ / "PHOTO/Urlaub/pipe"));
#endif
}

// The box after a card write says what the check of the card finds, with the same decode. The run
// refuses such a picture itself; this one stands in PHOTO from an unfinished set it continues.
TEST_F(CheckSessionTest, TheCheckAfterTheCardWriteIsTheSameCheck) {
  fs::create_directories(start_ / "PHOTO");
  // This picture already bears the name of picture 1, so the run takes it as part of a set begun
  // earlier and a.jpg becomes the second. That accounts for the 2 pictures in the summary although
  // the request lists one.
  WriteFile(start_ / "PHOTO" / PictureName(1), TinyJpeg("b cut short"));
  WriteFile(start_ / "a.jpg", TinyJpeg("a"));
  RunRequest request{{"a.jpg"}, {true}, "QQ7ZX"};
  request.cardTicked = true;
  request.card = card_.path();
  EXPECT_EQ(runs_.Run(request), RunEnd::kClose);
  EXPECT_EQ(reporter_.Of("ask: ").size(), 1u) << "continue the unfinished set";
  const std::string found =
      "Die Karte, wie das Funkgerät sie liest: 2 Bilder, 3 Logdateien, 1 Befund.\n"
      "PHOTO/MT7HWQ000001.jpg: die Bilddaten sind beschädigt. Das Funkgerät zeigt dann nur eine "
      "Fehlermeldung.";
  ASSERT_EQ(reporter_.Of("info: ").size(), 1u);
  // Only the end of the box is pinned; what the run says before the result of the card check is
  // left open.
  EXPECT_TRUE(reporter_.Of("info: ")[0].ends_with("\n" + found)) << reporter_.Of("info: ")[0];

  // The card is checked again through the other session. The same counts and the same finding show
  // that the box after the write and this check agree.
  const CheckOutcome check = checks_.Check(*checks_.CardToCheck(card_.path()));
  EXPECT_EQ(Render(check.summary), "2 Bilder, 3 Logdateien, 1 Befund");
  EXPECT_EQ(testing::Texts(check.findings),
            std::vector<std::string>{"PHOTO/MT7HWQ000001.jpg: die Bilddaten sind beschädigt. Das "
                                     "Funkgerät zeigt dann nur eine Fehlermeldung."});
  // The damaged picture is named in the log files and so belongs to the set. The mend moves only
  // what does not, and has nothing to offer.
  EXPECT_FALSE(check.mendOffered);
}

// Records as RecordingReporter does; the user asks to stop once the step has reported stopAt
// with at least stopAfter done.
class StoppingReporter : public RecordingReporter {
 public:
  void ReportProgress(const Progress& progress) override {
    reported.push_back(progress);
    // Once set, the flag stays set until a test clears it, whatever is reported later. Reports of
    // other work are recorded but do not trigger it: with stopAfter 100, the first report of
    // stopAt with done at 100 or above does.
    if (progress.work == stopAt && progress.done >= stopAfter) stopping = true;
  }
  bool StopRequested() override { return stopping; }
  Work stopAt = Work::kCheckingEntries;
  std::uint64_t stopAfter = 0;
  bool stopping = false;
  // Kept apart from events, so comparisons of boxes and questions are not disturbed by progress
  // reports.
  std::vector<Progress> reported;
};

// A check stopped part-way shows what it read, says how much of how much, and offers nothing; a
// mend stopped during its backup removes the backup and leaves the card as it was.
TEST(CheckSessionStopTest, AStoppedCheckIsIncompleteAndAStoppedMendChangesNothing) {
  TempDir start, card;
  fs::create_directory(card / "PHOTO");
  for (int n = 0; n < 300; ++n) {
    WriteFile(card / "PHOTO" / ("IMG_" + std::to_string(1000 + n) + ".jpg"), "old");
  }
  const Files before = Tree(card.path());
  StoppingReporter reporter;
  RunSession runs(start.path(), reporter, nullptr, PinnedNow, {}, testing::PlainDirectoryCard);
  CardCheckSession checks(runs, reporter, {}, PinnedNow);
  // Built by hand, without CardToCheck, as these tests are about stopping and not about which
  // place is allowed.
  const CheckedPlace place{CheckedPlace::Kind::kCard, card.path(), Message::Plain("Karte")};

  reporter.stopAfter = 100;
  const CheckOutcome stopped = checks.Check(place);
  EXPECT_TRUE(stopped.incomplete);
  EXPECT_EQ(stopped.entriesListed, 300u);
  // A range and not an exact number: the stop is asked for at a report of 100 or more, and the
  // test leaves open how many further entries are read before it takes effect.
  EXPECT_GE(stopped.entriesChecked, 100u);
  EXPECT_LT(stopped.entriesChecked, 300u);
  ASSERT_TRUE(stopped.check);
  // The partial result holds exactly the entries that were read. With the others unknown, neither
  // offer below could be relied on, so both are off.
  EXPECT_EQ(stopped.check->set.photo.size(), stopped.entriesChecked);
  EXPECT_FALSE(stopped.mendOffered);
  EXPECT_FALSE(stopped.rewriteOffered);
  ASSERT_FALSE(reporter.reported.empty());
  EXPECT_EQ(reporter.reported.back().total, 300u);

  // The flag would otherwise still be set and stop the next check at once.
  reporter.stopping = false;
  reporter.stopAfter = 1000;  // not during this check
  const CheckOutcome whole = checks.Check(place);
  EXPECT_FALSE(whole.incomplete);
  EXPECT_TRUE(whole.mendOffered);

  // From here only reports of the backup trigger the stop; entry checks made by the mend pass
  // unhindered.
  reporter.stopAt = Work::kBackingUpEntries;
  reporter.stopAfter = 10;
  reporter.answers = {true};
  // Mend lets the stop out as an exception, whereas the stopped Check above returned an outcome
  // marked incomplete. Callers have to handle the two differently.
  EXPECT_THROW(checks.Mend(place), WorkStopped);
  EXPECT_EQ(Tree(card.path()), before);
  EXPECT_TRUE(fs::is_empty(start.path())) << "the unfinished backup is gone";
}

// "Bilder holen" stopped between pictures keeps those copied, verified and named in Bilder.csv
// under the folder's final name; the card is unchanged, and the next fetch brings the others.
TEST(CheckSessionStopTest, AStoppedFetchKeepsWhatItCopiedAndTheNextFetchBringsTheRest) {
  TempDir start, card;
  fs::create_directory(card / "PHOTO");
  for (int n = 1; n <= 5; ++n) {
    WriteFile(card / "PHOTO" / ("IMG_" + std::to_string(n) + ".jpg"), TinyJpeg(std::to_string(n)));
  }
  const Files before = Tree(card.path());
  StoppingReporter reporter;
  RunSession runs(start.path(), reporter, nullptr, PinnedNow, {}, testing::PlainDirectoryCard);
  CardCheckSession checks(runs, reporter, {}, PinnedNow);
  const CheckedPlace place{CheckedPlace::Kind::kCard, card.path(), Message::Plain("Karte")};

  reporter.stopAt = Work::kFetchingPictures;
  // The stop is asked for at the report of 2 done, while the third picture is next. That picture
  // is still finished, which is why placed() is 3 and not 2.
  reporter.stopAfter = 2;
  try {
    checks.FetchPictures(place);
    ADD_FAILURE() << "not stopped";
  } catch (const WorkStopped& stop) {
    EXPECT_EQ(stop.work(), Work::kFetchingPictures);
    EXPECT_EQ(stop.pictures(), 5);
    EXPECT_EQ(stop.placed(), 3);
  }
  EXPECT_EQ(Tree(card.path()), before);
  const Files fetched = Tree(start / "Karte-Bilder-20150102-103000");
  // Three pictures and Bilder.csv. The list must match the folder, so each copied name is looked
  // up in it, and IMG_4.jpg must be missing from it.
  EXPECT_EQ(fetched.size(), 4u);
  for (int n = 1; n <= 3; ++n) {
    const std::string name = "IMG_" + std::to_string(n) + ".jpg";
    EXPECT_EQ(fetched.at(name), TinyJpeg(std::to_string(n)));
    EXPECT_NE(fetched.at("Bilder.csv").find(name), std::string::npos);
  }
  EXPECT_EQ(fetched.at("Bilder.csv").find("IMG_4.jpg"), std::string::npos);
  for (std::size_t i = 0; i < reporter.reported.size(); ++i) {
    // The reports count up from 0 without gaps, and the total is the full 5 from the first one on,
    // even though the fetch does not get that far.
    EXPECT_EQ(reporter.reported[i].done, i);
    EXPECT_EQ(reporter.reported[i].total, 5u);
  }

  reporter.stopping = false;
  reporter.stopAfter = 1000;
  reporter.reported.clear();
  checks.FetchPictures(place);
  EXPECT_EQ(Tree(card.path()), before);
  std::size_t copies = 0;
  for (const auto& folder : fs::directory_iterator(start.path())) {
    // The pinned clock gives both fetches the same second, so the second folder cannot have the
    // very name of the first. Only the common beginning is checked.
    EXPECT_TRUE(folder.path().filename().string().starts_with("Karte-Bilder-2015"));
    EXPECT_EQ(folder.path().filename().string().find("unvollstaendig"), std::string::npos);
    // Summed over both folders: 3 from the stopped fetch and 2 from this one. A picture copied
    // twice would push the sum above 5.
    copies += Tree(folder.path()).size() - 1;  // without Bilder.csv
  }
  EXPECT_EQ(copies, 5u) << "each picture fetched once";
  // Two pictures give three reports, done 0, 1 and 2. The total is 2 and not 5, so pictures
  // fetched earlier are left out of the count from the start.
  ASSERT_EQ(reporter.reported.size(), 3u);
  EXPECT_EQ(reporter.reported.back().done, 2u);
  EXPECT_EQ(reporter.reported.back().total, 2u);
  EXPECT_EQ(reporter.reported.back().bytes, reporter.reported.back().totalBytes);
}

// A stop before the first picture is copied leaves no folder.
TEST(CheckSessionStopTest, AFetchStoppedBeforeItsFirstPictureLeavesNoFolder) {
  TempDir start, card;
  fs::create_directory(card / "PHOTO");
  WriteFile(card / "PHOTO" / "IMG_1.jpg", TinyJpeg("1"));
  StoppingReporter reporter;
  RunSession runs(start.path(), reporter, nullptr, PinnedNow, {}, testing::PlainDirectoryCard);
  CardCheckSession checks(runs, reporter, {}, PinnedNow);
  // Set by hand before the call, so the stop is already pending when the fetch first asks and does
  // not depend on any report.
  reporter.stopping = true;
  EXPECT_THROW(
      checks.FetchPictures({CheckedPlace::Kind::kCard, card.path(), Message::Plain("Karte")}),
      WorkStopped);
  EXPECT_TRUE(fs::is_empty(start.path()));
}

// New log files stopped during the backup of the old ones: the backup goes, nothing is replaced,
// and the next check offers the rewrite again.
TEST(CheckSessionStopTest, ARewriteStoppedDuringItsBackupReplacesNothing) {
  TempDir start, card;
  fs::create_directories(card / "PHOTO");
  for (int n = 1; n <= 3; ++n) {
    WriteFile(card / "PHOTO" / PictureName(n), TinyJpeg(PictureName(n)));
  }
  WriteLogSet(card.path(), "DL1ABC", 2, {2014, 6, 1});
  const Files before = Tree(card.path());
  StoppingReporter reporter;
  RunSession runs(start.path(), reporter, nullptr, PinnedNow, {}, testing::PlainDirectoryCard);
  CardCheckSession checks(runs, reporter, {}, PinnedNow);
  const CheckedPlace place{CheckedPlace::Kind::kCard, card.path(), Message::Plain("Karte")};
  reporter.stopAt = Work::kBackingUpLogFiles;
  reporter.stopAfter = 1;
  // The yes is needed to get as far as the backup; without it the rewrite would end at the
  // question and the stop would not be tested.
  reporter.answers = {true};
  try {
    checks.RewriteLogFiles(place, "QQ7ZX");
    ADD_FAILURE() << "not stopped";
  } catch (const WorkStopped& stop) {
    EXPECT_EQ(stop.work(), Work::kBackingUpLogFiles);
  }
  EXPECT_EQ(Tree(card.path()), before);
  EXPECT_TRUE(fs::is_empty(start.path())) << "the unfinished backup is gone";
  // Reports of other work are filtered out first. The stop asked for at 1 took effect before a
  // second log file was reported as done, so the backup was cut off midway.
  std::vector<std::uint64_t> done;
  for (const Progress& progress : reporter.reported) {
    if (progress.work == Work::kBackingUpLogFiles) done.push_back(progress.done);
  }
  EXPECT_EQ(done, (std::vector<std::uint64_t>{0, 1}));

  // All three settings matter: the flag is cleared, and the limit of 1000 lies far above what this
  // small card can reach, so the last check runs to its end and can make the offer.
  reporter.stopping = false;
  reporter.stopAt = Work::kCheckingEntries;
  reporter.stopAfter = 1000;
  EXPECT_TRUE(checks.Check(place).rewriteOffered);
}

}  // namespace
}  // namespace pictra
