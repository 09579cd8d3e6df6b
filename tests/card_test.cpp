// The card writer, on a real FAT file system where FUSE can be used, and on a plain directory.

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/PictraError.h"
#include "card/CardWriter.h"
#include "logset/PictureName.h"
#include "tests/Expect.h"
#include "tests/FatCard.h"
#include "tests/Faults.h"
#include "tests/PlainCards.h"
#include "tests/RecordingReporter.h"
#include "tests/TempDir.h"

namespace pictra {
namespace {

namespace fs = std::filesystem;
using testing::Card;
using testing::Files;
using testing::PictureBytes;
using testing::ReadFile;
using testing::TempDir;
using testing::Tree;
using testing::WriteFile;

std::tm Now() {
  return testing::CalendarTime(2026, 12, 14, 10, 30);
}

// A start directory's set: pictures 1..count of size bytes and a log set for them.
Files LaySetIn(const fs::path& start, int count, std::size_t size) {
  Files set;
  fs::create_directories(start / "PHOTO");
  fs::create_directories(start / "QSOLOG");
  for (int n = 1; n <= count; ++n) {
    set["PHOTO/" + PictureName(n)] = PictureBytes("new " + std::to_string(n), size);
  }
  set["QSOLOG/QSOMNG.dat"] = "management " + std::to_string(count);
  set["QSOLOG/QSOPCTFAT.dat"] = "index " + std::to_string(count);
  set["QSOLOG/QSOPCTDIR.dat"] = "log " + std::to_string(count);
  for (const auto& [name, bytes] : set) WriteFile(start / name, bytes);
  return set;
}

// A write with no earlier try: what the card report says.
CardReport Write(const fs::path& start, const fs::path& root, int count, const std::tm& now,
                 Reporter& reporter, const CardVolumes& volumes) {
  CardReport report;
  WriteSetToCard(start, root, count, now, reporter, report, volumes);
  return report;
}

class CardTest : public testing::OnCard {
 protected:
  // A FAT card is a drive, as the program tells one; a plain directory is taken for a card.
  CardVolumes Volumes() const {
    return card_->fat() ? CardVolumes(platform::DriveAt) : CardVolumes(testing::PlainDirectoryCard);
  }

  Files LaySet(int count, std::size_t size = 12000) { return LaySetIn(Start(), count, size); }

  Files LayOnCard(const Files& files) {
    for (const auto& [name, bytes] : files) {
      if (name.ends_with("/")) {
        fs::create_directories(Root() / name);
        continue;
      }
      fs::create_directories((Root() / name).parent_path());
      WriteFile(Root() / name, bytes);
    }
    return files;
  }

  fs::path Backup() const {
    for (const auto& entry : fs::directory_iterator(Start())) {
      if (entry.path().filename().string().starts_with("Karte-Sicherung-")) return entry.path();
    }
    return {};
  }

  testing::RecordingReporter quiet_;
};

TEST_P(CardTest, AnEmptyCardGetsTheSet) {
  const Files set = LaySet(3);
  std::vector<std::string> progress;
  testing::RecordingReporter reporter;
  const CardReport report = Write(Start(), Root(), 3, Now(), reporter, Volumes());
  progress = reporter.Of("line: ");
  EXPECT_EQ(report.pictures, 3);
  EXPECT_EQ(report.logFiles, 3);
  EXPECT_TRUE(report.backups.empty());
  EXPECT_EQ(progress, (std::vector<std::string>{
                          "Karte: PHOTO/MT7HWQ000001.jpg", "Karte: PHOTO/MT7HWQ000002.jpg",
                          "Karte: PHOTO/MT7HWQ000003.jpg", "Karte: QSOLOG/QSOMNG.dat",
                          "Karte: QSOLOG/QSOPCTFAT.dat", "Karte: QSOLOG/QSOPCTDIR.dat"}));
  Files expected = set;
  expected["PHOTO/"] = "";
  expected["QSOLOG/"] = "";
  EXPECT_EQ(Tree(Root()), expected);
  EXPECT_TRUE(card_->Consistent());
  EXPECT_EQ(Tree(Root()), expected);
}

TEST_P(CardTest, AFullSetOfThirtyLargestPicturesGoesOntoTheCard) {
  const Files set = LaySet(30, 40500);
  const CardReport report = Write(Start(), Root(), 30, Now(), quiet_, Volumes());
  EXPECT_EQ(report.pictures, 30);
  Files expected = set;
  expected["PHOTO/"] = "";
  expected["QSOLOG/"] = "";
  EXPECT_EQ(Tree(Root()), expected);
  EXPECT_TRUE(card_->Consistent());
}

TEST_P(CardTest, ALargerOlderSetIsBackedUpAndReplacedOtherFilesStay) {
  const Files set = LaySet(2);
  Files old;
  for (int n = 1; n <= 5; ++n) old["PHOTO/" + PictureName(n)] = "old picture " + std::to_string(n);
  old["QSOLOG/QSOMNG.dat"] = "old management";
  old["QSOLOG/QSOPCTFAT.dat"] = "old index";
  old["QSOLOG/QSOPCTDIR.dat"] = "old log";
  LayOnCard(old);
  LayOnCard({{"QSOLOG/OTHER.DAT", "the radio's own"}, {"DCIM/", ""}, {"DCIM/x.jpg", "kept"}});

  const CardReport report = Write(Start(), Root(), 2, Now(), quiet_, Volumes());
  EXPECT_EQ(report.backups, std::vector<fs::path>{Start() / "Karte-Sicherung-20261214-103000"});
  EXPECT_EQ(Tree(report.backups.at(0)), [&] {
    Files backup = old;
    backup["PHOTO/"] = "";
    backup["QSOLOG/"] = "";
    return backup;
  }());
  Files expected = set;
  for (const char* directory : {"PHOTO/", "QSOLOG/", "DCIM/"}) expected[directory] = "";
  expected["QSOLOG/OTHER.DAT"] = "the radio's own";
  expected["DCIM/x.jpg"] = "kept";
  EXPECT_EQ(Tree(Root()), expected);
  EXPECT_TRUE(card_->Consistent());
  EXPECT_EQ(Tree(Root()), expected);
}

// FAT ignores case: old names in other case are the same files and must end up replaced.
TEST_P(CardTest, OldNamesInOtherCaseAreReplaced) {
  const Files set = LaySet(1);
  LayOnCard({{"photo/mt7hwq000001.JPG", "old one"},
             {"photo/mt7hwq000002.JPG", "old two"},
             {"qsolog/qsomng.DAT", "old management"}});
  const CardReport report = Write(Start(), Root(), 1, Now(), quiet_, Volumes());
  EXPECT_EQ(Tree(report.backups.at(0)), (Files{{"PHOTO/", ""},
                                               {"PHOTO/mt7hwq000001.JPG", "old one"},
                                               {"PHOTO/mt7hwq000002.JPG", "old two"},
                                               {"QSOLOG/", ""},
                                               {"QSOLOG/QSOMNG.dat", "old management"}}));
  // One PHOTO, one QSOLOG, whatever their case, holding exactly the new set.
  std::vector<std::string> top;
  for (const auto& entry : fs::directory_iterator(Root()))
    top.push_back(entry.path().filename().string());
  ASSERT_EQ(top.size(), 2u);
  Files onCard;
  for (const auto& [name, bytes] : Tree(Root())) {
    if (name.ends_with("/")) continue;
    std::string upper = name;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    onCard[upper] = bytes;
  }
  EXPECT_EQ(onCard, (Files{{"PHOTO/MT7HWQ000001.JPG", set.at("PHOTO/MT7HWQ000001.jpg")},
                           {"QSOLOG/QSOMNG.DAT", set.at("QSOLOG/QSOMNG.dat")},
                           {"QSOLOG/QSOPCTDIR.DAT", set.at("QSOLOG/QSOPCTDIR.dat")},
                           {"QSOLOG/QSOPCTFAT.DAT", set.at("QSOLOG/QSOPCTFAT.dat")}}));
  EXPECT_TRUE(card_->Consistent());
}

TEST_P(CardTest, AStartDirectoryThatIsTheCardIsRefused) {
  LaySet(1);
  const Files before = Tree(Start());
  EXPECT_THROW(Write(Start(), Start(), 1, Now(), quiet_, Volumes()), PictraError);
  EXPECT_EQ(Tree(Start()), before);
}

// A set file that is gone, or is no file, refuses the write before the card changes, with the
// system's own cause.
TEST_P(CardTest, ASetFileThatIsNoFileIsRefusedWithItsCause) {
  const fs::path picture = Start() / "PHOTO" / PictureName(2);
  for (const bool directory : {false, true}) {
    SCOPED_TRACE(directory ? "a directory" : "gone");
    LaySet(2);
    fs::remove(picture);
    if (directory) fs::create_directory(picture);
    LayOnCard({{"PHOTO/old.jpg", "old"}});
    const Files before = Tree(Root());
    const auto error =
        testing::ErrorThrownBy([&] { Write(Start(), Root(), 2, Now(), quiet_, Volumes()); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->message(),
              FileError(MessageId::kCannotOpenFile, picture,
                        std::make_error_code(directory ? std::errc::is_a_directory
                                                       : std::errc::no_such_file_or_directory)));
    EXPECT_EQ(Tree(Root()), before);
    fs::remove_all(picture);
  }
}

// PICTRA started inside the card's own PHOTO, with pictures that were never chosen beside the
// chosen ones: the card is refused, and everything on it stays.
TEST_P(CardTest, AStartDirectoryInsideTheCardsPhotoIsRefused) {
  const fs::path start = Root() / "PHOTO";
  LaySetIn(start, 2, 5000);
  LayOnCard({{"PHOTO/c.jpg", "not chosen"}, {"PHOTO/PICTRABilder.ini", "[Call]\r\n"}});
  const Files before = Tree(Root());
  EXPECT_EQ(testing::ErrorOf([&] { Write(start, Root(), 2, Now(), quiet_, Volumes()); }),
            "Die Karte " + Root().string() + " kann nicht beschrieben werden: ihr Verzeichnis " +
                start.string() +
                " ist das Bildverzeichnis selbst. Bitte eine andere Karte wählen.");
  EXPECT_EQ(Tree(Root()), before);
  EXPECT_TRUE(card_->Consistent());
}

// Everything in the card's PHOTO goes, files and folders alike, into the verified backup: the
// radio tries to read whatever stands there.
TEST_P(CardTest, FoldersAndOtherFilesInPhotoAreBackedUpAndRemoved) {
  const Files set = LaySet(1);
  const Files old = LayOnCard({{"PHOTO/MT7HWQ000001.jpg", "old one"},
                               {"PHOTO/notiz.txt", "a note"},
                               {"PHOTO/Unterordner/", ""},
                               {"PHOTO/Unterordner/x.jpg", "deeper"}});
  const CardReport report = Write(Start(), Root(), 1, Now(), quiet_, Volumes());
  ASSERT_EQ(report.backups.size(), 1u);
  Files backedUp = old;
  backedUp["PHOTO/"] = "";
  EXPECT_EQ(Tree(report.backups[0]), backedUp);
  Files expected = set;
  expected["PHOTO/"] = "";
  expected["QSOLOG/"] = "";
  EXPECT_EQ(Tree(Root()), expected);
  EXPECT_TRUE(card_->Consistent());
}

// A file where the card's PHOTO belongs is part of what the card holds: the question counts it,
// the backup holds it, and the write replaces it with the directory; so is a directory where a
// log file belongs.
TEST_P(CardTest, WhatStandsInThePlaceOfPhotoOrALogFileIsCountedBackedUpAndReplaced) {
  const Files set = LaySet(2);
  LayOnCard({{"PHOTO", "x"}, {"QSOLOG/QSOMNG.dat", "y"}, {"QSOLOG/QSOPCTFAT.dat/", ""}});
  const CardHolding held = CardHoldingOf(Root());
  EXPECT_EQ(held.pictures, 0);
  EXPECT_EQ(held.others, 0);
  EXPECT_EQ(held.logFiles, 2);
  EXPECT_EQ(held.inPlace, 1);
  const CardReport report = Write(Start(), Root(), 2, Now(), quiet_, Volumes());
  ASSERT_EQ(report.backups.size(), 1u);
  EXPECT_EQ(Tree(report.backups[0]), (Files{{"PHOTO", "x"},
                                            {"QSOLOG/", ""},
                                            {"QSOLOG/QSOMNG.dat", "y"},
                                            {"QSOLOG/QSOPCTFAT.dat/", ""}}));
  Files expected = set;
  expected["PHOTO/"] = "";
  expected["QSOLOG/"] = "";
  EXPECT_EQ(Tree(Root()), expected);
  EXPECT_TRUE(card_->Consistent());
}

// An old set of nine whose first five pictures and management file happen to hold the bytes of
// the new set's: the backup still holds all the card held, so that restoring it gives the old set
// whole.
TEST_P(CardTest, TheBackupHoldsAllTheCardHeldAlsoWhatEqualsTheNewSet) {
  const Files set = LaySet(5);
  Files old;
  for (int n = 1; n <= 9; ++n) {
    const std::string name = "PHOTO/" + PictureName(n);
    old[name] = n <= 5 ? set.at(name) : "old picture " + std::to_string(n);
  }
  old["QSOLOG/QSOMNG.dat"] = set.at("QSOLOG/QSOMNG.dat");
  old["QSOLOG/QSOPCTFAT.dat"] = "old index of 9";
  old["QSOLOG/QSOPCTDIR.dat"] = "old log of 9";
  LayOnCard(old);

  const CardReport report = Write(Start(), Root(), 5, Now(), quiet_, Volumes());
  ASSERT_EQ(report.backups.size(), 1u);
  Files backup = old;
  backup["PHOTO/"] = "";
  backup["QSOLOG/"] = "";
  EXPECT_EQ(Tree(report.backups[0]), backup);
  Files expected = set;
  expected["PHOTO/"] = "";
  expected["QSOLOG/"] = "";
  EXPECT_EQ(Tree(Root()), expected);
  EXPECT_TRUE(card_->Consistent());
}

// A second try on the same card removes without a backup only the files the first try wrote and
// that are unchanged since. A picture replaced by a copy with the same bytes, and a temporary
// file that another program's write left, are what the card held: they are backed up.
TEST_P(CardTest, ARetryRemovesWithoutABackupOnlyWhatThisProcessWroteAndLeftUnchanged) {
  const Files set = LaySet(3);
  LayOnCard({{"PHOTO/IMG_0001.jpg", "the card's own"}});
  CardReport report;
  WriteSetToCard(Start(), Root(), 3, Now(), quiet_, report, Volumes());
  EXPECT_EQ(report.written.size(), 6u);
  ASSERT_EQ(report.backups.size(), 1u);

  const std::string second = set.at("PHOTO/" + PictureName(2));
  WriteFile(Root() / "PHOTO" / "copy", second);
  fs::rename(Root() / "PHOTO" / "copy", Root() / "PHOTO" / PictureName(2));
  WriteFile(Root() / "PHOTO" / ".MT7HWQ000003.jpg.pictra-tmp", "half a picture");
  std::tm later = Now();
  later.tm_min = 31;
  WriteSetToCard(Start(), Root(), 3, later, quiet_, report, Volumes());

  ASSERT_EQ(report.backups.size(), 2u);
  EXPECT_EQ(report.backups[1], Start() / "Karte-Sicherung-20261214-103100");
  EXPECT_EQ(Tree(report.backups[1]),
            (Files{{"PHOTO/", ""},
                   {"PHOTO/" + PictureName(2), second},
                   {"PHOTO/.MT7HWQ000003.jpg.pictra-tmp", "half a picture"}}));
  EXPECT_EQ(Tree(report.backups[0]),
            (Files{{"PHOTO/", ""}, {"PHOTO/IMG_0001.jpg", "the card's own"}}));
  Files expected = set;
  expected["PHOTO/"] = "";
  expected["QSOLOG/"] = "";
  EXPECT_EQ(Tree(Root()), expected);
  EXPECT_TRUE(card_->Consistent());
}

#ifndef _WIN32
// Too little room in the picture directory for the backup: the half backup goes again, so that
// the retry has the room, and the card is unchanged.
TEST_P(CardTest, ABackupThatFailsIsRemovedAndTheCardIsUnchanged) {
  LaySet(1);
  LayOnCard({{"PHOTO/MT7HWQ000001.jpg", PictureBytes("old one", 12000)},
             {"PHOTO/MT7HWQ000002.jpg", PictureBytes("old two", 30000)}});
  const Files onCard = Tree(Root());
  std::string error;
  {
    testing::FileSizeLimit limit(20000);
    error = testing::ErrorOf([&] { Write(Start(), Root(), 1, Now(), quiet_, Volumes()); });
  }
  EXPECT_NE(error.find("\nDie unvollständige Sicherung wurde wieder entfernt.\nAuf der Karte wurde "
                       "nichts verändert."),
            std::string::npos)
      << error;
  EXPECT_TRUE(Backup().empty());
  EXPECT_EQ(Tree(Root()), onCard);
}
#endif

INSTANTIATE_TEST_SUITE_P(OnFatAndPlain, CardTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Fat" : "PlainDirectory"; });

// Where no card stands as the one to write, nothing is touched: a plain folder is no card for the
// program, and another card than the one a report began with is not written with that report.
// A card whose PHOTO or QSOLOG is a link leads elsewhere: nothing is listed of it, and the write
// refuses before anything is backed up, removed or written, naming the link.
TEST(CardRefusalTest, APhotoOrQsologThatIsALinkIsRefusedAndNothingMoves) {
#ifdef _WIN32
  GTEST_SKIP() << "creating a symbolic link needs administrator rights on Windows";
#else
  for (const char* linked : {"PHOTO", "QSOLOG"}) {
    SCOPED_TRACE(linked);
    TempDir dir;
    LaySetIn(dir / "start", 1, 2000);
    fs::create_directories(dir / "elsewhere");
    WriteFile(dir / "elsewhere" / "keep.txt", "keep");
    WriteFile(dir / "elsewhere" / "MT7HWQ000001.jpg", "not the card's");
    WriteFile(dir / "elsewhere" / "QSOMNG.dat", "precious");
    fs::create_directories(dir / "card");
    fs::create_directory_symlink(dir / "elsewhere", dir / "card" / linked);
    const Files before = Tree(dir.path());
    EXPECT_TRUE(CardHoldingOf(dir / "card").Empty());
    testing::RecordingReporter quiet;
    EXPECT_EQ(testing::ErrorOf([&] {
                Write(dir / "start", dir / "card", 1, Now(), quiet, testing::PlainDirectoryCard);
              }),
              PathText(dir / "card" / linked) +
                  " ist ein Verweis auf einen anderen Ort (eine symbolische Verknüpfung oder ein "
                  "Verbindungspunkt). PICTRA schreibt, löscht und verschiebt nichts durch einen "
                  "Verweis und hat nichts verändert. Bitte den Verweis entfernen oder umbenennen "
                  "(sein Ziel bleibt, wie es ist); dann legt PICTRA an seiner Stelle ein eigenes "
                  "Verzeichnis an.");
    EXPECT_EQ(Tree(dir.path()), before);
  }
#endif
}

TEST(CardRefusalTest, NoCardOrAnotherCardIsRefusedAndNothingChanges) {
  struct Case {
    const char* title;
    const char* card;  // in the test directory
    CardVolumes volumes;
    std::optional<platform::VolumeId> reportVolume;
    std::string error;  // %s: the card
  };
  const auto another = [](const fs::path&) { return platform::VolumeId{7, 7, 7, "7"}; };
  for (const Case& c : std::vector<Case>{
           {"a plain folder, as the program tells a drive", "folder", platform::DriveAt,
            std::nullopt,
            "Die Karte %s ist nicht erreichbar: %s ist nur ein Ordner, kein eingehängtes "
            "Laufwerk. Bitte die Karte einstecken oder eine andere wählen."},
           {"a path that is not there", "missing", testing::PlainDirectoryCard, std::nullopt,
            "Die Karte %s ist nicht erreichbar."},
           {"another card than the report's", "folder", another, platform::VolumeId{1, 1, 1, ""},
            "Unter %s steht jetzt eine andere Karte als die, nach der gefragt wurde.\nAuf der "
            "Karte wurde nichts verändert."},
       }) {
    SCOPED_TRACE(c.title);
    TempDir dir;
    LaySetIn(dir / "bilder", 1, 100);
    fs::create_directories(dir / "folder" / "PHOTO");
    WriteFile(dir / "folder" / "PHOTO" / PictureName(1), "old");
    const Files before = Tree(dir.path());
    const fs::path card = dir / c.card;
    CardReport report;
    report.volume = c.reportVolume;
    testing::RecordingReporter reporter;
    std::string error = c.error;
    for (std::size_t at; (at = error.find("%s")) != std::string::npos;) {
      error.replace(at, 2, card.string());
    }
    EXPECT_EQ(testing::ErrorOf([&] {
                WriteSetToCard(dir / "bilder", card, 1, Now(), reporter, report, c.volumes);
              }),
              error);
    EXPECT_EQ(Tree(dir.path()), before);
    EXPECT_TRUE(report.backups.empty());
    EXPECT_TRUE(report.written.empty());
  }
}

// Cases that need the FAT image's limits or its unmounting.
class FatCardTest : public ::testing::Test {
 protected:
  void Use(int kilobytes) { card_ = std::make_unique<Card>(dir_.path(), true, kilobytes); }
  fs::path Start() const { return dir_ / "bilder"; }
  fs::path Root() const { return card_->root(); }
  // A FAT card is a drive, as the program tells one.
  CardVolumes Volumes() const { return platform::DriveAt; }

  TempDir dir_;
  std::unique_ptr<Card> card_;
  testing::RecordingReporter quiet_;
};

TEST_F(FatCardTest, ACardTooSmallForTheSetKeepsWhatItHeld) {
  Use(512);
  if (!card_->skip().empty()) GTEST_SKIP() << card_->skip();
  LaySetIn(Start(), 30, 40500);
  fs::create_directories(Root() / "PHOTO");
  WriteFile(Root() / "PHOTO" / "MT7HWQ000001.jpg", "the only copy");
  const Files before = Tree(Root());

  try {
    Write(Start(), Root(), 30, Now(), quiet_, Volumes());
    FAIL() << "no error";
  } catch (const PictraError& error) {
    EXPECT_EQ(
        TextForUser(error).rfind("Auf der Karte " + Root().string() + " ist zu wenig Platz", 0), 0u)
        << TextForUser(error);
  }
  EXPECT_EQ(Tree(Root()), before);
  EXPECT_TRUE(card_->Consistent());
}

// A pulled card leaves its empty mount folder: by the program's own rule that is no card, and
// nothing is written into it.
TEST_F(FatCardTest, ThePulledCardsFolderIsNoCard) {
  Use(4096);
  if (!card_->skip().empty()) GTEST_SKIP() << card_->skip();
  LaySetIn(Start(), 2, 5000);
  ASSERT_TRUE(platform::DriveAt(Root()));
  card_->Unmount();
  EXPECT_EQ(testing::ErrorOf([&] { Write(Start(), Root(), 2, Now(), quiet_, Volumes()); }),
            "Die Karte " + Root().string() + " ist nicht erreichbar: " + Root().string() +
                " ist nur ein Ordner, kein eingehängtes Laufwerk. Bitte die Karte einstecken oder "
                "eine andere wählen.");
  EXPECT_TRUE(fs::is_empty(Root()));
}

// Pulls the card as the writer begins picture 3.
class PullingReporter : public testing::RecordingReporter {
 public:
  explicit PullingReporter(std::function<void()> pull) : pull_(std::move(pull)) {}
  void AddProgressLine(const std::string& line) override {
    if (line == "Karte: PHOTO/" + PictureName(3)) pull_();
  }

 private:
  std::function<void()> pull_;
};

// The card is pulled while the new set is written; after it is back, a retry completes the set.
TEST_F(FatCardTest, ACardPulledMidWriteAndTheRetry) {
  Use(4096);
  if (!card_->skip().empty()) GTEST_SKIP() << card_->skip();
  const Files set = LaySetIn(Start(), 4, 20000);
  fs::create_directories(Root() / "PHOTO");
  for (int n = 1; n <= 6; ++n)
    WriteFile(Root() / "PHOTO" / PictureName(n), "old " + std::to_string(n));

  try {
    PullingReporter reporter([&] { card_->Unmount(true); });
    Write(Start(), Root(), 4, Now(), reporter, Volumes());
    FAIL() << "no error";
  } catch (const PictraError& error) {
    const std::string text = TextForUser(error);
    EXPECT_NE(text.find("Die Sicherung der Karte liegt in " +
                        (Start() / "Karte-Sicherung-20261214-103000").string()),
              std::string::npos)
        << text;
  }
  Files backup;
  for (int n = 1; n <= 6; ++n) backup["PHOTO/" + PictureName(n)] = "old " + std::to_string(n);
  backup["PHOTO/"] = "";
  EXPECT_EQ(Tree(Start() / "Karte-Sicherung-20261214-103000"), backup);
  EXPECT_TRUE(fs::is_empty(Root())) << "nothing written beside the card";

  // The card is back.
  ASSERT_TRUE(card_->Mount());
  EXPECT_TRUE(card_->Consistent());
  std::tm later = Now();
  later.tm_min = 31;
  Write(Start(), Root(), 4, later, quiet_, Volumes());
  Files expected = set;
  expected["PHOTO/"] = "";
  expected["QSOLOG/"] = "";
  EXPECT_EQ(Tree(Root()), expected);
  EXPECT_TRUE(card_->Consistent());
  EXPECT_EQ(Tree(Start() / "Karte-Sicherung-20261214-103000"), backup) << "the first backup stays";
}

}  // namespace
}  // namespace pictra
