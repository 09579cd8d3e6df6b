// Whole runs of one PICTRA process, without a window: the list's entries and marks, the call sign
// and the options go in; files, boxes and progress lines come out. Sequences of runs in the same
// session stand for a failed run and its retry in the same window.

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <deque>
#include <functional>
#include <iterator>
#include <memory>
#include <new>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/PictraError.h"
#include "base/Progress.h"
#include "card/CardCheck.h"
#include "disk/EntryItself.h"
#include "logset/LogSetWriter.h"
#include "logset/PictureName.h"
#include "pictures/PictureList.h"
#include "platform/Platform.h"
#include "session/RunSession.h"
#include "tests/Expect.h"
#include "tests/FatCard.h"
#include "tests/Faults.h"
#include "tests/PlainCards.h"
#include "tests/RadioCard.h"
#include "tests/RecordingReporter.h"
#include "tests/Said.h"
#include "tests/TempDir.h"

#ifdef __linux__
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace pictra {
namespace {

namespace fs = std::filesystem;
using testing::ActingReporter;
using testing::ErrorOf;
using testing::Files;
using testing::Hex;
using testing::PictureBytes;
using testing::ReadFile;
using testing::RecordingReporter;
using testing::StartsWith;
using testing::TempDir;
using testing::TinyJpeg;
using testing::Tree;
using testing::WriteFile;

std::tm PinnedNow() {
  return testing::CalendarTime(2015, 1, 2, 10, 30);
}

// The count bytes of QSOMNG.dat: N and N + 1.
std::string CountOfLogSet(const fs::path& startDirectory) {
  return ReadFile(startDirectory / "QSOLOG" / "QSOMNG.dat").substr(16, 4);
}

// What a run that the user stopped threw.
std::optional<WorkStopped> StopOf(const std::function<void()>& run) {
  try {
    run();
  } catch (const WorkStopped& stop) {
    return stop;
  }
  return std::nullopt;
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
  ActingReporter reporter_;
  testing::PlainCards cards_;  // plain directories stand for cards
  RunSession session_{dir_.path(), reporter_, nullptr, PinnedNow, {}, cards_.Rule()};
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

// A marked file the radio cannot show is refused with a box, stays, and leaves no gap; the card
// check, with the same decode, finds the same bytes in a set. The decode stands in for the
// window's, which refuses what it cannot decode.
TEST(SessionPictureRuleTest, TheRunRefusesWhatTheCardCheckFinds) {
  const std::string grey = TinyJpeg("grey");
  const PictureDamage decode = [&](std::string_view jpeg) -> std::optional<Message> {
    if (jpeg != grey) return std::nullopt;
    return Say(MessageId::kJpegUndecodable);
  };
  struct Case {
    std::string name;
    std::string bytes;
    std::string cause;    // in the run's box
    std::string finding;  // the beginning of the card check's finding
  };
  const std::string entry = "PHOTO/" + PictureName(1);
  for (const Case& c : std::vector<Case>{
           {"leer.jpg", "", "die Datei ist leer", entry + " ist leer."},
           {"textdatei.jpg", "0123456789", "die Datei ist kein JPEG-Bild",
            entry + ": die Datei ist kein JPEG-Bild."},
           {"nurmarker.jpg", Hex("FF D8 FF D9"), "die Datei ist kein JPEG-Bild",
            entry + ": die Datei ist kein JPEG-Bild."},
           {"grau.jpg", grey, "die Bilddaten lassen sich nicht entschlüsseln",
            entry + ": die Bilddaten lassen sich nicht entschlüsseln."},
       }) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    WriteFile(dir / c.name, c.bytes);
    WriteFile(dir / "gut.jpg", TinyJpeg("gut"));
    RecordingReporter reporter;
    RunSession session(dir.path(), reporter, nullptr, PinnedNow, decode);
    EXPECT_EQ(session.Run({{"gut.jpg", c.name}, {true, true}, "QQ7ZX"}), RunEnd::kClose);
    EXPECT_EQ(reporter.Of("box: "),
              std::vector<std::string>{"Bild " + c.name + " wird nicht übernommen: " + c.cause});
    EXPECT_EQ(ReadFile(dir / c.name), c.bytes);
    EXPECT_EQ(Tree(dir / "PHOTO"), (Files{{PictureName(1), TinyJpeg("gut")}}));
    EXPECT_EQ(CountOfLogSet(dir.path()), Hex("00 01 00 02"));
    EXPECT_TRUE(CheckCardSet(dir.path(), decode).findings.empty());

    WriteFile(dir / "PHOTO" / PictureName(1), c.bytes);
    const CardCheck check = CheckCardSet(dir.path(), decode);
    ASSERT_EQ(check.findings.size(), 1u);
    EXPECT_TRUE(StartsWith(Render(check.findings[0].text), c.finding));
  }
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
  for (const char* name : {"a.jpg", "b.jpg"}) WriteFile(dir_ / name, TinyJpeg(name));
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

// A file named QSOLOG that comes while the pictures move: the run fails part-way, and its box
// says that the pictures are in PHOTO and that the right button goes on.
TEST_F(SessionTest, AFailedRunAndItsRetryInTheSameSession) {
  for (const char* name : {"a.jpg", "b.jpg"}) WriteFile(dir_ / name, TinyJpeg(name));
  reporter_.atLine = PictureName(2);
  reporter_.onLine = [&] { WriteFile(dir_ / "QSOLOG", "in the way"); };
  EXPECT_EQ(ErrorOf([&] { session_.Run(AllMarked()); }),
            "Verzeichnis " + (dir_ / "QSOLOG").string() + " kann nicht erstellt werden: " +
                platform::ErrorText(std::make_error_code(std::errc::file_exists)) +
                "\nDie 2 Bilder des Satzes stehen schon in PHOTO; es fehlen noch die Logdateien "
                "in QSOLOG. Sobald die Ursache behoben ist, setzt die rechte Maustaste über der "
                "Liste den Lauf fort.");
  EXPECT_EQ(session_.PictureCount(), 2) << "the moved pictures stay counted";
  EXPECT_EQ(ReadFile(dir_ / "PHOTO" / "MT7HWQ000002.jpg"), TinyJpeg("b.jpg"));

  fs::remove(dir_ / "QSOLOG");
  reporter_.events.clear();
  EXPECT_EQ(session_.Run(AllMarked()), RunEnd::kClose);  // the list is empty now
  EXPECT_TRUE(Boxes().empty()) << "no false \"nicht gefunden\" boxes";
  EXPECT_EQ(CountOfLogSet(dir_.path()), Hex("00 02 00 03"));
  EXPECT_EQ(ReadFile(dir_ / "PHOTO" / "MT7HWQ000001.jpg"), TinyJpeg("a.jpg"));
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
// a backup directory dated by the clock, the log files that described them into another, and PHOTO
// and QSOLOG hold only the new set.
TEST_F(SessionTest, AnEarlierSetInPhotoIsSetAsideByTheFirstRun) {
  fs::create_directory(dir_ / "PHOTO");
  for (int n = 1; n <= 3; ++n) {
    WriteFile(dir_ / "PHOTO" / PictureName(n), "earlier " + PictureName(n));
  }
  WriteFile(dir_ / "PHOTO" / "notes.txt", "earlier notes");
  WriteLogSet(dir_.path(), "DL1ABC", 3, {2014, 6, 7});
  const Files earlierLog = Tree(dir_ / "QSOLOG");
  WriteFile(dir_ / "new.jpg", TinyJpeg("new picture"));
  session_.Run(AllMarked());

  const fs::path backup = dir_ / "PHOTO-Sicherung-20150102-103000";
  const fs::path logBackup = dir_ / "QSOLOG-Sicherung-20150102-103000";
  EXPECT_EQ(reporter_.Of("info: "),
            std::vector<std::string>{"In PHOTO standen 4 Dateien einer früheren Zusammenstellung; "
                                     "sie wurden nach " +
                                     backup.string() +
                                     " verschoben.\nDie 3 Logdateien dieser Zusammenstellung aus "
                                     "QSOLOG wurden nach " +
                                     logBackup.string() + " gesichert."});
  EXPECT_EQ(Tree(logBackup), earlierLog);
  EXPECT_EQ(earlierLog.size(), 3u);
  EXPECT_EQ(Tree(dir_ / "PHOTO"), (Files{{"MT7HWQ000001.jpg", TinyJpeg("new picture")}}));
  EXPECT_EQ(Tree(backup), (Files{{"MT7HWQ000001.jpg", "earlier MT7HWQ000001.jpg"},
                                 {"MT7HWQ000002.jpg", "earlier MT7HWQ000002.jpg"},
                                 {"MT7HWQ000003.jpg", "earlier MT7HWQ000003.jpg"},
                                 {"notes.txt", "earlier notes"}}));
  EXPECT_EQ(CountOfLogSet(dir_.path()), Hex("00 01 00 02"));
}

// PHOTO as a run that failed or was cut off leaves it: pictures 1..k, and no log set for them (or
// one for another count). The first run asks; Ja, the default, continues the set.
TEST_F(SessionTest, AnUnfinishedSetIsContinuedOrSetAsideAsTheUserSays) {
  struct Case {
    const char* title;
    Files logSet;  // QSOLOG before
    std::deque<bool> answers;
    bool asked, continued;
  };
  const std::string three =
      Hex("FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF 00 03 00 04") + std::string(12, '\xFF');
  const std::string two =
      Hex("FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF 00 02 00 03") + std::string(12, '\xFF');
  const Files complete = {{"QSOMNG.dat", three},
                          {"QSOPCTFAT.dat", std::string(12, '\x40')},
                          {"QSOPCTDIR.dat", std::string(3 * 128, ' ')}};
  for (const Case& c : std::vector<Case>{
           {"no log set, Enter", {}, {}, true, true},
           {"a log set for another count, Ja", {{"QSOMNG.dat", two}}, {true}, true, true},
           {"no log set, Nein", {}, {false}, true, false},
           {"a complete set", complete, {}, false, false},
       }) {
    SCOPED_TRACE(c.title);
    TempDir dir;
    fs::create_directories(dir / "PHOTO");
    fs::create_directories(dir / "QSOLOG");
    for (int n = 1; n <= 3; ++n)
      WriteFile(dir / "PHOTO" / PictureName(n), "earlier " + PictureName(n));
    for (const auto& [name, bytes] : c.logSet) WriteFile(dir / "QSOLOG" / name, bytes);
    WriteFile(dir / "new.jpg", TinyJpeg("new picture"));
    RecordingReporter reporter;
    reporter.answers = c.answers;
    RunSession session(dir.path(), reporter, nullptr, PinnedNow);
    EXPECT_EQ(session.Run({{"new.jpg"}, {true}, "QQ7ZX"}), RunEnd::kClose);

    const std::vector<std::string> question = {
        "In PHOTO stehen 3 Bilder eines nicht abgeschlossenen Satzes. Ja: die neuen Bilder kommen "
        "dahinter (ab Nummer 4). Nein: sie werden nach PHOTO-Sicherung-… gelegt."};
    EXPECT_EQ(reporter.Of("ask: "), c.asked ? question : std::vector<std::string>{});
    if (c.continued) {
      EXPECT_EQ(session.PictureCount(), 4);
      EXPECT_EQ(ReadFile(dir / "PHOTO" / PictureName(2)), "earlier " + PictureName(2));
      EXPECT_EQ(ReadFile(dir / "PHOTO" / PictureName(4)), TinyJpeg("new picture"));
      EXPECT_EQ(CountOfLogSet(dir.path()), Hex("00 04 00 05"));
      EXPECT_FALSE(fs::exists(dir / "PHOTO-Sicherung-20150102-103000"));
    } else {
      EXPECT_EQ(session.PictureCount(), 1);
      EXPECT_EQ(Tree(dir / "PHOTO"), (Files{{PictureName(1), TinyJpeg("new picture")}}));
      EXPECT_EQ(Tree(dir / "PHOTO-Sicherung-20150102-103000").size(), 3u);
      EXPECT_EQ(CountOfLogSet(dir.path()), Hex("00 01 00 02"));
    }
  }
}

#ifdef __linux__
// A PICTRA killed right after it deleted the first source: the next start continues the set, and
// every picture stands in PHOTO or where it was, in the set that goes to the radio.
TEST(SessionCrashTest, KilledAfterTheFirstDeleteAndStartedAgain) {
  TempDir dir;
  std::vector<std::string> names = {"a.jpg", "b.jpg", "c.jpg"};
  for (const std::string& name : names) WriteFile(dir / name, TinyJpeg("picture " + name));
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // b.jpg changes after it was read; its box comes after a.jpg's source is gone: die there.
    class Killing : public RecordingReporter {
     public:
      explicit Killing(fs::path dir) : dir_(std::move(dir)) {}
      void AddProgressLine(const std::string& line) override {
        if (line == "MT7HWQ000003.jpg") WriteFile(dir_ / "b.jpg", "changed");
      }
      void ShowError(const std::string&) override { ::_exit(9); }

     private:
      fs::path dir_;
    } killing(dir.path());
    RunSession session(dir.path(), killing, nullptr, PinnedNow);
    session.Run({names, {true, true, true}, "QQ7ZX"});
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 9);
  ASSERT_FALSE(fs::exists(dir / "a.jpg")) << "killed after the first delete";
  ASSERT_FALSE(fs::exists(dir / "QSOLOG"));

  WriteFile(dir / "d.jpg", TinyJpeg("picture d.jpg"));
  RecordingReporter reporter;
  RunSession next(dir.path(), reporter, nullptr, PinnedNow);
  EXPECT_EQ(next.Run({{"d.jpg"}, {true}, "QQ7ZX"}), RunEnd::kClose);
  EXPECT_EQ(reporter.Of("ask: ").size(), 1u);
  EXPECT_EQ(Tree(dir / "PHOTO"), (Files{{PictureName(1), TinyJpeg("picture a.jpg")},
                                        {PictureName(2), TinyJpeg("picture b.jpg")},
                                        {PictureName(3), TinyJpeg("picture c.jpg")},
                                        {PictureName(4), TinyJpeg("picture d.jpg")}}));
  EXPECT_EQ(CountOfLogSet(dir.path()), Hex("00 04 00 05"));
}
#endif

// 27 pictures placed by a run that failed at the log set; the retry may add only 3 more.
TEST_F(SessionTest, MoreThanTheSetHasRoomForIsRefusedAndTheWindowStaysOpen) {
  for (int i = 0; i < 27; ++i) {
    WriteFile(dir_ / ("a" + std::to_string(100 + i) + ".jpg"), TinyJpeg("a"));
  }
  reporter_.atLine = PictureName(27);
  reporter_.onLine = [&] { WriteFile(dir_ / "QSOLOG", "in the way"); };
  EXPECT_NE(ErrorOf([&] { session_.Run(AllMarked()); }), "no error");
  ASSERT_EQ(session_.PictureCount(), 27);
  fs::remove(dir_ / "QSOLOG");

  for (int i = 0; i < 5; ++i) WriteFile(dir_ / ("p" + std::to_string(i) + ".jpg"), TinyJpeg("p"));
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

// The run's request for the pictures of directory, all marked.
RunRequest AllOf(const fs::path& directory) {
  RunRequest request;
  const NameList list = ReadPictureList(directory, "*.jpg");
  for (std::size_t i = 0; i < list.size(); ++i) {
    request.entries.emplace_back(list[i]);
    request.marked.push_back(true);
  }
  request.callSign = "QQ7ZX";
  return request;
}

// The run's request with the card ticked and chosen.
RunRequest WithCard(RunRequest request, const fs::path& card) {
  request.cardTicked = true;
  request.card = card;
  request.cardSettingChanged = PathText(card);
  return request;
}

TEST_F(SessionTest, ACardThatHoldsASetIsReplacedOnlyWhenTheUserSaysSo) {
  TempDir card;
  fs::create_directories(card / "PHOTO");
  fs::create_directories(card / "QSOLOG");
  WriteFile(card / "PHOTO" / "MT7HWQ000009.jpg", "old picture on the card");
  WriteFile(card / "QSOLOG" / "QSOMNG.dat", "old management");
  for (const char* name : {"a.jpg", "b.jpg"}) WriteFile(dir_ / name, testing::TinyJpeg(name));
  const Files here = Tree(dir_.path());
  const Files onCard = Tree(card.path());
  const std::string question = "Auf der Karte " + card.path().string() +
                               " stehen 1 Bild und 1 Logdatei. Sie werden nach Karte-Sicherung-… "
                               "im Bildverzeichnis gesichert und durch 2 neue Bilder ersetzt. "
                               "Weiter?";

  // Enter, or Nein: nothing starts.
  EXPECT_EQ(session_.Run(WithCard(AllMarked(), card.path())), RunEnd::kStayOpen);
  EXPECT_EQ(reporter_.events, std::vector<std::string>{"ask: " + question});
  EXPECT_EQ(Tree(dir_.path()), here);
  EXPECT_EQ(Tree(card.path()), onCard);

  reporter_.events.clear();
  reporter_.answers = {true};
  EXPECT_EQ(session_.Run(WithCard(AllMarked(), card.path())), RunEnd::kClose);
  const fs::path backup = dir_ / "Karte-Sicherung-20150102-103000";
  EXPECT_EQ(reporter_.Of("info: "),
            std::vector<std::string>{"2 Bilder und 3 Logdateien wurden auf die Karte " +
                                     card.path().string() +
                                     " geschrieben und geprüft.\nDer bisherige Inhalt der Karte "
                                     "liegt in " +
                                     backup.string() +
                                     ".\nDie Karte, wie das Funkgerät sie liest: 2 Bilder, 3 "
                                     "Logdateien, 0 Befunde."});
  EXPECT_EQ(reporter_.Of("line: "),
            (std::vector<std::string>{
                "MT7HWQ000001.jpg", "MT7HWQ000002.jpg", "Karte: PHOTO/MT7HWQ000001.jpg",
                "Karte: PHOTO/MT7HWQ000002.jpg", "Karte: QSOLOG/QSOMNG.dat",
                "Karte: QSOLOG/QSOPCTFAT.dat", "Karte: QSOLOG/QSOPCTDIR.dat"}));
  EXPECT_EQ(ReadFile(card / "PHOTO" / "MT7HWQ000001.jpg"), testing::TinyJpeg("a.jpg"));
  EXPECT_EQ(ReadFile(card / "QSOLOG" / "QSOMNG.dat"), ReadFile(dir_ / "QSOLOG" / "QSOMNG.dat"));
  EXPECT_EQ(Tree(backup), (Files{{"PHOTO/", ""},
                                 {"PHOTO/MT7HWQ000009.jpg", "old picture on the card"},
                                 {"QSOLOG/", ""},
                                 {"QSOLOG/QSOMNG.dat", "old management"}}));
  EXPECT_EQ(ReadFile(dir_ / "PICTRABilder.ini"),
            "[Call]\r\nCALL=QQ7ZX\r\n[Optionen]\r\nKarte=" + card.path().string() + "\r\n");
}

// A card the radio has used holds pictures from other stations: before the question about
// replacing them, one that counts them, names their call signs and offers to fetch them first;
// the backup says in Bilder.csv whose each picture is.
TEST_F(SessionTest, PicturesFromOtherStationsAreNamedAndOfferedForFetchingFirst) {
  TempDir card;
  const Files radio = testing::RadioWrittenCard();
  testing::LayCard(card.path(), radio);
  for (const char* name : {"a.jpg", "b.jpg"}) WriteFile(dir_ / name, TinyJpeg(name));
  const Files onCard = Tree(card.path());
  const std::string fetchQuestion =
      "ask: Auf der Karte " + card.path().string() +
      " stehen 3 Bilder, die von anderen Stationen empfangen wurden: DL1ABC/P und OE3XYZ. Erst "
      "Bilder holen? Sie werden nach Karte-Bilder-… im Bildverzeichnis kopiert, benannt nach "
      "Absender und Zeit; die Karte bleibt dabei, wie sie ist.";
  const std::string replaceQuestion =
      "ask: Von anderen Stationen empfangen: 3 Bilder auf der Karte, von DL1ABC/P und OE3XYZ. Die "
      "Sicherung nennt in Bilder.csv, von wem jedes ist.\nAuf der Karte " +
      card.path().string() +
      " stehen 4 Bilder und 3 Logdateien. Sie werden nach Karte-Sicherung-… im Bildverzeichnis "
      "gesichert und durch 2 neue Bilder ersetzt. Weiter?";

  // Ja (the default) fetches them; Nein then starts nothing.
  reporter_.answers = {true, false};
  EXPECT_EQ(session_.Run(WithCard(AllMarked(), card.path())), RunEnd::kStayOpen);
  const fs::path fetched = dir_ / "Karte-Bilder-20150102-103000";
  EXPECT_EQ(reporter_.events,
            (std::vector<std::string>{fetchQuestion,
                                      "info: 4 Bilder der Karte " + card.path().string() +
                                          " wurden nach " + fetched.string() +
                                          " kopiert und Byte für Byte mit der Karte verglichen; "
                                          "Bilder.csv daneben nennt Absender und Zeit.\nAuf der "
                                          "Karte wurde nichts verändert.",
                                      replaceQuestion}));
  EXPECT_EQ(Tree(fetched).size(), 5u);
  EXPECT_EQ(Tree(card.path()), onCard);

  // Nein to the fetch, Ja to the replacement: the backup holds Bilder.csv beside its PHOTO.
  reporter_.events.clear();
  reporter_.answers = {false, true};
  EXPECT_EQ(session_.Run(WithCard(AllMarked(), card.path())), RunEnd::kClose);
  ASSERT_GE(reporter_.events.size(), 2u);
  EXPECT_EQ(reporter_.events[0], fetchQuestion);
  EXPECT_EQ(reporter_.events[1], replaceQuestion);
  auto size = [&](int n) {
    return std::to_string(radio.at("PHOTO/MT7HWQ00000" + std::to_string(n) + ".jpg").size());
  };
  EXPECT_EQ(
      ReadFile(dir_ / "Karte-Sicherung-20150102-103000" / "Bilder.csv"),
      "\xEF\xBB\xBF"
      "Nr. auf der Karte;Datei;Rufzeichen;Empfänger;Gerätekennung;Datum;Zeit;Name auf der "
      "Karte;Bytes\r\n"
      "1;PHOTO/MT7HWQ000001.jpg;DL1ABC/P;DK2XY;A1B2C3;24.12.2026;18:05;MT7HWQ000001.jpg;" +
          size(1) +
          "\r\n"
          "2;PHOTO/MT7HWQ000002.jpg;OE3XYZ;ALL;QQ9ZZZ;25.12.2026;09:30;MT7HWQ000002.jpg;" +
          size(2) +
          "\r\n"
          "3;PHOTO/MT7HWQ000003.jpg;QQ7ZX;ALL;T7HWQ;02.01.2015;00:03;MT7HWQ000003.jpg;" +
          size(3) +
          "\r\n"
          "4;PHOTO/MT7HWQ000004.jpg;DL1ABC/P;DK2XY;A1B2C3;24.12.2026;18:05;MT7HWQ000004.jpg;" +
          size(4) + "\r\n");
}

// A right-click with nothing marked would put an empty set onto the card: it always asks.
TEST_F(SessionTest, AStrayRightClickAsksBeforeEmptyingTheCard) {
  TempDir card;
  fs::create_directories(card / "PHOTO");
  for (int n = 1; n <= 3; ++n) WriteFile(card / "PHOTO" / PictureName(n), "on the card");
  WriteFile(dir_ / "a.jpg", "a");
  const Files onCard = Tree(card.path());
  EXPECT_EQ(session_.Run(WithCard(Marking({}), card.path())), RunEnd::kStayOpen);
  EXPECT_EQ(reporter_.events,
            std::vector<std::string>{"ask: Auf der Karte " + card.path().string() +
                                     " stehen 3 Bilder. Sie werden nach "
                                     "Karte-Sicherung-… im Bildverzeichnis gesichert und durch 0 "
                                     "neue Bilder ersetzt. Weiter?"});
  EXPECT_EQ(Tree(card.path()), onCard);
  EXPECT_FALSE(fs::exists(dir_ / "PHOTO"));
  EXPECT_FALSE(fs::exists(dir_ / "QSOLOG"));
}

// Cards that must not be written: refused before anything moves, the window stays open.
TEST_F(SessionTest, CardsThatOverlapTheStartDirectoryAreRefused) {
  struct Case {
    const char* title;
    std::string card;  // relative to the test directory; "" for ticked without a card
    std::string box;   // the beginning of the box
  };
  TempDir top;
  const fs::path start = top / "card" / "PHOTO";  // started inside the card's own PHOTO
  fs::create_directories(start);
  fs::create_directories(top / "card" / "QSOLOG");
  fs::create_directories(start / "PHOTO-Sicherung-20150101-090000" / "inner" / "PHOTO");
  fs::create_directories(start / "sub" / "PHOTO");
  const std::string refused = " kann nicht beschrieben werden: ihr Verzeichnis ";
  for (const Case& c : std::vector<Case>{
           {"no card chosen", "", "„Auf SD-Karte schreiben:“ ist angekreuzt, aber keine Karte"},
           {"the card whose PHOTO is the start directory", "card",
            "Die Karte " + (top / "card").string() + refused + (top / "card" / "PHOTO").string() +
                " ist das Bildverzeichnis selbst."},
           {"the start directory itself", "card/PHOTO",
            "Die Karte " + (top / "card" / "PHOTO").string() + " ist das Bildverzeichnis selbst."},
           {"a card inside a backup", "card/PHOTO/PHOTO-Sicherung-20150101-090000/inner",
            "Die Karte " + (start / "PHOTO-Sicherung-20150101-090000" / "inner").string() +
                refused + (start / "PHOTO-Sicherung-20150101-090000" / "inner" / "PHOTO").string() +
                " liegt in " + (start / "PHOTO-Sicherung-20150101-090000").string()},
           {"a card inside the start directory", "card/PHOTO/sub",
            "Die Karte " + (start / "sub").string() + refused + (start / "sub" / "PHOTO").string() +
                " liegt in " + start.string()},
       }) {
    SCOPED_TRACE(c.title);
    WriteFile(start / "a.jpg", "a");
    const Files before = Tree(top.path());
    RecordingReporter reporter;
    RunSession session(start, reporter, nullptr, PinnedNow);
    RunRequest request{{"a.jpg"}, {true}, "QQ7ZX"};
    request.cardTicked = true;
    if (!c.card.empty()) request.card = (top / c.card).make_preferred();
    EXPECT_EQ(session.Run(request), RunEnd::kStayOpen);
    ASSERT_EQ(reporter.Of("box: ").size(), 1u);
    EXPECT_TRUE(StartsWith(reporter.Of("box: ")[0], c.box));
    EXPECT_EQ(Tree(top.path()), before);
  }
  // A card whose PHOTO holds the start directory deep inside.
  TempDir other;
  const fs::path deep = other / "PHOTO" / "bilder";
  fs::create_directories(deep);
  WriteFile(deep / "a.jpg", "a");
  RecordingReporter reporter;
  RunSession session(deep, reporter, nullptr, PinnedNow);
  RunRequest request = WithCard({{"a.jpg"}, {true}, "QQ7ZX"}, other.path());
  EXPECT_EQ(session.Run(request), RunEnd::kStayOpen);
  EXPECT_EQ(reporter.Of("box: "), std::vector<std::string>{"Die Karte " + other.path().string() +
                                                           refused + (other / "PHOTO").string() +
                                                           " enthält " + (deep / "PHOTO").string() +
                                                           ". Bitte eine andere Karte wählen."});
  EXPECT_EQ(Tree(other.path()),
            (Files{{"PHOTO/", ""}, {"PHOTO/bilder/", ""}, {"PHOTO/bilder/a.jpg", "a"}}));
}

// A card that is not there is refused before anything moves; one pulled after the question, as
// the pictures move, fails the card write, and the retry writes only the card.
TEST_F(SessionTest, ACardThatFailsAndTheRetryThatWritesOnlyTheCard) {
  TempDir parent;
  const fs::path card = parent / "card";  // not there yet: the card is not in its reader
  WriteFile(dir_ / "a.jpg", TinyJpeg("a"));
  const RunRequest request = WithCard(AllMarked(), card);
  const Files before = Tree(dir_.path());
  EXPECT_EQ(session_.Run(request), RunEnd::kStayOpen);
  EXPECT_EQ(reporter_.events,
            std::vector<std::string>{"box: Die Karte " + card.string() + " ist nicht erreichbar."});
  EXPECT_EQ(Tree(dir_.path()), before);

  fs::create_directory(card);
  reporter_.events.clear();
  reporter_.atLine = "MT7HWQ000001.jpg";
  reporter_.onLine = [&] { cards_.Pull(card); };
  EXPECT_EQ(ErrorOf([&] { session_.Run(request); }),
            "Die Karte " + card.string() + " ist nicht erreichbar: " + card.string() +
                " ist nur ein Ordner, kein eingehängtes Laufwerk. Bitte die Karte einstecken oder "
                "eine andere wählen.\n" +
                "Der Satz in PHOTO und QSOLOG ist vollständig. Die "
                "rechte Maustaste über der Liste versucht es noch einmal mit der Karte; wer „Auf "
                "SD-Karte schreiben:“ abwählt und das Fenster schließt, lässt die Karte, wie sie "
                "jetzt ist.");
  EXPECT_EQ(ReadFile(dir_ / "PHOTO" / "MT7HWQ000001.jpg"), TinyJpeg("a"));
  EXPECT_EQ(CountOfLogSet(dir_.path()), Hex("00 01 00 02"));
  EXPECT_TRUE(fs::is_empty(card)) << "nothing written into the folder the card left";

  cards_.PutBack(card);  // the card is back
  const Files here = Tree(dir_.path());
  reporter_.events.clear();
  EXPECT_EQ(session_.Run(request), RunEnd::kClose);
  ASSERT_EQ(reporter_.Of("info: ").size(), 1u);
  EXPECT_TRUE(StartsWith(reporter_.Of("info: ")[0], "1 Bild und 3 Logdateien"));
  EXPECT_EQ(Tree(dir_.path()), here) << "only the card is written";
  EXPECT_EQ(ReadFile(card / "PHOTO" / "MT7HWQ000001.jpg"), TinyJpeg("a"));
}

// The choice and the tick that the card step used are what the settings file keeps.
TEST_F(SessionTest, TheRetryKeepsTheCardItUsesOrNoneWhenUnticked) {
  TempDir cards;
  WriteFile(dir_ / "a.jpg", TinyJpeg("a"));
  fs::create_directory(cards / "first");
  reporter_.atLine = "MT7HWQ000001.jpg";  // the card is pulled as the picture moves
  reporter_.onLine = [&] { cards_.Pull(cards / "first"); };
  EXPECT_NE(ErrorOf([&] { session_.Run(WithCard(AllMarked(), cards / "first")); }), "no error");
  EXPECT_NE(ReadFile(dir_ / "PICTRABilder.ini").find("Karte=" + (cards / "first").string()),
            std::string::npos);

  // Unticked: the retry writes no card, keeps none, and the window closes.
  RunRequest unticked = AllMarked();
  unticked.cardSettingChanged = "";
  EXPECT_EQ(session_.Run(unticked), RunEnd::kClose);
  EXPECT_EQ(ReadFile(dir_ / "PICTRABilder.ini"),
            "[Call]\r\nCALL=QQ7ZX\r\n[Optionen]\r\nKarte=\r\n");

  // Another card chosen for the retry: that one is kept.
  TempDir start;
  WriteFile(start / "b.jpg", TinyJpeg("b"));
  ActingReporter reporter;
  RunSession session(start.path(), reporter, nullptr, PinnedNow, {}, cards_.Rule());
  RunRequest first{{"b.jpg"}, {true}, "QQ7ZX"};
  fs::create_directory(cards / "second");
  reporter.atLine = "MT7HWQ000001.jpg";
  reporter.onLine = [&] { cards_.Pull(cards / "second"); };
  EXPECT_NE(ErrorOf([&] { session.Run(WithCard(first, cards / "second")); }), "no error");
  fs::create_directory(cards / "other");
  EXPECT_EQ(session.Run(WithCard(first, cards / "other")), RunEnd::kClose);
  EXPECT_EQ(ReadFile(cards / "other" / "PHOTO" / "MT7HWQ000001.jpg"), TinyJpeg("b"));
  EXPECT_EQ(ReadFile(start / "PICTRABilder.ini"),
            "[Call]\r\nCALL=QQ7ZX\r\n[Optionen]\r\nKarte=" + (cards / "other").string() + "\r\n");
}

// A card write that fails part-way: the retry asks nothing and removes its own copies without
// backing them up, and every box names the backup of what the card held before.
TEST_F(SessionTest, TheRetryRecognisesItsOwnCopiesAndNamesTheFirstBackup) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows has no file size limit to make a write fail as a full card does";
#else
  TempDir parent;
  const fs::path card = parent / "card";
  std::vector<std::string> pictures;
  for (int i = 1; i <= 3; ++i) {
    const std::string name = "p" + std::to_string(i) + ".jpg";
    pictures.push_back(PictureBytes(name, i == 3 ? 30000 : 12000));
    WriteFile(dir_ / name, pictures.back());
  }
  const RunRequest request = WithCard(AllMarked(), card);
  EXPECT_EQ(session_.Run(request), RunEnd::kStayOpen);  // no card yet: nothing moves

  fs::create_directories(card / "PHOTO");
  for (int n = 1; n <= 4; ++n) WriteFile(card / "PHOTO" / PictureName(n), "old " + PictureName(n));
  const Files old = Tree(card);
  const fs::path backup = dir_ / "Karte-Sicherung-20150102-103000";
  std::string error;
  reporter_.answers = {true};  // replace what the card holds
  std::unique_ptr<testing::FileSizeLimit> limit;
  reporter_.atLine = "Karte: PHOTO/" + PictureName(1);  // the card is full from there on:
  reporter_.onLine = [&] { limit = std::make_unique<testing::FileSizeLimit>(20000); };
  error = ErrorOf([&] { session_.Run(request); });  // picture 3 does not fit
  limit.reset();
  EXPECT_NE(error.find("Die Sicherung der Karte liegt in " + backup.string() + "."),
            std::string::npos)
      << error;
  EXPECT_EQ(ReadFile(card / "PHOTO" / PictureName(2)), pictures[1]) << "a copy of its own";

  reporter_.events.clear();
  EXPECT_EQ(session_.Run(request), RunEnd::kClose);
  EXPECT_TRUE(reporter_.Of("ask: ").empty()) << "the card holds only this process's own copies";
  ASSERT_EQ(reporter_.Of("info: ").size(), 1u);
  EXPECT_EQ(reporter_.Of("info: ")[0],
            "3 Bilder und 3 Logdateien wurden auf die Karte " + card.string() +
                " geschrieben und geprüft.\nDer bisherige Inhalt der Karte liegt in " +
                backup.string() +
                ".\nDie Karte, wie das Funkgerät sie liest: 3 Bilder, 3 Logdateien, 0 Befunde.");
  EXPECT_EQ(Tree(backup), old) << "the first backup holds what the card held, and only that";
  std::vector<std::string> backups;
  for (const auto& entry : fs::directory_iterator(dir_.path())) {
    if (PathText(entry.path().filename()).starts_with("Karte-Sicherung-")) {
      backups.push_back(PathText(entry.path().filename()));
    }
  }
  EXPECT_EQ(backups, std::vector<std::string>{"Karte-Sicherung-20150102-103000"});
  for (int n = 1; n <= 3; ++n) {
    EXPECT_EQ(ReadFile(card / "PHOTO" / PictureName(n)), pictures[n - 1]);
  }
  EXPECT_EQ(Tree(card / "PHOTO").size(), 3u);
#endif
}

// Whatever ends the card write, not only a PictraError, keeps the backup it made: the box of the
// failure names it in German, the retry's box names it again, and the standard library's own text
// goes to standard error.
TEST_F(SessionTest, AnUnexpectedErrorDuringTheCardWriteKeepsItsBackup) {
  // Memory runs out as the first file goes onto the card.
  class OutOfMemoryOnTheCard : public RecordingReporter {
   public:
    void AddProgressLine(const std::string& line) override {
      RecordingReporter::AddProgressLine(line);
      if (fail && line.starts_with("Karte: ")) {
        fail = false;
        throw std::bad_alloc();
      }
    }
    bool fail = true;
  } reporter;
  RunSession session(dir_.path(), reporter, nullptr, PinnedNow, {}, cards_.Rule());
  TempDir card;
  fs::create_directories(card / "PHOTO");
  WriteFile(card / "PHOTO" / "MT7HWQ000009.jpg", "old picture on the card");
  WriteFile(dir_ / "a.jpg", testing::TinyJpeg("a.jpg"));
  const RunRequest request = WithCard(AllMarked(), card.path());
  const fs::path backup = dir_ / "Karte-Sicherung-20150102-103000";

  reporter.answers = {true};
  ::testing::internal::CaptureStderr();
  const std::string error = ErrorOf([&] { session.Run(request); });
  EXPECT_NE(::testing::internal::GetCapturedStderr().find(std::bad_alloc().what()),
            std::string::npos);
  EXPECT_TRUE(StartsWith(error,
                         "Nicht genug Arbeitsspeicher; der Lauf wurde abgebrochen.\n"
                         "Die Sicherung der Karte liegt in " +
                             backup.string() +
                             ".\nDer Satz in PHOTO und QSOLOG ist "
                             "vollständig."))
      << error;
  EXPECT_EQ(Tree(backup),
            (Files{{"PHOTO/", ""}, {"PHOTO/MT7HWQ000009.jpg", "old picture on the card"}}));

  reporter.events.clear();
  EXPECT_EQ(session.Run(request), RunEnd::kClose);
  ASSERT_EQ(reporter.Of("info: ").size(), 1u);
  EXPECT_TRUE(StartsWith(reporter.Of("info: ")[0],
                         "1 Bild und 3 Logdateien wurden auf die Karte " + card.path().string() +
                             " geschrieben und geprüft.\nDer bisherige Inhalt der Karte liegt in " +
                             backup.string() + ".\n"));
}

// What the question about a card names: "Auf der Karte <card> steht 1 Bild." and so on.
std::string HoldsText(const fs::path& card, const std::string& held) {
  return "ask: Auf der Karte " + card.string() + held;
}

std::string OnlyAFolder(const fs::path& card) {
  return "box: Die Karte " + card.string() + " ist nicht erreichbar: " + card.string() +
         " ist nur ein Ordner, kein eingehängtes Laufwerk. Bitte die Karte einstecken oder eine "
         "andere wählen.";
}

// The card is checked right before the question and again after it: a card pulled before the run
// or while the question is open is refused before anything moves, and another card pushed in
// while the question is open is asked about anew.
TEST(SessionCardTest, APulledOrExchangedCardIsRefusedOrAskedAboutBeforeAnythingMoves) {
  using Cards = testing::PlainCards;
  struct Case {
    const char* title;
    std::function<void(Cards&, const fs::path& card, ActingReporter&)> arrange;
    std::vector<std::string> events;  // the beginning of each, in order
    Files onCard;                     // what the card folder holds afterwards
  };
  const auto anotherCardIn = [](Cards& cards, const fs::path& card) {
    cards.Pull(card);
    cards.PushIn(card);
    fs::create_directories(card / "PHOTO");
    WriteFile(card / "PHOTO" / "X.jpg", "another card's");
    WriteFile(card / "PHOTO" / "Y.jpg", "another card's");
  };
  TempDir top;
  const fs::path card = top / "card";
  for (const Case& c : std::vector<Case>{
           {"pulled before the run",
            [](Cards&cards, const fs::path&card, ActingReporter&) { cards.Pull(card); },
            {OnlyAFolder(card)},
            {}},
           {"pulled while the question is open, then Ja",
            [](Cards&cards, const fs::path&card, ActingReporter&reporter) {
              reporter.duringQuestion = [&cards, card] { cards.Pull(card); };
              reporter.answers = {true};
            },
            {HoldsText(card, " steht 1 Bild."), OnlyAFolder(card)},
            {}},
           {"another card pushed in while the question is open: Ja, then Nein about that card",
            [&](Cards&cards, const fs::path&card, ActingReporter&reporter) {
              reporter.duringQuestion = [&cards, card, anotherCardIn] {
                anotherCardIn(cards, card);
              };
              reporter.answers = {true, false};
            },
            {HoldsText(card, " steht 1 Bild."), HoldsText(card, " stehen 2 Bilder.")},
            {{"PHOTO/", ""}, {"PHOTO/X.jpg", "another card's"}, {"PHOTO/Y.jpg", "another card's"}}},
       }) {
    SCOPED_TRACE(c.title);
    for (const auto& entry : fs::directory_iterator(top.path())) fs::remove_all(entry.path());
    TempDir dir;
    fs::create_directories(card / "PHOTO");
    WriteFile(card / "PHOTO" / "IMG_0001.jpg", "on the card");
    WriteFile(dir / "a.jpg", TinyJpeg("a"));
    Cards cards;
    ActingReporter reporter;
    RunSession session(dir.path(), reporter, nullptr, PinnedNow, {}, cards.Rule());
    const Files before = Tree(dir.path());
    c.arrange(cards, card, reporter);
    EXPECT_EQ(session.Run(WithCard(AllOf(dir.path()), card)), RunEnd::kStayOpen);
    ASSERT_EQ(reporter.events.size(), c.events.size());
    for (std::size_t i = 0; i < c.events.size(); ++i) {
      EXPECT_TRUE(StartsWith(reporter.events[i], c.events[i]));
    }
    EXPECT_EQ(Tree(dir.path()), before) << "nothing moved";
    EXPECT_EQ(Tree(card), c.onCard) << "the card there now is as it was";
  }
}

// The card is pulled while the set goes onto it, after its backup. The same card put back is
// written without a question; another card pushed in is asked about, and its box names only its
// own backup.
TEST(SessionCardTest, ACardPulledMidWriteThenTheSameOrAnotherCard) {
  for (const bool same : {true, false}) {
    SCOPED_TRACE(same ? "the same card put back" : "another card pushed in");
    TempDir dir, top;
    const fs::path card = top / "card";
    fs::create_directories(card / "PHOTO");
    WriteFile(card / "PHOTO" / "IMG_0001.jpg", "the first card's");
    for (const char* name : {"a.jpg", "b.jpg"}) WriteFile(dir / name, TinyJpeg(name));
    testing::PlainCards cards;
    ActingReporter reporter;
    RunSession session(dir.path(), reporter, nullptr, PinnedNow, {}, cards.Rule());
    const RunRequest request = WithCard(AllOf(dir.path()), card);
    const fs::path first = dir / "Karte-Sicherung-20150102-103000";

    reporter.answers = {true};
    reporter.atLine = "Karte: PHOTO/" + PictureName(2);
    reporter.onLine = [&] { cards.Pull(card); };
    const std::string error = ErrorOf([&] { session.Run(request); });
    EXPECT_TRUE(StartsWith(error, "Die Karte " + card.string() +
                                      " ist nicht mehr erreichbar.\nDie Sicherung der Karte liegt "
                                      "in " +
                                      first.string() + ".\nDer Satz in PHOTO und QSOLOG"))
        << error;
    EXPECT_EQ(Tree(first), (Files{{"PHOTO/", ""}, {"PHOTO/IMG_0001.jpg", "the first card's"}}));

    reporter.events.clear();
    fs::path backup = first;
    if (same) {
      cards.PutBack(card);
    } else {
      cards.PushIn(card);
      fs::create_directories(card / "PHOTO");
      WriteFile(card / "PHOTO" / "X.jpg", "another card's");
      WriteFile(card / "PHOTO" / "Y.jpg", "another card's");
      const Files other = Tree(card);
      EXPECT_EQ(session.Run(request), RunEnd::kStayOpen) << "Nein, the default";
      EXPECT_EQ(reporter.events.size(), 1u);
      EXPECT_TRUE(StartsWith(reporter.events.at(0), HoldsText(card, " stehen 2 Bilder.")));
      EXPECT_EQ(Tree(card), other);
      reporter.events.clear();
      reporter.answers = {true};
      backup = dir / "Karte-Sicherung-20150102-103000-2";
    }
    EXPECT_EQ(session.Run(request), RunEnd::kClose);
    EXPECT_EQ(reporter.Of("ask: ").size(), same ? 0u : 1u);
    ASSERT_EQ(reporter.Of("info: ").size(), 1u);
    EXPECT_TRUE(StartsWith(reporter.Of("info: ")[0],
                           "2 Bilder und 3 Logdateien wurden auf die Karte " + card.string() +
                               " geschrieben und geprüft.\nDer bisherige Inhalt der Karte liegt "
                               "in " +
                               backup.string() + ".\n"))
        << reporter.Of("info: ")[0];
    EXPECT_EQ(fs::exists(dir / "Karte-Sicherung-20150102-103000-2"), !same);
    if (!same) {
      EXPECT_EQ(Tree(backup), (Files{{"PHOTO/", ""},
                                     {"PHOTO/X.jpg", "another card's"},
                                     {"PHOTO/Y.jpg", "another card's"}}));
    }
    EXPECT_EQ(ReadFile(card / "PHOTO" / PictureName(2)), TinyJpeg("b.jpg"));
    EXPECT_EQ(Tree(card / "PHOTO").size(), 2u);
  }
}

// A real card, told by the program's own rule: one pulled (its empty mount folder left) or locked
// (mounted read-only) is refused before the question, and nothing moves.
TEST(SessionCardTest, APulledOrLockedCardIsRefusedBeforeTheQuestion) {
  for (const bool locked : {false, true}) {
    SCOPED_TRACE(locked ? "locked" : "pulled");
    TempDir dir;
    testing::Card card(dir.path(), true, 4096);
    if (!card.skip().empty()) GTEST_SKIP() << card.skip();
    fs::create_directories(card.root() / "PHOTO");
    WriteFile(card.root() / "PHOTO" / "IMG_0001.jpg", "on the card");
    card.Unmount();
    if (locked) {
      ASSERT_TRUE(card.Mount(true));
    }
    const fs::path start = dir / "bilder";
    fs::create_directory(start);
    WriteFile(start / "a.jpg", TinyJpeg("a"));
    const Files before = Tree(start);
    RecordingReporter reporter;
    RunSession session(start, reporter, nullptr, PinnedNow);
    EXPECT_EQ(session.Run(WithCard(AllOf(start), card.root())), RunEnd::kStayOpen);
    ASSERT_EQ(reporter.events.size(), 1u);
    if (locked) {
      EXPECT_TRUE(testing::SaysWhy(
          reporter.events[0],
          "box: Auf die Karte " + card.root().string() + " kann nicht geschrieben werden",
          std::errc::read_only_file_system));
    } else {
      EXPECT_EQ(reporter.events[0], OnlyAFolder(card.root()));
      EXPECT_TRUE(fs::is_empty(card.root()));
    }
    EXPECT_EQ(Tree(start), before);
  }
}

TEST_F(SessionTest, WithoutACardTheSettingsFileKeepsNoCard) {
  WriteFile(dir_ / "a.jpg", TinyJpeg("a"));
  session_.Run(AllMarked());
  EXPECT_EQ(ReadFile(dir_ / "PICTRABilder.ini"), "[Call]\r\nCALL=QQ7ZX\r\n");
}

// A settings file the run may not replace, or a card it cannot keep so that it reads back the same,
// stops the run before any picture moves, with the box that names the file.
TEST(SessionSettingsTest, ASettingsFileThatCannotBeWrittenStopsTheRunBeforeAnythingMoves) {
  struct Case {
    const char* title;
    std::function<void(const fs::path& settings)> make;
    std::optional<std::string> card;
  };
  const std::string saved = "[Call]\r\nCALL=QQ7ZX\r\n";
  std::vector<Case> cases = {
      {"write-protected",
       [&](const fs::path& settings) {
         WriteFile(settings, saved);
         fs::permissions(settings, fs::perms::owner_read | fs::perms::group_read);
       },
       std::nullopt},
      {"a card path with a line break",
       [&](const fs::path& settings) { WriteFile(settings, saved); }, "/media/a\n[Call]"},
#ifdef __linux__
      {"a FIFO", [](const fs::path& settings) { ASSERT_EQ(::mkfifo(settings.c_str(), 0644), 0); },
       std::nullopt},
#endif
  };
  // What stands in the directory, without opening anything but regular files.
  auto listing = [](const fs::path& root) {
    Files files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
      const std::string name = PathText(entry.path().lexically_relative(root).generic_u8string());
      files[name] = entry.is_symlink() || entry.is_directory() || !entry.is_regular_file()
                        ? "<not a regular file>"
                        : ReadFile(entry.path());
    }
    return files;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    TempDir dir;
    RecordingReporter reporter;
    RunSession session(dir.path(), reporter, nullptr, PinnedNow);
    for (const char* name : {"a.jpg", "b.jpg"}) WriteFile(dir / name, name);
    fs::create_directory(dir / "PHOTO");
    WriteFile(dir / "PHOTO" / "earlier.jpg", "of an earlier set");
    const fs::path settings = dir / "PICTRABilder.ini";
    c.make(settings);
    const Files before = listing(dir.path());

    RunRequest request{{"a.jpg", "b.jpg"}, {true, true}, "QQ7ZX"};
    request.cardSettingChanged = c.card;
    EXPECT_TRUE(StartsWith(ErrorOf([&] { session.Run(request); }),
                           "nach " + settings.string() + " kann nicht geschrieben werden: "));
    EXPECT_EQ(listing(dir.path()), before) << "nothing moved, nothing written";
    EXPECT_EQ(session.PictureCount(), 0);
    EXPECT_TRUE(reporter.events.empty());
  }
}

// The options the window shows at start come through the session, as the call sign does.
TEST_F(SessionTest, TheOptionsComeFromTheSettingsFile) {
  SessionOptions options = session_.LoadOptions();
  EXPECT_FALSE(options.shrink);
  EXPECT_EQ(options.card, "");
  WriteFile(dir_ / "PICTRABilder.ini",
            "[Call]\r\nCALL=QQ7ZX\r\n[Optionen]\r\nVerkleinern=1\r\nKarte=/media/ham/SD\r\n");
  options = session_.LoadOptions();
  EXPECT_TRUE(options.shrink);
  EXPECT_EQ(options.card, "/media/ham/SD");
}

// The shrinker takes the pictures that are too large only when the run asks for it.
class NamingShrinker : public PictureShrinker {
 public:
  ShrinkResult Shrink(const fs::path& picture, std::uintmax_t) override {
    return {"shrunk " + PathText(picture.filename()), {}};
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

// ---- What the card will hold, and a set cut off by a crash ------------------------------------

// The card question names the number the card will hold: the marked pictures that will really go
// into PHOTO. The boxes for those refused come before it; Nein moves nothing.
TEST(SessionCardQuestionTest, TheQuestionCountsWhatWillBeWritten) {
  TempDir dir, card;
  fs::create_directories(card / "PHOTO");
  WriteFile(card / "PHOTO" / "MT7HWQ000009.jpg", "old picture on the card");
  for (const char* name : {"a.jpg", "b.jpg", "c.jpg", "d.jpg"}) {
    WriteFile(dir / name, TinyJpeg(name));
  }
  WriteFile(dir / "e.jpg", PictureBytes("e.jpg", 50000));  // too large, and the shrink option off
  WriteFile(dir / "f.jpg", "kein Bild");
  RecordingReporter reporter;
  reporter.answers = {false, true};
  RunSession session(dir.path(), reporter, nullptr, PinnedNow, {}, testing::PlainDirectoryCard);
  RunRequest request = WithCard(
      {{"a.jpg", "b.jpg", "c.jpg", "d.jpg", "e.jpg", "f.jpg"}, std::vector<bool>(6, true), "QQ7ZX"},
      card.path());
  const std::vector<std::string> beforeTheMove = {
      "box: Bild e.jpg zu groß",
      "box: Bild f.jpg wird nicht übernommen: die Datei ist kein JPEG-Bild",
      "ask: Auf der Karte " + card.path().string() +
          " steht 1 Bild. Sie werden nach Karte-Sicherung-… im Bildverzeichnis gesichert und durch "
          "4 neue Bilder ersetzt. Weiter?"};

  const Files before = Tree(dir.path());
  EXPECT_EQ(session.Run(request), RunEnd::kStayOpen);
  EXPECT_EQ(reporter.events, beforeTheMove);
  EXPECT_EQ(Tree(dir.path()), before);

  reporter.events.clear();
  EXPECT_EQ(session.Run(request), RunEnd::kClose);
  ASSERT_GE(reporter.events.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(reporter.events.begin(), reporter.events.begin() + 3),
            beforeTheMove);
  EXPECT_EQ(Tree(card / "PHOTO").size(), 4u);
  EXPECT_EQ(ReadFile(card / "PHOTO" / PictureName(4)), TinyJpeg("d.jpg"));
}

// ---- What a process cut off leaves, taken care of at the next start ----------------------------

const char* const kSameClusters =
    "Nach einem Stromausfall auf einem FAT-Laufwerk können beide dieselben Daten belegen; wer die "
    "eine löscht, gibt die Daten der anderen frei.";

// A leftover temporary file of the same bytes as its file beside it may share that file's
// clusters on FAT (a rename cut between its two directory writes): the start never deletes it
// but moves it out by a rename, which frees nothing, and says so; a leftover that differs goes.
// The check names such a leftover and leaves it to the user.
TEST(SessionStartTest, ALeftoverOfTheSameBytesAsItsFileIsMovedAsideNeverDeleted) {
  TempDir dir;
  fs::create_directories(dir / "PHOTO");
  fs::create_directories(dir / "QSOLOG");
  const std::string one = TinyJpeg("one"), settings = "[Call]\r\nCALL=DL1ABC\r\n";
  WriteFile(dir / "PHOTO" / PictureName(1), one);
  WriteFile(dir / "PHOTO" / ".MT7HWQ000001.jpg.pictra-tmp", one);
  WriteFile(dir / "PHOTO" / PictureName(2), TinyJpeg("two"));
  WriteFile(dir / "PHOTO" / ".MT7HWQ000002.jpg.pictra-tmp", TinyJpeg("tw"));    // other bytes
  WriteFile(dir / "PHOTO" / ".MT7HWQ000003.jpg.pictra-tmp", "half a picture");  // no file
  WriteFile(dir / "QSOLOG" / "QSOMNG.dat", "management");
  WriteFile(dir / "QSOLOG" / ".QSOMNG.dat.pictra-tmp", "management");
  WriteFile(dir / "PICTRABilder.ini", settings);
  WriteFile(dir / ".PICTRABilder.ini.pictra-tmp", settings);

  // The check names the leftover that equals its picture, and its mend would leave it.
  const CardCheck check = CheckCardSet(dir.path());
  const auto equal = std::find_if(check.findings.begin(), check.findings.end(), [](const auto& f) {
    return f.entry == "PHOTO/.MT7HWQ000001.jpg.pictra-tmp";
  });
  ASSERT_NE(equal, check.findings.end());
  EXPECT_EQ(equal->text, Say(MessageId::kCheckLeftoverEqualsItsFile,
                             {"PHOTO/.MT7HWQ000001.jpg.pictra-tmp", "PHOTO/MT7HWQ000001.jpg"}));
  EXPECT_FALSE(equal->mendable);
  const auto other = std::find_if(check.findings.begin(), check.findings.end(), [](const auto& f) {
    return f.entry == "PHOTO/.MT7HWQ000002.jpg.pictra-tmp";
  });
  ASSERT_NE(other, check.findings.end());
  EXPECT_TRUE(other->mendable);

  RecordingReporter reporter;
  RunSession session(dir.path(), reporter, nullptr, PinnedNow);
  session.RemoveLeftovers();
  const std::string aside = "Zwischendateien-20150102-103000";
  EXPECT_EQ(Tree(dir.path()), (Files{{"PHOTO/", ""},
                                     {"PHOTO/" + PictureName(1), one},
                                     {"PHOTO/" + PictureName(2), TinyJpeg("two")},
                                     {"QSOLOG/", ""},
                                     {"QSOLOG/QSOMNG.dat", "management"},
                                     {"PICTRABilder.ini", settings},
                                     {aside + "/", ""},
                                     {aside + "/PHOTO/", ""},
                                     {aside + "/PHOTO/" + PictureName(1), one},
                                     {aside + "/QSOLOG/", ""},
                                     {aside + "/QSOLOG/QSOMNG.dat", "management"},
                                     {aside + "/PICTRABilder.ini", settings}}));
  EXPECT_EQ(reporter.events,
            std::vector<std::string>{
                "info: Diese Reste abgebrochener Schreibvorgänge haben denselben Inhalt wie die "
                "Datei, zu der sie gehören:\n  PHOTO/.MT7HWQ000001.jpg.pictra-tmp\n  "
                "QSOLOG/.QSOMNG.dat.pictra-tmp\n  .PICTRABilder.ini.pictra-tmp\n" +
                std::string(kSameClusters) + " PICTRA hat sie daher nicht gelöscht, sondern nach " +
                PathText(dir / aside) +
                " verschoben. Löschen Sie dieses Verzeichnis erst, wenn eine Prüfung des Laufwerks "
                "(unter Windows chkdsk, unter Linux fsck.fat) keinen Fehler mehr findet."});

  // The next start finds nothing more to say.
  RecordingReporter next;
  RunSession again(dir.path(), next, nullptr, PinnedNow);
  again.RemoveLeftovers();
  EXPECT_TRUE(next.events.empty());
}

#ifndef _WIN32
// A link at PHOTO's name at start: nothing is completed, moved or removed through it, and the
// start box names it.
TEST(SessionStartTest, TheStartTidiesNothingThroughALinkedPhoto) {
  TempDir dir, elsewhere;
  WriteFile(elsewhere / "MT7HWQ000001.jpg", TinyJpeg("one"));
  WriteFile(elsewhere / ".MT7HWQ000002.jpg.pictra-tmp", "half a picture");
  fs::create_directory_symlink(elsewhere.path(), dir / "PHOTO");
  const Files there = Tree(elsewhere.path());
  RecordingReporter reporter;
  RunSession session(dir.path(), reporter, nullptr, PinnedNow);
  session.RemoveLeftovers();
  EXPECT_EQ(Tree(elsewhere.path()), there);
  ASSERT_EQ(reporter.events.size(), 1u);
  EXPECT_TRUE(StartsWith(reporter.events[0], "info: "));
  EXPECT_NE(reporter.events[0].find(PathText(dir / "PHOTO")), std::string::npos)
      << reporter.events[0];
}
#endif

// A backup carries its final name only once every file in it is verified, PHOTO's only once PHOTO
// is empty. A process cut off while it set an earlier set aside leaves an unfinished one: the
// next start completes it from PHOTO and QSOLOG, which still hold what it copies, ends the
// removal from PHOTO, and says so; the next run then asks nothing about the earlier set and makes
// no second backup. One that cannot be completed is named as unfinished and left as it is.
TEST(SessionStartTest, ABackupCutOffIsCompletedOrNamedAsUnfinished) {
  const std::string photoBackup = "PHOTO-Sicherung-20150102-103000";
  const std::string logBackup = "QSOLOG-Sicherung-20150102-103000";
  const std::string unfinished = "-unvollstaendig";
  std::vector<std::string> pictures, logFiles = {"QSOMNG.dat", "QSOPCTDIR.dat", "QSOPCTFAT.dat"};
  for (int n = 1; n <= 3; ++n) pictures.push_back(PictureName(n));
  struct Case {
    const char* title;
    std::function<void(const fs::path&)> cut;  // from the earlier set standing whole
    std::vector<std::string> completed;        // the backups the start completes
    std::string left;                          // or the backup named as unfinished, and why
    std::string renamed = {};                  // what it is renamed to then, if anything
  };
  auto copyInto = [](const fs::path& from, const fs::path& to) {
    fs::create_directories(to);
    fs::copy_file(from, to / from.filename());
  };
  for (const Case& c : std::vector<Case>{
           {"cut while PHOTO is copied",
            [&](const fs::path& dir) {
              copyInto(dir / "PHOTO" / pictures[0], dir / (photoBackup + unfinished));
              WriteFile(dir / (photoBackup + unfinished) / ".MT7HWQ000002.jpg.pictra-tmp", "ha");
              fs::create_directory(dir / (logBackup + unfinished));
            },
            {logBackup, photoBackup},
            ""},
           {"cut while QSOLOG is copied",
            [&](const fs::path& dir) {
              for (const auto& name : pictures) {
                copyInto(dir / "PHOTO" / name, dir / (photoBackup + unfinished));
              }
              copyInto(dir / "QSOLOG" / logFiles[0], dir / (logBackup + unfinished));
            },
            {logBackup, photoBackup},
            ""},
           {"cut before PHOTO's backup got its name",
            [&](const fs::path& dir) {
              for (const auto& name : pictures) {
                copyInto(dir / "PHOTO" / name, dir / (photoBackup + unfinished));
              }
              for (const auto& name : logFiles) copyInto(dir / "QSOLOG" / name, dir / logBackup);
              WriteFile(dir / "PHOTO-Leerung.dat", "PICTRA-Leerung 1\n" + photoBackup + "\n");
            },
            {photoBackup},
            ""},
           {"cut while PHOTO is emptied, one old picture left",
            [&](const fs::path& dir) {
              for (const auto& name : pictures) {
                copyInto(dir / "PHOTO" / name, dir / photoBackup);
              }
              for (const auto& name : logFiles) copyInto(dir / "QSOLOG" / name, dir / logBackup);
              WriteFile(dir / "PHOTO-Leerung.dat", "PICTRA-Leerung 1\n" + photoBackup + "\n");
              fs::remove(dir / "PHOTO" / pictures[1]);
              fs::remove(dir / "PHOTO" / pictures[2]);
            },
            {photoBackup},
            ""},
           {"PHOTO gone since",
            [&](const fs::path& dir) {
              copyInto(dir / "PHOTO" / pictures[0], dir / (photoBackup + unfinished));
              fs::remove_all(dir / "PHOTO");
            },
            {},
            "Sie lässt sich nicht vervollständigen, denn " + std::string("%PHOTO%") +
                " hält nicht mehr, was sie sichern sollte. Stellen Sie nichts daraus als "
                "vollständig wieder her.",
            photoBackup + unfinished + "-verwaist"},
           {"PHOTO holding another set since",
            [&](const fs::path& dir) {
              copyInto(dir / "PHOTO" / pictures[0], dir / (photoBackup + unfinished));
              WriteFile(dir / "PHOTO" / pictures[0], TinyJpeg("another set"));
            },
            {},
            "Sie lässt sich nicht vervollständigen, denn " + std::string("%PHOTO%") +
                " hält nicht mehr, was sie sichern sollte. Stellen Sie nichts daraus als "
                "vollständig wieder her.",
            photoBackup + unfinished + "-verwaist"},
           {"a card's backup",
            [&](const fs::path& dir) {
              copyInto(dir / "PHOTO" / pictures[0],
                       dir / ("Karte-Sicherung-20150102-103000" + unfinished) / "PHOTO");
            },
            {},
            "Der Lauf hat auf der Karte noch nichts verändert, denn das geschieht erst, wenn die "
            "Sicherung vollständig ist: die Karte hält noch alles. Stellen Sie nichts aus dieser "
            "Sicherung wieder her; sie kann gelöscht werden."},
       }) {
    SCOPED_TRACE(c.title);
    TempDir dir;
    fs::create_directories(dir / "PHOTO");
    for (const auto& name : pictures) WriteFile(dir / "PHOTO" / name, TinyJpeg(name));
    WriteLogSet(dir.path(), "QQ7ZX", 3, {2015, 1, 2});
    const Files earlier = Tree(dir.path());
    c.cut(dir.path());
    const Files cut = Tree(dir.path());

    RecordingReporter reporter;
    RunSession session(dir.path(), reporter, nullptr, PinnedNow);
    session.RemoveLeftovers();
    if (!c.left.empty()) {
      Files named = cut;
      if (!c.renamed.empty()) {
        // Renamed apart, so that no later start completes it from what PHOTO holds then.
        named.clear();
        const std::string from = photoBackup + unfinished + "/";
        for (const auto& [name, bytes] : cut) {
          named[name.starts_with(from) ? c.renamed + "/" + name.substr(from.size()) : name] = bytes;
        }
      }
      EXPECT_EQ(Tree(dir.path()), named) << "nothing else changed";
      ASSERT_EQ(reporter.events.size(), 1u);
      if (!c.renamed.empty()) {
        EXPECT_TRUE(StartsWith(reporter.events[0], "info: " + PathText(dir / c.renamed) + " ist"))
            << reporter.events[0];
      }
      std::string cause = c.left;
      if (const auto at = cause.find("%PHOTO%"); at != std::string::npos) {
        cause.replace(at, 7, PathText(dir / "PHOTO"));
      }
      EXPECT_TRUE(reporter.events[0].ends_with(
          " ist eine unvollständige Sicherung: ein Lauf wurde unterbrochen, während er sie "
          "schrieb. " +
          cause))
          << reporter.events[0];
      continue;
    }
    Files expected = {{"PHOTO/", ""}, {photoBackup + "/", ""}, {logBackup + "/", ""}};
    for (const auto& [name, bytes] : earlier) {
      if (name.starts_with("PHOTO/") && name != "PHOTO/") {
        expected[photoBackup + name.substr(5)] = bytes;
      } else {
        expected[name] = bytes;
      }
      if (name.starts_with("QSOLOG/") && name != "QSOLOG/") {
        expected[logBackup + name.substr(6)] = bytes;
      }
    }
    EXPECT_EQ(Tree(dir.path()), expected);
    std::vector<std::string> completed;
    for (const std::string& backup : c.completed) {
      // QSOLOG's log files stay where they are: its backup says no more than that it is whole.
      completed.push_back(
          backup.starts_with("QSOLOG-")
              ? "Ein Lauf wurde unterbrochen, während er die Logdateien eines früheren Satzes "
                "sicherte. Die Sicherung ist jetzt vervollständigt, mit QSOLOG verglichen und "
                "heißt " +
                    PathText(dir / backup) + "."
              : "Ein Lauf wurde unterbrochen, während er ein früheres Bildverzeichnis "
                "beiseitelegte. Die Sicherung ist jetzt vervollständigt, mit dem Original "
                "verglichen und heißt " +
                    PathText(dir / backup) +
                    "; was sie aus PHOTO hält, ist dort entfernt, wie der Lauf es vorhatte.");
    }
    std::string box;
    for (const std::string& text : completed) box += (box.empty() ? "" : "\n\n") + text;
    EXPECT_EQ(reporter.events, std::vector<std::string>{"info: " + box});

    // The next run: a new set of one picture, nothing asked, no second backup.
    WriteFile(dir / "a.jpg", TinyJpeg("a.jpg"));
    reporter.events.clear();
    EXPECT_EQ(session.Run({{"a.jpg"}, {true}, "QQ7ZX"}), RunEnd::kClose);
    EXPECT_EQ(reporter.Of("ask: "), std::vector<std::string>{});
    EXPECT_EQ(Tree(dir / "PHOTO"), (Files{{PictureName(1), TinyJpeg("a.jpg")}}));
    EXPECT_FALSE(fs::exists(dir / (photoBackup + "-2")));
    EXPECT_EQ(Tree(dir / photoBackup).size(), pictures.size()) << "the earlier set stays there";
  }
}

#ifdef __linux__
// Runs a session in a child process that dies (_exit) as the progress line atLine comes: a real
// process death, with no unwinding. Returns the child's exit status.
int RunAndDieAt(const fs::path& dir, const RunRequest& request, const std::string& atLine,
                PictureShrinker* shrinker = nullptr) {
  const pid_t child = ::fork();
  if (child < 0) return -1;
  if (child == 0) {
    class Dying : public RecordingReporter {
     public:
      explicit Dying(std::string atLine) : atLine_(std::move(atLine)) {}
      void AddProgressLine(const std::string& line) override {
        if (line == atLine_) ::_exit(9);
      }

     private:
      std::string atLine_;
    } dying(atLine);
    RunSession session(dir, dying, shrinker, PinnedNow);
    session.Run(request);
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A PICTRA killed after pictures 1 to 3 landed in PHOTO and before any source was deleted. The
// next start continues the set, the user marks everything listed: no picture comes twice. The
// set's record tells the plain copies, whose sources go now, and the shrunk one, whose original
// stays, by their names, sizes and bytes: also when the folder was copied elsewhere, which gives
// every file a new id and time (as a new mount of a FAT stick does). A record of the earlier
// version, without the sources' bytes, still tells them by their stamps; without a usable
// record, the plain copies are known by their bytes.
TEST(SessionCrashTest, KilledBeforeTheSourcesWentAndContinued) {
  enum class Record { kAsWritten, kDamaged, kEarlierVersion };
  struct Case {
    const char* title;
    bool shrink;  // big.jpg is shrunk and becomes picture 3
    Record record;
    bool copied;  // the start directory is continued as a copy of it
  };
  for (const Case& c : std::vector<Case>{
           {"a shrunk copy, with the set's record", true, Record::kAsWritten, false},
           {"a shrunk copy, the folder copied elsewhere", true, Record::kAsWritten, true},
           {"a shrunk copy, with a record of the earlier version", true, Record::kEarlierVersion,
            false},
           {"plain copies, with the set's record", false, Record::kAsWritten, false},
           {"plain copies, the folder copied elsewhere", false, Record::kAsWritten, true},
           {"plain copies, with a damaged record", false, Record::kDamaged, false}}) {
    SCOPED_TRACE(c.title);
    TempDir crashed, copy;
    const fs::path& dir = c.copied ? copy.path() : crashed.path();
    Files pictures;
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg", "d.jpg"}) pictures[name] = TinyJpeg(name);
    if (c.shrink) pictures["big.jpg"] = PictureBytes("big.jpg", 50000);
    for (const auto& [name, bytes] : pictures) WriteFile(crashed / name, bytes);
    std::vector<std::string> listed = {"a.jpg", "b.jpg", "c.jpg"};
    if (c.shrink) listed = {"a.jpg", "b.jpg", "big.jpg", "c.jpg"};
    NamingShrinker shrinker;
    RunRequest first{listed, std::vector<bool>(listed.size(), true), "QQ7ZX", c.shrink};
    ASSERT_EQ(RunAndDieAt(crashed.path(), first, PictureName(c.shrink ? 4 : 3), &shrinker), 9);
    if (c.copied) {
      fs::copy(crashed.path(), copy.path(), fs::copy_options::recursive);
      for (const auto& entry : fs::recursive_directory_iterator(copy.path())) {
        fs::last_write_time(entry.path(),
                            fs::last_write_time(entry.path()) + std::chrono::hours(1));
      }
    }
    const int landed = c.shrink ? 3 : 2;
    ASSERT_EQ(Tree(dir / "PHOTO").size(), static_cast<std::size_t>(landed));
    for (const std::string& name : listed) ASSERT_TRUE(fs::exists(dir / name)) << name;
    ASSERT_TRUE(fs::exists(dir / "PHOTO-Zusammenstellung.dat"));
    if (c.record == Record::kDamaged) {
      WriteFile(dir / "PHOTO-Zusammenstellung.dat",
                ReadFile(dir / "PHOTO-Zusammenstellung.dat") + "1 0 0 0 0 0 0 0 - 61\n");
    }
    if (c.record == Record::kEarlierVersion) {
      // The same record as the earlier version wrote it: no source hash before each name.
      std::istringstream lines(ReadFile(dir / "PHOTO-Zusammenstellung.dat"));
      std::string earlier, line;
      while (std::getline(lines, line)) {
        if (line == "PICTRA-Satz 2") line = "PICTRA-Satz 1";
        const std::size_t name = line.rfind(' ');
        if (!line.starts_with("PICTRA") && !line.starts_with("Ende")) {
          line.erase(line.rfind(' ', name - 1), name - line.rfind(' ', name - 1));
        }
        earlier += line + "\n";
      }
      WriteFile(dir / "PHOTO-Zusammenstellung.dat", earlier);
    }

    // The next start: Enter continues the set; everything listed is marked.
    RecordingReporter reporter;
    RunSession next(dir, reporter, &shrinker, PinnedNow);
    RunRequest again{listed, std::vector<bool>(listed.size(), true), "QQ7ZX", c.shrink};
    again.entries.push_back("d.jpg");
    again.marked.push_back(true);
    EXPECT_EQ(next.Run(again), RunEnd::kClose);

    std::string info =
        "Diese markierten Bilder stehen schon im fortgesetzten Satz und kommen nicht noch einmal "
        "hinzu:\na.jpg ist MT7HWQ000001.jpg; die Datei wird aus dem Verzeichnis entfernt.\nb.jpg "
        "ist MT7HWQ000002.jpg; die Datei wird aus dem Verzeichnis entfernt.";
    if (c.shrink)
      info +=
          "\nbig.jpg ist verkleinert MT7HWQ000003.jpg; das Original bleibt im "
          "Verzeichnis.";
    EXPECT_EQ(reporter.Of("ask: ").size(), 1u);
    EXPECT_EQ(reporter.Of("info: "), std::vector<std::string>{info});
    EXPECT_TRUE(reporter.Of("box: ").empty());
    Files expected = {{PictureName(1), pictures["a.jpg"]}, {PictureName(2), pictures["b.jpg"]}};
    if (c.shrink) expected[PictureName(3)] = "shrunk big.jpg";
    expected[PictureName(landed + 1)] = pictures["c.jpg"];
    expected[PictureName(landed + 2)] = pictures["d.jpg"];
    EXPECT_EQ(Tree(dir / "PHOTO"), expected);
    EXPECT_EQ(CountOfLogSet(dir), Hex(c.shrink ? "00 05 00 06" : "00 04 00 05"));
    for (const char* gone : {"a.jpg", "b.jpg", "c.jpg", "d.jpg"}) {
      EXPECT_FALSE(fs::exists(dir / gone)) << gone;
    }
    if (c.shrink) {
      EXPECT_EQ(ReadFile(dir / "big.jpg"), pictures["big.jpg"]) << "the original stays";
    }
    EXPECT_FALSE(fs::exists(dir / "PHOTO-Zusammenstellung.dat")) << "gone with the log set";
  }
}

// The directory entries of a FAT16 image: enough of the layout to make the state a power cut
// leaves between the two directory writes of a rename.
class Fat16Image {
 public:
  explicit Fat16Image(const fs::path& image) : path_(image), bytes_(ReadFile(image)) {
    sectorBytes_ = U16(11);
    clusterBytes_ = sectorBytes_ * static_cast<unsigned char>(bytes_[13]);
    fatStart_ = U16(14) * sectorBytes_;
    fats_ = static_cast<unsigned char>(bytes_[16]);
    fatBytes_ = U16(22) * sectorBytes_;
    rootStart_ = fatStart_ + fats_ * fatBytes_;
    dataStart_ = rootStart_ + U16(17) * 32;
  }
  void Save() const { WriteFile(path_, bytes_); }

  // The offset of the short entry of the long name in the directory at offset (the root's when
  // cluster is 0).
  std::size_t EntryOf(const std::string& name, unsigned cluster = 0) const {
    const std::size_t begin = cluster == 0 ? rootStart_ : ClusterOffset(cluster);
    const std::size_t end = cluster == 0 ? dataStart_ : begin + clusterBytes_;
    std::string longName;
    for (std::size_t at = begin; at < end; at += 32) {
      const auto first = static_cast<unsigned char>(bytes_[at]);
      if (first == 0) break;
      if (first == 0xE5) continue;
      if (bytes_[at + 11] == 0x0F) {  // a part of a long name, the last part first
        std::string part;
        for (std::size_t i : {1, 3, 5, 7, 9, 14, 16, 18, 20, 22, 24, 28, 30}) {
          if (bytes_[at + i] == 0 && bytes_[at + i + 1] == 0) break;
          part += bytes_[at + i];
        }
        longName = part + longName;
        continue;
      }
      std::string shortName = bytes_.substr(at, 8);
      shortName.erase(shortName.find_last_not_of(' ') + 1);
      if ((longName.empty() ? shortName : longName) == name) return at;
      longName.clear();
    }
    throw std::runtime_error("no entry " + name);
  }
  unsigned ClusterOf(std::size_t entry) const { return U16(entry + 26); }
  // Points the entry at cluster and frees the cluster it had, in every FAT.
  void PointAt(std::size_t entry, unsigned cluster) {
    const unsigned had = ClusterOf(entry);
    bytes_[entry + 26] = static_cast<char>(cluster & 0xFF);
    bytes_[entry + 27] = static_cast<char>(cluster >> 8);
    for (unsigned fat = 0; fat < fats_; ++fat) {
      bytes_[fatStart_ + fat * fatBytes_ + had * 2] = 0;
      bytes_[fatStart_ + fat * fatBytes_ + had * 2 + 1] = 0;
    }
  }

 private:
  unsigned U16(std::size_t at) const {
    return static_cast<unsigned char>(bytes_[at]) |
           static_cast<unsigned>(static_cast<unsigned char>(bytes_[at + 1])) << 8;
  }
  std::size_t ClusterOffset(unsigned cluster) const {
    return dataStart_ + (cluster - 2) * std::size_t{clusterBytes_};
  }

  fs::path path_;
  std::string bytes_;
  unsigned sectorBytes_ = 0, clusterBytes_ = 0, fats_ = 0;
  std::size_t fatStart_ = 0, fatBytes_ = 0, rootStart_ = 0, dataStart_ = 0;
};

// On a real FAT image: a rename cut between its two directory writes leaves the temporary name and
// the picture's on one cluster chain (fsck.fat -n finds the chain shared). The next start moves
// the leftover aside instead of removing it, so the picture's cluster stays taken: the next file
// written does not overwrite it.
TEST(SessionStartTest, OnFatALeftoverSharingThePicturesClustersLeavesThemTaken) {
  TempDir dir;
  testing::Card card(dir.path(), true);
  if (!card.skip().empty()) GTEST_SKIP() << card.skip();
  const fs::path start = card.root();
  const std::string picture = PictureBytes("picture", 20000);
  fs::create_directory(start / "PHOTO");
  WriteFile(start / "PHOTO" / PictureName(1), picture);
  WriteFile(start / "PHOTO" / ".MT7HWQ000001.jpg.pictra-tmp", picture);
  card.Unmount();
  {
    Fat16Image image(dir / "card.img");
    const unsigned photo = image.ClusterOf(image.EntryOf("PHOTO"));
    const std::size_t final = image.EntryOf(PictureName(1), photo);
    image.PointAt(image.EntryOf(".MT7HWQ000001.jpg.pictra-tmp", photo), image.ClusterOf(final));
    image.Save();
  }
  ASSERT_NE(testing::Shell("fsck.fat -n '" + (dir / "card.img").string() + "'"), 0)
      << "fsck.fat finds the chain shared";
  ASSERT_TRUE(card.Mount());

  RecordingReporter reporter;
  RunSession session(start, reporter, nullptr, PinnedNow);
  session.RemoveLeftovers();
  EXPECT_EQ(reporter.Of("info: ").size(), 1u);
  EXPECT_FALSE(fs::exists(start / "PHOTO" / ".MT7HWQ000001.jpg.pictra-tmp"));
  // The next file written takes a free cluster, never the picture's.
  WriteFile(start / "PHOTO" / PictureName(2), PictureBytes("next", 20000));
  card.Unmount();
  ASSERT_TRUE(card.Mount());
  EXPECT_TRUE(ReadFile(start / "PHOTO" / PictureName(1)) == picture) << "the picture is whole";
  EXPECT_TRUE(ReadFile(start / "Zwischendateien-20150102-103000" / "PHOTO" / PictureName(1)) ==
              picture);
}

// A PICTRA cut off after picture 4's temporary file was whole and before its rename reached the
// disk, where the deletion of its source did (a file system may persist them out of order): the
// next start gives the picture its name, as the set's record tells its bytes, and the continued
// set ends with all of them.
TEST(SessionCrashTest, AWholeTemporaryOfTheSetIsFinishedAtTheNextStart) {
  TempDir dir;
  const std::vector<std::string> listed = {"a.jpg", "b.jpg", "c.jpg", "d.jpg", "e.jpg"};
  for (const std::string& name : listed) WriteFile(dir / name, TinyJpeg(name));
  const RunRequest first{listed, std::vector<bool>(5, true), "QQ7ZX"};
  ASSERT_EQ(RunAndDieAt(dir.path(), first, PictureName(5)), 9);
  ASSERT_EQ(Tree(dir / "PHOTO").size(), 4u);
  fs::rename(dir / "PHOTO" / PictureName(4), dir / "PHOTO" / ".MT7HWQ000004.jpg.pictra-tmp");
  fs::remove(dir / "d.jpg");

  RecordingReporter reporter;
  RunSession next(dir.path(), reporter, nullptr, PinnedNow);
  next.RemoveLeftovers();
  EXPECT_TRUE(reporter.events.empty());
  EXPECT_EQ(ReadFile(dir / "PHOTO" / PictureName(4)), TinyJpeg("d.jpg"));
  const std::vector<std::string> left = {"a.jpg", "b.jpg", "c.jpg", "e.jpg"};
  EXPECT_EQ(next.Run({left, std::vector<bool>(4, true), "QQ7ZX"}), RunEnd::kClose);
  EXPECT_EQ(reporter.Of("ask: ").size(), 1u) << "continue the set: Ja";
  EXPECT_TRUE(reporter.Of("box: ").empty());
  Files expected;
  for (int n = 1; n <= 5; ++n) expected[PictureName(n)] = TinyJpeg(listed[n - 1]);
  EXPECT_EQ(Tree(dir / "PHOTO"), expected);
  EXPECT_EQ(CountOfLogSet(dir.path()), Hex("00 05 00 06"));
  for (const std::string& name : listed) EXPECT_FALSE(fs::exists(dir / name)) << name;
}

// The record of the set stands beside PHOTO while pictures land, never in PHOTO or QSOLOG, and
// covers every picture that stands in PHOTO; the log set ends it.
TEST(SessionCrashTest, TheRecordCoversPhotoWheneverTheProcessDies) {
  for (int dieAt = 1; dieAt <= 3; ++dieAt) {
    SCOPED_TRACE(dieAt);
    TempDir dir;
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg"}) WriteFile(dir / name, TinyJpeg(name));
    const RunRequest request{{"a.jpg", "b.jpg", "c.jpg"}, {true, true, true}, "QQ7ZX"};
    ASSERT_EQ(RunAndDieAt(dir.path(), request, PictureName(dieAt)), 9);
    EXPECT_EQ(Tree(dir / "PHOTO").size(), static_cast<std::size_t>(dieAt - 1));
    const std::string record = ReadFile(dir / "PHOTO-Zusammenstellung.dat");
    EXPECT_TRUE(StartsWith(record, "PICTRA-Satz 2\n1 0 ")) << record;
    EXPECT_TRUE(record.ends_with("\nEnde 3\n")) << record;
    EXPECT_EQ(ReadPictureList(dir.path(), "*.jpg").size(), 3u) << "the record is no picture";
  }
}

// A PICTRA killed after the complete set stood in PHOTO and QSOLOG and before the card was
// written: the card still holds its old set. The next start offers to write the complete set
// onto the card before anything is set aside (Ja, the default), and never proposes to replace
// the card's set with an empty one.
TEST(SessionCrashTest, KilledBeforeTheCardWriteAndStartedAgain) {
  for (bool yes : {true, false}) {
    SCOPED_TRACE(yes ? "Ja" : "Nein");
    TempDir dir, card;
    fs::create_directories(card / "PHOTO");
    fs::create_directories(card / "QSOLOG");
    WriteFile(card / "PHOTO" / "MT7HWQ000009.jpg", "old picture on the card");
    WriteFile(card / "QSOLOG" / "QSOMNG.dat", "old management");
    const Files oldCard = Tree(card.path());
    for (const char* name : {"a.jpg", "b.jpg"}) WriteFile(dir / name, TinyJpeg(name));
    const RunRequest request = WithCard({{"a.jpg", "b.jpg"}, {true, true}, "QQ7ZX"}, card.path());

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The clock dates the card's backup, right before the card write: die there, once the
      // local log set stands.
      const fs::path logSet = dir / "QSOLOG" / "QSOMNG.dat";
      auto dyingClock = [logSet] {
        if (fs::exists(logSet)) ::_exit(9);
        return PinnedNow();
      };
      RecordingReporter reporter;
      reporter.answers = {true};  // the card's set may be replaced
      RunSession session(dir.path(), reporter, nullptr, dyingClock, {},
                         testing::PlainDirectoryCard);
      session.Run(request);
      ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 9);
    ASSERT_EQ(Tree(card.path()), oldCard);
    ASSERT_EQ(CountOfLogSet(dir.path()), Hex("00 02 00 03"));
    const Files localSet = Tree(dir.path());

    // The next start: nothing is left in the list.
    RecordingReporter reporter;
    reporter.answers = {yes};
    RunSession next(dir.path(), reporter, nullptr, PinnedNow, {}, testing::PlainDirectoryCard);
    const RunRequest empty = WithCard({{}, {}, "QQ7ZX"}, card.path());
    const std::string offer =
        "ask: In PHOTO und QSOLOG steht ein vollständiger Satz mit 2 "
        "Bildern, der so nicht auf der Karte " +
        card.path().string() +
        " steht, etwa weil ein Lauf vor dem Schreiben auf die Karte "
        "unterbrochen wurde. Ja: ihn jetzt auf die Karte schreiben. Nein: er wird "
        "nach PHOTO-Sicherung-… gelegt, und ein neuer Satz beginnt.";
    const std::string replace =
        "ask: Auf der Karte " + card.path().string() +
        " stehen 1 Bild und 1 Logdatei. Sie werden nach Karte-Sicherung-… im Bildverzeichnis "
        "gesichert und durch ";
    if (yes) {
      reporter.answers.push_back(true);  // the card's old set goes into a backup
      EXPECT_EQ(next.Run(empty), RunEnd::kClose);
      ASSERT_EQ(reporter.Of("ask: ").size(), 2u);
      EXPECT_EQ(reporter.events[0], offer);
      EXPECT_EQ(reporter.events[1], replace + "2 neue Bilder ersetzt. Weiter?");
      ASSERT_EQ(reporter.Of("info: ").size(), 1u);
      EXPECT_TRUE(
          StartsWith(reporter.Of("info: ")[0], "2 Bilder und 3 Logdateien wurden auf die Karte "));
      EXPECT_EQ(ReadFile(card / "PHOTO" / PictureName(2)), TinyJpeg("b.jpg"));
      EXPECT_EQ(ReadFile(card / "QSOLOG" / "QSOMNG.dat"), ReadFile(dir / "QSOLOG" / "QSOMNG.dat"));
      Files here = Tree(dir.path());
      for (auto it = here.begin(); it != here.end();) {
        it = it->first.starts_with("Karte-Sicherung-") ? here.erase(it) : std::next(it);
      }
      EXPECT_EQ(here, localSet) << "the set here stays as it was";

      // The card holds the set now: a later start offers nothing.
      RecordingReporter later;
      RunSession third(dir.path(), later, nullptr, PinnedNow, {}, testing::PlainDirectoryCard);
      WriteFile(dir / "e.jpg", TinyJpeg("e.jpg"));
      later.answers = {false};
      EXPECT_EQ(third.Run(WithCard({{"e.jpg"}, {true}, "QQ7ZX"}, card.path())), RunEnd::kStayOpen);
      ASSERT_EQ(later.Of("ask: ").size(), 1u);
      EXPECT_TRUE(StartsWith(later.Of("ask: ")[0], "Auf der Karte ")) << later.Of("ask: ")[0];
    } else {
      EXPECT_EQ(next.Run(empty), RunEnd::kStayOpen);
      EXPECT_EQ(reporter.events,
                (std::vector<std::string>{offer, replace + "0 neue Bilder ersetzt. Weiter?"}));
      EXPECT_EQ(Tree(card.path()), oldCard);
      EXPECT_EQ(Tree(dir.path()), localSet);
    }
  }
}
#endif

// A stop while the marked pictures are read, before the first one moves: nothing has changed,
// and the next run moves them all.
TEST_F(SessionTest, AStopBeforeTheFirstPictureMovesChangesNothing) {
  for (const char* name : {"a.jpg", "b.jpg", "c.jpg"}) WriteFile(dir_ / name, TinyJpeg(name));
  session_.LoadCallSign();
  const Files before = Tree(dir_.path());
  reporter_.stopAt = Work::kReadingPictures;
  reporter_.stopAfter = 1;
  const auto stop = StopOf([&] { session_.Run(AllMarked()); });
  ASSERT_TRUE(stop);
  EXPECT_EQ(stop->work(), Work::kReadingPictures);
  EXPECT_EQ(stop->placed(), 0);
  EXPECT_EQ(Tree(dir_.path()), before);

  reporter_.stopAt.reset();
  reporter_.stopping = false;
  EXPECT_EQ(session_.Run(AllMarked()), RunEnd::kClose);
  EXPECT_EQ(session_.PictureCount(), 3);
  EXPECT_EQ(CountOfLogSet(dir_.path()), Hex("00 03 00 04"));
}

// A stop between the pictures of a transfer: those moved stand in PHOTO with their record, their
// originals gone, no log set; the next start continues the set as after a crash.
TEST_F(SessionTest, AStopBetweenPicturesLeavesAnUnfinishedSetTheNextStartContinues) {
  for (const char* name : {"a.jpg", "b.jpg", "c.jpg", "d.jpg"}) {
    WriteFile(dir_ / name, TinyJpeg(name));
  }
  reporter_.stopAt = Work::kMovingPictures;
  reporter_.stopAfter = 1;  // asked as the second picture begins: it lands, the third does not
  const auto stop = StopOf([&] { session_.Run(AllMarked()); });
  ASSERT_TRUE(stop);
  EXPECT_EQ(stop->work(), Work::kMovingPictures);
  EXPECT_EQ(stop->placed(), 2);
  EXPECT_EQ(stop->pictures(), 2);
  EXPECT_EQ(reporter_.events,
            (std::vector<std::string>{"line: MT7HWQ000001.jpg", "line: MT7HWQ000002.jpg"}));
  EXPECT_EQ(Tree(dir_ / "PHOTO"),
            (Files{{"MT7HWQ000001.jpg", TinyJpeg("a.jpg")}, {"MT7HWQ000002.jpg", TinyJpeg("b.jpg")}}));
  EXPECT_FALSE(fs::exists(dir_ / "a.jpg"));
  EXPECT_FALSE(fs::exists(dir_ / "b.jpg"));
  EXPECT_TRUE(fs::exists(dir_ / "c.jpg"));
  EXPECT_FALSE(fs::exists(dir_ / "QSOLOG"));
  EXPECT_TRUE(fs::exists(dir_ / "PHOTO-Zusammenstellung.dat"));

  // The next start: asked whether to continue (Ja), it numbers the rest after them.
  ActingReporter next;
  RunSession restarted(dir_.path(), next, nullptr, PinnedNow, {}, cards_.Rule());
  EXPECT_EQ(restarted.Run(Marking({"c.jpg", "d.jpg"})), RunEnd::kClose);
  ASSERT_FALSE(next.Of("ask: ").empty());
  EXPECT_TRUE(StartsWith(next.Of("ask: ")[0], "In PHOTO stehen 2 Bilder eines nicht "
                                              "abgeschlossenen Satzes"));
  EXPECT_EQ(ReadFile(dir_ / "PHOTO" / "MT7HWQ000004.jpg"), TinyJpeg("d.jpg"));
  EXPECT_EQ(CountOfLogSet(dir_.path()), Hex("00 04 00 05"));
  EXPECT_FALSE(fs::exists(dir_ / "PHOTO-Zusammenstellung.dat"));
}

// A stop during the card's backup, while it copies or as it compares the last file: the
// unfinished backup goes, the card is unchanged, the set here is complete, and the next run writes
// the card as the retry after a card failure does.
TEST(SessionStopTest, AStopDuringTheCardsBackupLeavesTheCardUnchangedForTheNextRun) {
  struct Case {
    const char* title;
    Work stopAt;
    std::uint64_t stopAfter;
  };
  for (const Case& c : {Case{"as the copies begin", Work::kBackingUpCard, 0},
                        Case{"as the last file is compared", Work::kComparingBackup, 2}}) {
    SCOPED_TRACE(c.title);
    TempDir dir, card;
    fs::create_directory(card / "PHOTO");
    for (const char* name : {"IMG_1.jpg", "IMG_2.jpg", "IMG_3.jpg"}) {
      WriteFile(card / "PHOTO" / name, std::string("old ") + name);
    }
    const Files onCard = Tree(card.path());
    WriteFile(dir / "a.jpg", TinyJpeg("a"));
    ActingReporter reporter;
    RunSession session(dir.path(), reporter, nullptr, PinnedNow, {}, testing::PlainDirectoryCard);
    session.LoadCallSign();
    RunRequest request;
    request.entries = {"a.jpg"};
    request.marked = {true};
    request.callSign = "QQ7ZX";
    request.cardTicked = true;
    request.card = card.path();
    reporter.answers = {true};  // replace what the card holds
    reporter.stopAt = c.stopAt;
    reporter.stopAfter = c.stopAfter;
    const auto stop = StopOf([&] { session.Run(request); });
    ASSERT_TRUE(stop);
    EXPECT_EQ(stop->work(), Work::kBackingUpCard);
    EXPECT_EQ(Tree(card.path()), onCard);
    for (const auto& entry : fs::directory_iterator(dir.path())) {
      EXPECT_FALSE(entry.path().filename().string().starts_with("Karte-Sicherung-"))
          << entry.path();
    }
    EXPECT_EQ(CountOfLogSet(dir.path()), Hex("00 01 00 02"));

    reporter.stopAt.reset();
    reporter.stopping = false;
    reporter.answers = {true};
    reporter.events.clear();
    EXPECT_EQ(session.Run(request), RunEnd::kClose);
    EXPECT_EQ(ReadFile(card / "PHOTO" / "MT7HWQ000001.jpg"), TinyJpeg("a"));
    EXPECT_FALSE(fs::exists(card / "PHOTO" / "IMG_1.jpg"));
    EXPECT_EQ(ReadFile(dir / "Karte-Sicherung-20150102-103000" / "PHOTO" / "IMG_2.jpg"),
              "old IMG_2.jpg");
  }
}

// A stop while the earlier set is copied into its backups: both unfinished backups go, PHOTO and
// QSOLOG are as they were, and the next run sets the earlier set aside as the first would have.
TEST_F(SessionTest, AStopWhileTheEarlierSetIsSetAsideLeavesPhotoAndQsologAsTheyWere) {
  fs::create_directory(dir_ / "PHOTO");
  for (int n = 1; n <= 3; ++n) {
    WriteFile(dir_ / "PHOTO" / PictureName(n), "earlier " + PictureName(n));
  }
  WriteFile(dir_ / "PHOTO" / "notes.txt", "earlier notes");
  WriteLogSet(dir_.path(), "DL1ABC", 3, {2014, 6, 7});
  WriteFile(dir_ / "new.jpg", TinyJpeg("new picture"));
  const Files before = Tree(dir_.path());
  reporter_.stopAt = Work::kSettingAsideEarlierSet;
  reporter_.stopAfter = 5;  // PHOTO copied whole, two of QSOLOG's three files
  const auto stop = StopOf([&] { session_.Run(AllMarked()); });
  ASSERT_TRUE(stop);
  EXPECT_EQ(stop->work(), Work::kSettingAsideEarlierSet);
  EXPECT_EQ(Tree(dir_.path()), before) << "no backup left, nothing moved";
  std::vector<std::uint64_t> done;
  for (const Progress& progress : reporter_.reported) {
    if (progress.work != Work::kSettingAsideEarlierSet) continue;
    EXPECT_EQ(progress.total, 7u);
    done.push_back(progress.done);
  }
  EXPECT_EQ(done, (std::vector<std::uint64_t>{0, 1, 2, 3, 4, 5}));

  // A new start finds nothing to finish; its run sets the earlier set aside whole.
  reporter_.stopAt.reset();
  reporter_.stopping = false;
  reporter_.reported.clear();
  RunSession next{dir_.path(), reporter_, nullptr, PinnedNow, {}, cards_.Rule()};
  next.Run(AllMarked());
  EXPECT_EQ(Tree(dir_ / "PHOTO-Sicherung-20150102-103000").size(), 4u);
  EXPECT_EQ(Tree(dir_ / "QSOLOG-Sicherung-20150102-103000").size(), 3u);
  EXPECT_EQ(Tree(dir_ / "PHOTO"), (Files{{"MT7HWQ000001.jpg", TinyJpeg("new picture")}}));
  std::vector<Progress> setAside;
  for (const Progress& progress : reporter_.reported) {
    if (progress.work == Work::kSettingAsideEarlierSet) setAside.push_back(progress);
  }
  ASSERT_EQ(setAside.size(), 8u);
  for (std::size_t i = 0; i < setAside.size(); ++i) EXPECT_EQ(setAside[i].done, i);
  EXPECT_EQ(setAside.back().total, 7u);
  EXPECT_GT(setAside.back().totalBytes, 0u);
  EXPECT_EQ(setAside.back().bytes, setAside.back().totalBytes);
}

// ---- What stands where the set belongs -------------------------------------------------------

#ifndef _WIN32
// PHOTO or QSOLOG a link to another folder: the run stops before anything moves and names the
// link; that folder keeps its files. Once the link is gone, the retry makes the set.
TEST(SessionPlacesTest, ALinkedPhotoOrQsologStopsTheRunBeforeAnythingMoves) {
  struct Case {
    const char* title;
    const char* link;
    std::function<void(const TempDir&)> make;
  };
  for (const Case& c : std::vector<Case>{
           {"PHOTO to another folder", "PHOTO",
            [](const TempDir& dir) {
              fs::create_directories(dir / "V" / "out");
              WriteFile(dir / "V" / "out" / "keep.txt", "keep");
              WriteFile(dir / "V" / "out" / "MT7HWQ000001.jpg", "not ours");
              fs::create_directory_symlink(dir / "V" / "out", dir / "D" / "PHOTO");
            }},
           {"QSOLOG to another folder", "QSOLOG",
            [](const TempDir& dir) {
              fs::create_directories(dir / "V");
              WriteFile(dir / "V" / "QSOMNG.dat", "precious");
              fs::create_directory_symlink(dir / "V", dir / "D" / "QSOLOG");
            }},
           {"QSOLOG to PHOTO", "QSOLOG",
            [](const TempDir& dir) {
              fs::create_directories(dir / "D" / "PHOTO");
              fs::create_directory_symlink("PHOTO", dir / "D" / "QSOLOG");
            }},
       }) {
    SCOPED_TRACE(c.title);
    TempDir top;
    fs::create_directories(top / "D");
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg"})
      WriteFile(top / "D" / name, TinyJpeg(name));
    WriteFile(top / "D" / "PICTRABilder.ini", "[Call]\r\nCALL=QQ7ZX\r\n");
    c.make(top);
    const Files before = Tree(top.path());
    RecordingReporter reporter;
    RunSession session(top / "D", reporter, nullptr, PinnedNow);
    EXPECT_EQ(ErrorOf([&] { session.Run(AllOf(top / "D")); }),
              PathText(top / "D" / c.link) +
                  " ist ein Verweis auf einen anderen Ort (eine symbolische Verknüpfung oder ein "
                  "Verbindungspunkt). PICTRA schreibt, löscht und verschiebt nichts durch einen "
                  "Verweis und hat nichts verändert. Bitte den Verweis entfernen oder umbenennen "
                  "(sein Ziel bleibt, wie es ist); dann legt PICTRA an seiner Stelle ein eigenes "
                  "Verzeichnis an.");
    EXPECT_TRUE(reporter.events.empty());
    EXPECT_EQ(Tree(top.path()), before);

    fs::remove(top / "D" / c.link);
    EXPECT_EQ(session.Run(AllOf(top / "D")), RunEnd::kClose);
    EXPECT_EQ(session.PictureCount(), 3);
    EXPECT_EQ(CountOfLogSet(top / "D"), Hex("00 03 00 04"));
    EXPECT_FALSE(fs::exists(top / "V" / "QSOPCTDIR.dat"));
  }
}

// PHOTO linked to the card's PHOTO: the box names the link and says to remove it, rather than
// taking the card for the picture directory itself.
TEST(SessionPlacesTest, APhotoLinkedToTheCardsIsNamedAsTheLink) {
  TempDir dir, card;
  fs::create_directories(card / "PHOTO");
  fs::create_directory_symlink(card / "PHOTO", dir / "PHOTO");
  WriteFile(dir / "a.jpg", TinyJpeg("a"));
  RecordingReporter reporter;
  RunSession session(dir.path(), reporter, nullptr, PinnedNow, {}, testing::PlainDirectoryCard);
  EXPECT_EQ(ErrorOf([&] { session.Run(WithCard(AllOf(dir.path()), card.path())); }),
            Render(*EntryItself(dir / "PHOTO").Refusal()));
  EXPECT_TRUE(reporter.events.empty());
  EXPECT_TRUE(fs::is_empty(card / "PHOTO"));
}

// A settings file that is a link is read, but a run that must save it stops before anything
// moves, with the box for a settings file that cannot be written, naming the link.
TEST(SessionPlacesTest, ASettingsFileThatIsALinkStopsTheRunBeforeAnythingMoves) {
  TempDir dir, elsewhere;
  WriteFile(elsewhere / "shared.ini", "[Call]\r\nCALL=DL1ABC\r\n");
  fs::create_symlink(elsewhere / "shared.ini", dir / "PICTRABilder.ini");
  WriteFile(dir / "a.jpg", TinyJpeg("a"));
  RecordingReporter reporter;
  RunSession session(dir.path(), reporter, nullptr, PinnedNow);
  EXPECT_EQ(session.LoadCallSign(), "DL1ABC");
  const Files before = Tree(dir.path());
  EXPECT_EQ(ErrorOf([&] { session.Run(AllOf(dir.path())); }),
            "nach " + PathText(dir / "PICTRABilder.ini") +
                " kann nicht geschrieben werden: die Datei ist ein Verweis auf eine andere Datei; "
                "PICTRA schreibt nicht durch einen Verweis und ersetzt ihn auch nicht. Bitte den "
                "Verweis durch eine Kopie seines Ziels ersetzen");
  EXPECT_EQ(Tree(dir.path()), before);
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir / "PICTRABilder.ini")));
  EXPECT_EQ(ReadFile(elsewhere / "shared.ini"), "[Call]\r\nCALL=DL1ABC\r\n");
}
#endif

// The log files of a set whose pictures the user took to the card by hand: PHOTO is missing, and
// the run keeps QSOLOG's files in a verified backup before it replaces them; the box says so.
TEST_F(SessionTest, TheLogFilesInQsologAreKeptWhenPhotoIsMissing) {
  fs::create_directories(dir_ / "QSOLOG");
  WriteFile(dir_ / "QSOLOG" / "QSOMNG.dat", "earlier management");
  WriteFile(dir_ / "QSOLOG" / "QSOPCTFAT.dat", "earlier index");
  WriteFile(dir_ / "QSOLOG" / "QSOPCTDIR.dat", "earlier log");
  const Files earlier = Tree(dir_ / "QSOLOG");
  WriteFile(dir_ / "a.jpg", TinyJpeg("a"));
  EXPECT_EQ(session_.Run(AllMarked()), RunEnd::kClose);
  const fs::path backup = dir_ / "QSOLOG-Sicherung-20150102-103000";
  EXPECT_EQ(
      reporter_.Of("info: "),
      std::vector<std::string>{"In QSOLOG standen 3 Einträge; sie wurden nach " + PathText(backup) +
                               " gesichert, bevor der neue Satz die Logdateien darin "
                               "ersetzt."});
  EXPECT_EQ(Tree(backup), earlier);
  EXPECT_EQ(CountOfLogSet(dir_.path()), Hex("00 01 00 02"));
}

// A file where QSOLOG belongs: refused before anything moves, with what is in the way and what to
// do; once it is moved, the retry in the same window makes the set.
TEST_F(SessionTest, AFileWhereQsologBelongsIsRefusedBeforeAnythingMoves) {
  for (const char* name : {"a.jpg", "b.jpg"}) WriteFile(dir_ / name, TinyJpeg(name));
  WriteFile(dir_ / "QSOLOG", "in the way");
  const Files before = Tree(dir_.path());
  EXPECT_EQ(ErrorOf([&] { session_.Run(AllMarked()); }),
            "An der Stelle des Verzeichnisses " + PathText(dir_ / "QSOLOG") +
                " steht eine Datei. Bitte es umbenennen oder an einen anderen Ort verschieben; "
                "dann legt PICTRA das Verzeichnis an.\nPICTRA hat noch nichts verändert.");
  EXPECT_EQ(Tree(dir_.path()), before);
  EXPECT_EQ(session_.PictureCount(), 0);

  fs::rename(dir_ / "QSOLOG", dir_ / "QSOLOG.txt");
  EXPECT_EQ(session_.Run(AllMarked()), RunEnd::kClose);
  EXPECT_EQ(CountOfLogSet(dir_.path()), Hex("00 02 00 03"));
}

// What stands where the card's PHOTO belongs is part of what the card holds: the question counts
// it, the backup holds it, and the write replaces it.
TEST_F(SessionTest, AFileWhereTheCardsPhotoBelongsIsCountedBackedUpAndReplaced) {
  TempDir card;
  WriteFile(card / "PHOTO", "x");
  fs::create_directories(card / "QSOLOG");
  WriteFile(card / "QSOLOG" / "QSOMNG.dat", "y");
  WriteFile(dir_ / "a.jpg", TinyJpeg("a"));
  reporter_.answers = {true};
  EXPECT_EQ(session_.Run(WithCard(AllMarked(), card.path())), RunEnd::kClose);
  ASSERT_EQ(reporter_.Of("ask: ").size(), 1u);
  EXPECT_EQ(reporter_.Of("ask: ")[0],
            "Auf der Karte " + PathText(card.path()) +
                " stehen 1 Logdatei und 1 Eintrag an der Stelle von PHOTO oder QSOLOG. Sie werden "
                "nach Karte-Sicherung-… im Bildverzeichnis gesichert und durch 1 neues Bild "
                "ersetzt. Weiter?");
  EXPECT_EQ(Tree(dir_ / "Karte-Sicherung-20150102-103000"),
            (Files{{"PHOTO", "x"}, {"QSOLOG/", ""}, {"QSOLOG/QSOMNG.dat", "y"}}));
  EXPECT_EQ(ReadFile(card / "PHOTO" / PictureName(1)), TinyJpeg("a"));
  EXPECT_EQ(ReadFile(card / "QSOLOG" / "QSOMNG.dat"), ReadFile(dir_ / "QSOLOG" / "QSOMNG.dat"));
}

// The card written to after its question, while the pictures move: what the question described
// is compared again right before the first write, and the card is asked about anew; Nein leaves
// it as it is now.
TEST_F(SessionTest, ACardWrittenToAfterItsQuestionIsAskedAboutAgain) {
  TempDir card;
  fs::create_directories(card / "PHOTO");
  WriteFile(card / "PHOTO" / "IMG_0001.jpg", "on the card");
  for (const char* name : {"a.jpg", "b.jpg"}) WriteFile(dir_ / name, TinyJpeg(name));
  reporter_.answers = {true, false};
  reporter_.atLine = PictureName(1);
  reporter_.onLine = [&] { WriteFile(card / "PHOTO" / "IMG_0002.jpg", "come since"); };
  const std::string error = ErrorOf([&] { session_.Run(WithCard(AllMarked(), card.path())); });
  const std::vector<std::string> asked = reporter_.Of("ask: ");
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_TRUE(StartsWith(asked[0], "Auf der Karte " + PathText(card.path()) + " steht 1 Bild."));
  EXPECT_TRUE(StartsWith(asked[1], "Auf der Karte " + PathText(card.path()) +
                                       " hat sich seit der Frage etwas geändert; auf ihr wurde "
                                       "noch nichts verändert.\nAuf der Karte " +
                                       PathText(card.path()) + " stehen 2 Bilder."));
  EXPECT_TRUE(StartsWith(error, "Auf der Karte wurde nichts verändert.")) << error;
  EXPECT_EQ(Tree(card.path()), (Files{{"PHOTO/", ""},
                                      {"PHOTO/IMG_0001.jpg", "on the card"},
                                      {"PHOTO/IMG_0002.jpg", "come since"}}));
  EXPECT_EQ(CountOfLogSet(dir_.path()), Hex("00 02 00 03")) << "the set here is complete";
}

// A complete set here that the card lacks, and two pictures marked: the question names them and
// says what each answer does with them. Ja: the earlier set goes onto the card, the marked ones
// stay, and the window stays open for them. Nein: the earlier set is set aside, and the marked
// ones make the new set.
TEST(SessionCompleteSetTest, TheQuestionNamesTheMarkedPicturesAndEachAnswerKeepsThem) {
  for (const bool yes : {true, false}) {
    SCOPED_TRACE(yes ? "Ja" : "Nein");
    TempDir dir, card;
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg"}) WriteFile(dir / name, TinyJpeg(name));
    {
      RecordingReporter reporter;
      RunSession lastWeek(dir.path(), reporter, nullptr, PinnedNow, {},
                          testing::PlainDirectoryCard);
      ASSERT_EQ(lastWeek.Run(AllOf(dir.path())), RunEnd::kClose);
    }
    const Files earlierSet = Tree(dir.path());
    for (const char* name : {"d.jpg", "e.jpg"}) WriteFile(dir / name, TinyJpeg(name));

    RecordingReporter reporter;
    reporter.answers = {yes};
    RunSession session(dir.path(), reporter, nullptr, PinnedNow, {}, testing::PlainDirectoryCard);
    const RunEnd end = session.Run(WithCard(AllOf(dir.path()), card.path()));
    ASSERT_FALSE(reporter.Of("ask: ").empty());
    EXPECT_EQ(reporter.Of("ask: ")[0],
              "In PHOTO und QSOLOG steht ein vollständiger Satz mit 3 Bildern, der so nicht auf "
              "der Karte " +
                  PathText(card.path()) +
                  " steht. Markiert: d.jpg und e.jpg. Ja: der vollständige Satz kommt jetzt auf "
                  "die Karte; die markierten Bilder werden dafür nicht verwendet, bleiben im "
                  "Verzeichnis, und das Fenster bleibt für sie offen. Nein: der vollständige Satz "
                  "wird nach PHOTO-Sicherung-… gelegt, und die markierten Bilder bilden den neuen "
                  "Satz.");
    if (yes) {
      EXPECT_EQ(end, RunEnd::kStayOpen);
      EXPECT_TRUE(fs::exists(dir / "d.jpg"));
      EXPECT_TRUE(fs::exists(dir / "e.jpg"));
      EXPECT_EQ(ReadFile(card / "PHOTO" / PictureName(3)),
                earlierSet.at("PHOTO/" + PictureName(3)));
      EXPECT_FALSE(fs::exists(card / "PHOTO" / PictureName(4)));
    } else {
      EXPECT_EQ(end, RunEnd::kClose);
      EXPECT_FALSE(fs::exists(dir / "d.jpg"));
      EXPECT_EQ(ReadFile(dir / "PHOTO" / PictureName(1)), TinyJpeg("d.jpg"));
      EXPECT_EQ(ReadFile(card / "PHOTO" / PictureName(2)), TinyJpeg("e.jpg"));
      EXPECT_EQ(ReadFile(dir / "PHOTO-Sicherung-20150102-103000" / PictureName(3)),
                earlierSet.at("PHOTO/" + PictureName(3)));
    }
  }
}

#ifndef _WIN32
// A start directory without room for the backup of the earlier set: refused before anything
// moves, with the room needed and free, as the card's own room check does.
TEST(SessionRoomTest, AStartDirectoryWithoutRoomForTheBackupIsRefusedBeforeAnythingMoves) {
  TempDir top;
  testing::Card start(top.path(), true, 1024);
  if (!start.skip().empty()) GTEST_SKIP() << start.skip();
  const fs::path dir = start.root();
  fs::create_directories(dir / "PHOTO");
  fs::create_directories(dir / "QSOLOG");
  // An earlier set of eight pictures of two clusters each: their copy needs more room than is
  // left.
  for (int n = 1; n <= 8; ++n) {
    const std::string name = "IMG_000" + std::to_string(n) + ".jpg";
    WriteFile(dir / "PHOTO" / name, PictureBytes(name, 60000));
  }
  for (const char* name : {"QSOMNG.dat", "QSOPCTFAT.dat", "QSOPCTDIR.dat"}) {
    WriteFile(dir / "QSOLOG" / name, "earlier");
  }
  for (const char* name : {"a.jpg", "b.jpg", "c.jpg"})
    WriteFile(dir / name, PictureBytes(name, 2000));
  WriteFile(dir / "PICTRABilder.ini", "[Call]\r\nCALL=QQ7ZX\r\n");
  const Files before = Tree(dir);
  RecordingReporter reporter;
  RunSession session(dir, reporter, nullptr, PinnedNow);
  const std::string error = ErrorOf([&] { session.Run(AllOf(dir)); });
  EXPECT_TRUE(StartsWith(
      error, "Im Bildverzeichnis " + PathText(dir) + " ist zu wenig Platz für die Sicherung: "));
  EXPECT_TRUE(error.ends_with(" sind frei.\nPICTRA hat noch nichts verändert.")) << error;
  EXPECT_TRUE(Tree(dir) == before) << "nothing moved";
  EXPECT_TRUE(start.Consistent());
}
#endif

}  // namespace
}  // namespace pictra
