// Whole runs of one PICTRA process, without a window: the list's entries and marks, the call sign
// and the options go in; files, boxes and progress lines come out. Sequences of runs in the same
// session stand for a failed run and its retry in the same window.

#include <gtest/gtest.h>

#include <ctime>
#include <set>
#include <string>
#include <vector>

#include "Expect.h"
#include "Faults.h"
#include "PictraError.h"
#include "PictureList.h"
#include "PictureName.h"
#include "RecordingReporter.h"
#include "RunSession.h"
#include "TempDir.h"

namespace pictra {
namespace {

namespace fs = std::filesystem;
using testing::ErrorOf;
using testing::Files;
using testing::Hex;
using testing::PictureBytes;
using testing::ReadFile;
using testing::RecordingReporter;
using testing::StartsWith;
using testing::TempDir;
using testing::Tree;
using testing::WriteFile;

std::tm PinnedNow() {
  return testing::CalendarTime(2015, 1, 2, 10, 30);
}

// The count bytes of QSOMNG.dat: N and N + 1.
std::string CountOfLogSet(const fs::path& startDirectory) {
  return ReadFile(startDirectory / "QSOLOG" / "QSOMNG.dat").substr(16, 4);
}

class SessionTest : public ::testing::Test {
 protected:
  // The list as the window reads it, with the given names marked.
  RunRequest Marking(const std::set<std::string>& marked) const {
    RunRequest request;
    const NameList list = ReadPictureList(dir_.path(), "*.jpg");
    for (std::size_t i = 0; i < list.size(); ++i) {
      request.entries.emplace_back(list[i]);
      request.marked.push_back(marked.count(request.entries.back()) > 0);
    }
    request.callSign = "QQ7ZX";
    return request;
  }

  RunRequest AllMarked() const {
    RunRequest request = Marking({});
    request.marked.assign(request.entries.size(), true);
    return request;
  }

  std::vector<std::string> Boxes() const { return reporter_.Of("box: "); }

  TempDir dir_;
  RecordingReporter reporter_;
  RunSession session_{dir_.path(), reporter_, nullptr, PinnedNow};
};

TEST_F(SessionTest, TypicalRun) {
  for (int i = 1; i <= 12; ++i) {
    const std::string name = "bild" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".jpg";
    WriteFile(dir_ / name, PictureBytes(name, i == 5 ? 60000 : 1000 + i));
  }
  EXPECT_EQ(session_.Run(Marking({"bild03.jpg", "bild05.jpg", "bild10.jpg"})), RunEnd::kClose);

  EXPECT_EQ(reporter_.events,
            (std::vector<std::string>{"box: Bild bild05.jpg zu groß", "line: MT7HWQ000001.jpg",
                                      "line: MT7HWQ000002.jpg"}));
  EXPECT_EQ(session_.PictureCount(), 2);
  EXPECT_EQ(session_.CallSign(), "QQ7ZX");
  EXPECT_EQ(ReadFile(dir_ / "PHOTO" / "MT7HWQ000001.jpg"), PictureBytes("bild03.jpg", 1003));
  EXPECT_EQ(ReadFile(dir_ / "PHOTO" / "MT7HWQ000002.jpg"), PictureBytes("bild10.jpg", 1010));
  EXPECT_FALSE(fs::exists(dir_ / "bild03.jpg"));
  EXPECT_TRUE(fs::exists(dir_ / "bild05.jpg"));
  EXPECT_EQ(CountOfLogSet(dir_.path()), Hex("00 02 00 03"));
  // Dated by the session's clock.
  EXPECT_EQ(ReadFile(dir_ / "QSOLOG" / "QSOPCTDIR.dat").substr(64, 16), "2015/01/02 00:01");
}

// Runs that end before anything moves, and those that move nothing: what stands afterwards.
TEST_F(SessionTest, RunsWithNothingToMove) {
  struct Case {
    const char* title;
    int pictures;  // p100.jpg, p101.jpg, ...
    bool markAll;  // or none
    const char* callSign;
    RunEnd end;
    std::vector<std::string> boxes;
    std::string error;   // the beginning of the error that ends the run
    bool photo, logSet;  // PHOTO and a log set for 0 pictures afterwards
  };
  for (const Case& c : std::vector<Case>{
           {"31 marked",
            31,
            true,
            "QQ7ZX",
            RunEnd::kClose,
            {"Mehr als 30 Bilder markiert, Abbruch"},
            "",
            false,
            false},
           {"an empty list", 0, true, "QQ7ZX", RunEnd::kClose, {}, "", false, true},
           {"nothing marked", 2, false, "QQ7ZX", RunEnd::kClose, {}, "", true, true},
           {"a control character in the call sign",
            2,
            true,
            "QQ\t7ZX",
            RunEnd::kClose,
            {},
            "Das Rufzeichen „QQ\xEF\xBF\xBD"
            "7ZX“ enthält ein Steuerzeichen.",
            false,
            false},
           {"a call sign too long",
            2,
            true,
            "ABCDEFGHIJKL",
            RunEnd::kClose,
            {},
            "Das Rufzeichen „ABCDEFGHIJKL“ ist zu lang: höchstens 10 Zeichen sind erlaubt.",
            false,
            false},
       }) {
    SCOPED_TRACE(c.title);
    TempDir dir;
    for (int i = 0; i < c.pictures; ++i) {
      WriteFile(dir / ("p" + std::to_string(100 + i) + ".jpg"), "picture " + std::to_string(i));
    }
    RecordingReporter reporter;
    RunSession session(dir.path(), reporter, nullptr, PinnedNow);
    RunRequest request;
    for (int i = 0; i < c.pictures; ++i) {
      request.entries.push_back("p" + std::to_string(100 + i) + ".jpg");
      request.marked.push_back(c.markAll);
    }
    request.callSign = c.callSign;
    const Files before = Tree(dir.path());
    const std::string error = ErrorOf([&] { EXPECT_EQ(session.Run(request), c.end); });
    EXPECT_EQ(error, c.error.empty() ? "no error" : c.error);
    EXPECT_EQ(reporter.Of("box: "), c.boxes);
    EXPECT_EQ(fs::is_directory(dir / "PHOTO"), c.photo);
    if (c.photo) {
      EXPECT_TRUE(fs::is_empty(dir / "PHOTO"));
    }
    if (c.logSet) {
      EXPECT_EQ(CountOfLogSet(dir.path()), Hex("00 00 00 01"));
      EXPECT_EQ(ReadFile(dir / "QSOLOG" / "QSOPCTDIR.dat"), "");
    } else {
      EXPECT_EQ(Tree(dir.path()), before);
    }
    for (int i = 0; i < c.pictures && !c.markAll; ++i) {
      EXPECT_TRUE(fs::exists(dir / ("p" + std::to_string(100 + i) + ".jpg")));
    }
  }
}

TEST_F(SessionTest, TheTypedCallSignIsSavedAndWrittenIntoEveryRecord) {
  for (const char* name : {"a.jpg", "b.jpg"}) WriteFile(dir_ / name, name);
  RunRequest request = AllMarked();
  request.callSign = "DL2ÄB";
  session_.Run(request);
  EXPECT_EQ(session_.CallSign(), "DL2ÄB");
  // Options the user did not touch leave the file alone.
  EXPECT_EQ(ReadFile(dir_ / "PICTRABilder.ini"),
            "[Call]\r\nCALL=DL2\xC4"
            "B\r\n");
  const std::string log = ReadFile(dir_ / "QSOLOG" / "QSOPCTDIR.dat");
  ASSERT_EQ(log.size(), 256u);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(log.substr(i * 128 + 30, 10), Hex("44 4C 32 C4 42 FF FF FF FF FF")) << i;
  }
}

TEST_F(SessionTest, AFailedRunAndItsRetryInTheSameSession) {
  for (const char* name : {"a.jpg", "b.jpg"}) WriteFile(dir_ / name, name);
  WriteFile(dir_ / "QSOLOG", "in the way");
  EXPECT_EQ(ErrorOf([&] { session_.Run(AllMarked()); }),
            "Verzeichnis " + (dir_ / "QSOLOG").string() + " kann nicht erstellt werden");
  EXPECT_EQ(session_.PictureCount(), 2) << "the moved pictures stay counted";
  EXPECT_EQ(ReadFile(dir_ / "PHOTO" / "MT7HWQ000002.jpg"), "b.jpg");

  fs::remove(dir_ / "QSOLOG");
  reporter_.events.clear();
  EXPECT_EQ(session_.Run(AllMarked()), RunEnd::kClose);  // the list is empty now
  EXPECT_TRUE(Boxes().empty()) << "no false \"nicht gefunden\" boxes";
  EXPECT_EQ(CountOfLogSet(dir_.path()), Hex("00 02 00 03"));
  EXPECT_EQ(ReadFile(dir_ / "PHOTO" / "MT7HWQ000001.jpg"), "a.jpg");
}

// Eight pictures, picture 4 too large for the disk: the run fails part-way; the retry places the
// rest after the first three.
TEST_F(SessionTest, RetryAfterAFullDiskPlacesTheRestAfterTheFirstPictures) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows has no file size limit to make a write fail as a full disk does";
#else
  std::vector<std::string> pictures;
  for (int i = 1; i <= 8; ++i) {
    const std::string name = "p" + std::to_string(i) + ".jpg";
    pictures.push_back(PictureBytes(name, i == 4 ? 30000 : 12000));
    WriteFile(dir_ / name, pictures.back());
  }
  std::string error;
  {
    testing::FileSizeLimit limit(20000);
    error = ErrorOf([&] { session_.Run(AllMarked()); });
  }
  EXPECT_TRUE(StartsWith(error, "Datei " + (dir_ / "PHOTO" / "MT7HWQ000004.jpg").string() +
                                    " kann nicht erstellt werden: "));
  EXPECT_EQ(session_.PictureCount(), 3);

  reporter_.events.clear();
  EXPECT_EQ(session_.Run(AllMarked()), RunEnd::kClose);
  EXPECT_TRUE(Boxes().empty());
  Files expected = {{"PHOTO/", ""}, {"QSOLOG/", ""}, {"PICTRABilder.ini", ""}};
  for (int n = 1; n <= 8; ++n) expected["PHOTO/" + PictureName(n)] = pictures[n - 1];
  Files tree = Tree(dir_.path());
  for (const char* file :
       {"PICTRABilder.ini", "QSOLOG/QSOMNG.dat", "QSOLOG/QSOPCTFAT.dat", "QSOLOG/QSOPCTDIR.dat"}) {
    expected[file] = tree[file];
  }
  EXPECT_EQ(tree, expected);
  EXPECT_EQ(tree["QSOLOG/QSOMNG.dat"].substr(16, 4), Hex("00 08 00 09"));
  EXPECT_EQ(tree["QSOLOG/QSOPCTDIR.dat"].size(), 8u * 128);
#endif
}

// A second PICTRA in a directory whose PHOTO holds an earlier set: the earlier files go whole into
// a backup directory dated by the clock, and PHOTO holds only the new set.
TEST_F(SessionTest, AnEarlierSetInPhotoIsSetAsideByTheFirstRun) {
  fs::create_directory(dir_ / "PHOTO");
  for (int n = 1; n <= 3; ++n) {
    WriteFile(dir_ / "PHOTO" / PictureName(n), "earlier " + PictureName(n));
  }
  WriteFile(dir_ / "PHOTO" / "notes.txt", "earlier notes");
  WriteFile(dir_ / "new.jpg", "new picture");
  session_.Run(AllMarked());

  const fs::path backup = dir_ / "PHOTO-Sicherung-20150102-103000";
  EXPECT_EQ(reporter_.Of("info: "),
            std::vector<std::string>{"In PHOTO standen 4 Dateien einer früheren Zusammenstellung; "
                                     "sie wurden nach " +
                                     backup.string() + " verschoben."});
  EXPECT_EQ(Tree(dir_ / "PHOTO"), (Files{{"MT7HWQ000001.jpg", "new picture"}}));
  EXPECT_EQ(Tree(backup), (Files{{"MT7HWQ000001.jpg", "earlier MT7HWQ000001.jpg"},
                                 {"MT7HWQ000002.jpg", "earlier MT7HWQ000002.jpg"},
                                 {"MT7HWQ000003.jpg", "earlier MT7HWQ000003.jpg"},
                                 {"notes.txt", "earlier notes"}}));
  EXPECT_EQ(CountOfLogSet(dir_.path()), Hex("00 01 00 02"));
}

// 27 pictures placed by a run that failed at the log set; the retry may add only 3 more.
TEST_F(SessionTest, MoreThanTheSetHasRoomForIsRefusedAndTheWindowStaysOpen) {
  for (int i = 0; i < 27; ++i) WriteFile(dir_ / ("a" + std::to_string(100 + i) + ".jpg"), "a");
  WriteFile(dir_ / "QSOLOG", "in the way");
  EXPECT_NE(ErrorOf([&] { session_.Run(AllMarked()); }), "no error");
  ASSERT_EQ(session_.PictureCount(), 27);
  fs::remove(dir_ / "QSOLOG");

  for (int i = 0; i < 5; ++i) WriteFile(dir_ / ("p" + std::to_string(i) + ".jpg"), "picture");
  const Files before = Tree(dir_.path());
  reporter_.events.clear();
  EXPECT_EQ(session_.Run(AllMarked()), RunEnd::kStayOpen);
  EXPECT_EQ(Boxes(), std::vector<std::string>{"In PHOTO stehen schon 27 Bilder dieses Satzes; es "
                                              "dürfen nur noch 3 weitere markiert werden."});
  EXPECT_EQ(Tree(dir_.path()), before);

  EXPECT_EQ(session_.Run(Marking({"p0.jpg", "p1.jpg", "p2.jpg"})), RunEnd::kClose);
  EXPECT_EQ(CountOfLogSet(dir_.path()), Hex("00 1E 00 1F"));
}

// ---- The card ---------------------------------------------------------------------------------

TEST_F(SessionTest, TheSetGoesOntoTheChosenCardAndTheChoiceIsKept) {
  TempDir card;
  fs::create_directories(card / "PHOTO");
  WriteFile(card / "PHOTO" / "MT7HWQ000009.jpg", "old picture on the card");
  for (const char* name : {"a.jpg", "b.jpg"}) WriteFile(dir_ / name, name);
  RunRequest request = AllMarked();
  request.card = card.path();
  request.cardSettingChanged = card.path().string();
  EXPECT_EQ(session_.Run(request), RunEnd::kClose);

  const fs::path backup = dir_ / "Karte-Sicherung-20150102-103000";
  EXPECT_EQ(reporter_.Of("info: "),
            std::vector<std::string>{"2 Bilder und 3 Logdateien wurden auf die Karte " +
                                     card.path().string() +
                                     " geschrieben und geprüft.\nWas die Karte vorher hielt, "
                                     "liegt in " +
                                     backup.string() + "."});
  EXPECT_EQ(reporter_.Of("line: "),
            (std::vector<std::string>{
                "MT7HWQ000001.jpg", "MT7HWQ000002.jpg", "Karte: PHOTO/MT7HWQ000001.jpg",
                "Karte: PHOTO/MT7HWQ000002.jpg", "Karte: QSOLOG/QSOMNG.dat",
                "Karte: QSOLOG/QSOPCTFAT.dat", "Karte: QSOLOG/QSOPCTDIR.dat"}));
  EXPECT_EQ(ReadFile(card / "PHOTO" / "MT7HWQ000001.jpg"), "a.jpg");
  EXPECT_EQ(ReadFile(card / "QSOLOG" / "QSOMNG.dat"), ReadFile(dir_ / "QSOLOG" / "QSOMNG.dat"));
  EXPECT_FALSE(fs::exists(card / "PHOTO" / "MT7HWQ000009.jpg"));
  EXPECT_EQ(ReadFile(backup / "PHOTO" / "MT7HWQ000009.jpg"), "old picture on the card");
  EXPECT_EQ(ReadFile(dir_ / "PICTRABilder.ini"),
            "[Call]\r\nCALL=QQ7ZX\r\n[Optionen]\r\nKarte=" + card.path().string() + "\r\n");
}

TEST_F(SessionTest, ACardThatFailsAndTheRetryThatWritesOnlyTheCard) {
  TempDir parent;
  const fs::path card = parent / "card";  // not there yet: the card is not in its reader
  WriteFile(dir_ / "a.jpg", "a");
  RunRequest request = AllMarked();
  request.card = card;
  EXPECT_EQ(ErrorOf([&] { session_.Run(request); }),
            "Die Karte " + card.string() + " ist nicht erreichbar.");
  EXPECT_EQ(ReadFile(dir_ / "PHOTO" / "MT7HWQ000001.jpg"), "a");
  EXPECT_EQ(CountOfLogSet(dir_.path()), Hex("00 01 00 02"));

  fs::create_directory(card);  // the card is back
  const Files here = Tree(dir_.path());
  reporter_.events.clear();
  EXPECT_EQ(session_.Run(request), RunEnd::kClose);
  ASSERT_EQ(reporter_.Of("info: ").size(), 1u);
  EXPECT_TRUE(StartsWith(reporter_.Of("info: ")[0], "1 Bild und 3 Logdateien"));
  EXPECT_EQ(Tree(dir_.path()), here) << "only the card is written";
  EXPECT_EQ(ReadFile(card / "PHOTO" / "MT7HWQ000001.jpg"), "a");
}

TEST_F(SessionTest, WithoutACardTheSettingsFileKeepsNoCard) {
  WriteFile(dir_ / "a.jpg", "a");
  session_.Run(AllMarked());
  EXPECT_EQ(ReadFile(dir_ / "PICTRABilder.ini"), "[Call]\r\nCALL=QQ7ZX\r\n");
}

// The shrinker takes the pictures that are too large only when the run asks for it.
class NamingShrinker : public PictureShrinker {
 public:
  std::optional<std::string> Shrink(const fs::path& picture, std::uintmax_t) override {
    return "shrunk " + PathText(picture.filename());
  }
};

TEST(SessionShrinkTest, TheShrinkOptionDecidesAndIsKeptOnceChanged) {
  for (bool shrink : {false, true}) {
    SCOPED_TRACE(shrink);
    TempDir dir;
    WriteFile(dir / "large.jpg", PictureBytes("large", 50000));
    RecordingReporter reporter;
    NamingShrinker shrinker;
    RunSession session(dir.path(), reporter, &shrinker, PinnedNow);
    RunRequest request{{"large.jpg"}, {true}, "QQ7ZX", shrink, true};
    session.Run(request);
    EXPECT_EQ(reporter.Of("box: "), shrink ? std::vector<std::string>{}
                                           : std::vector<std::string>{"Bild large.jpg zu groß"});
    EXPECT_EQ(fs::exists(dir / "PHOTO" / "MT7HWQ000001.jpg"), shrink);
    if (shrink) {
      EXPECT_EQ(ReadFile(dir / "PHOTO" / "MT7HWQ000001.jpg"), "shrunk large.jpg");
    }
    EXPECT_TRUE(fs::exists(dir / "large.jpg")) << "the original stays";
    EXPECT_EQ(ReadFile(dir / "PICTRABilder.ini"),
              std::string("[Call]\r\nCALL=QQ7ZX\r\n[Optionen]\r\n"
                          "Verkleinern=") +
                  (shrink ? "1" : "0") + "\r\n");
  }
}

}  // namespace
}  // namespace pictra
