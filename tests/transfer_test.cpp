/*
 * Runs picture transfers and their helpers on real temporary directories and judges them by what
 * is left on disk and what a recording reporter collected. Most of the tests lay out files, act,
 * and compare directory trees that map each relative path to its bytes. Calls without a PhotoSet
 * check a single run; calls that pass one check a sequence of runs, where the set's picture count
 * and record decide the next number and which sources to pass over. Later groups cover the set's
 * record file, setting an earlier set aside, and the check of the places for PHOTO and QSOLOG.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "base/PictraError.h"
#include "disk/EntryItself.h"
#include "logset/PictureName.h"
#include "pictures/PictureCheck.h"
#include "pictures/PictureList.h"
#include "platform/Platform.h"
#include "tests/Expect.h"
#include "tests/Faults.h"
#include "tests/RecordingReporter.h"
#include "tests/TempDir.h"
#include "tests/TransferOnce.h"
#include "text/Messages.h"
#include "transfer/EarlierSet.h"
#include "transfer/SetPlaces.h"
#include "transfer/SetRecord.h"
#include "transfer/TransferPictures.h"

namespace pictra {
namespace {

namespace fs = std::filesystem;
using testing::Files;
using testing::PictureBytes;
using testing::ReadFile;
using testing::RecordingReporter;
using testing::TempDir;
using testing::TinyJpeg;
using testing::TransferPictures;
using testing::Tree;
using testing::WriteFile;

// One run given by its start and its outcome. SelectionsEndWithTheExpectedTree derives the full
// expected tree and event list from these fields, so a new case needs no hand-written tree.
struct SelectionCase {
  const char* title;
  std::map<std::string, std::size_t> pictures;  // start directory: name and size
  std::vector<std::string> entries;             // the list, in its order
  // Membership by name, so its order says nothing: the numbers follow the order of entries.
  std::set<std::string> marked;
  std::vector<std::string> accepted;  // in the order they become pictures 1, 2, ...
  // Texts without the "box: " prefix, which the test loop adds. They are expected before the first
  // progress line, in this order.
  std::vector<std::string> boxes;
  // Left empty, it also means that PHOTO does not exist before the run and the transfer has to
  // create it.
  Files photoBefore = {};  // PHOTO's content before the run
};

// GoogleTest builds a new fixture for each test, so every test starts with its own empty directory
// and an empty event list.
class TransferTest : public ::testing::Test {
 protected:
  // Writes the pictures and returns their bytes under the same names, so that a test can later
  // look up what a moved file must contain.
  Files Lay(const std::map<std::string, std::size_t>& pictures) {
    Files laid;
    for (const auto& [name, size] : pictures) {
      laid[name] = PictureBytes(name, size);
      WriteFile(dir_ / name, laid[name]);
    }
    return laid;
  }

  // Turns marks given by name into the flags the transfer takes, where selected[i] belongs to
  // entries[i]. No shrinker is passed, so a picture over 40500 bytes is refused and stays where it
  // is.
  int Run(const std::vector<std::string>& entries, const std::set<std::string>& marked) {
    std::vector<bool> selected;
    for (const auto& name : entries) selected.push_back(marked.count(name) > 0);
    return TransferPictures(entries, selected, dir_.path(), reporter_);
  }

  TempDir dir_;
  RecordingReporter reporter_;
};

TEST_F(TransferTest, SelectionsEndWithTheExpectedTree) {
  // The card name cases check that numbers come from the list and not from the old name: marked
  // MT7HWQ000002.jpg stands first and becomes picture 1, while x.jpg becomes
  // PHOTO/MT7HWQ000002.jpg. The unmarked MT7HWQ000001.jpg stays in the start directory beside a
  // PHOTO file of the same name.
  const std::vector<SelectionCase> cases = {
      {"none marked", {{"a.jpg", 100}, {"b.jpg", 200}}, {"a.jpg", "b.jpg"}, {}, {}, {}},
      {"all marked",
       {{"a.jpg", 100}, {"b.jpg", 200}, {"c.JPG", 300}},
       {"a.jpg", "b.jpg", "c.JPG"},
       {"a.jpg", "b.jpg", "c.JPG"},
       {"a.jpg", "b.jpg", "c.JPG"},
       {}},
      {"gaps leave no gaps in the numbers",
       {{"a.jpg", 101}, {"b.jpg", 102}, {"c.jpg", 103}, {"d.jpg", 104}, {"e.jpg", 105}},
       {"a.jpg", "b.jpg", "c.jpg", "d.jpg", "e.jpg"},
       {"b.jpg", "d.jpg", "e.jpg"},
       {"b.jpg", "d.jpg", "e.jpg"},
       {}},
      {"a missing file is reported and skipped",
       {{"a.jpg", 100}, {"c.jpg", 100}},
       {"a.jpg", "b.jpg", "c.jpg"},
       {"a.jpg", "b.jpg", "c.jpg"},
       {"a.jpg", "c.jpg"},
       {"Datei: b.jpg nicht gefunden!"}},
      {"40500 bytes fit, 40501 do not",
       {{"fits.jpg", 40500}, {"over.jpg", 40501}},
       {"fits.jpg", "over.jpg"},
       {"fits.jpg", "over.jpg"},
       {"fits.jpg"},
       {"Bild over.jpg zu groß"}},
      {"five marked, the second too large",
       {{"1.jpg", 100}, {"2.jpg", 50000}, {"3.jpg", 300}, {"4.jpg", 400}, {"5.jpg", 500}},
       {"1.jpg", "2.jpg", "3.jpg", "4.jpg", "5.jpg"},
       {"1.jpg", "2.jpg", "3.jpg", "4.jpg", "5.jpg"},
       {"1.jpg", "3.jpg", "4.jpg", "5.jpg"},
       {"Bild 2.jpg zu groß"}},
      {"a picture already bearing its card name moves too",
       {{"MT7HWQ000001.jpg", 110}, {"x.jpg", 120}},
       {"MT7HWQ000001.jpg", "x.jpg"},
       {"MT7HWQ000001.jpg", "x.jpg"},
       {"MT7HWQ000001.jpg", "x.jpg"},
       {}},
      {"a picture bearing another card name loses nothing",
       {{"MT7HWQ000002.jpg", 210}, {"x.jpg", 220}},
       {"MT7HWQ000002.jpg", "x.jpg"},
       {"MT7HWQ000002.jpg", "x.jpg"},
       {"MT7HWQ000002.jpg", "x.jpg"},
       {}},
      {"an unmarked file with a card name is not touched",
       {{"a.jpg", 310}, {"MT7HWQ000001.jpg", 320}},
       {"a.jpg", "MT7HWQ000001.jpg"},
       {"a.jpg"},
       {"a.jpg"},
       {}},
      {"umlauts in names",
       {{"Grüße aus Köln.jpg", 410}, {"ß.jpg", 420}},
       {"Grüße aus Köln.jpg", "ß.jpg"},
       {"Grüße aus Köln.jpg", "ß.jpg"},
       {"Grüße aus Köln.jpg", "ß.jpg"},
       {}},
      {"a card name already in PHOTO is replaced, other files there stay",
       {{"new.jpg", 510}},
       {"new.jpg"},
       {"new.jpg"},
       {"new.jpg"},
       {},
       {{"MT7HWQ000001.jpg", "old picture 1"}, {"MT7HWQ000005.jpg", "old picture 5"}}},
  };

  for (const SelectionCase& c : cases) {
    SCOPED_TRACE(c.title);
    // A directory for each case instead of the fixture's: a PHOTO left by one case would otherwise
    // show up in the next one's tree.
    TempDir dir;
    Files expected;
    for (const auto& [name, size] : c.pictures) {
      WriteFile(dir / name, PictureBytes(name, size));
      expected[name] = PictureBytes(name, size);
    }
    // Made only for cases with earlier content; in the others the run itself must create PHOTO.
    if (!c.photoBefore.empty()) fs::create_directory(dir / "PHOTO");
    for (const auto& [name, bytes] : c.photoBefore) {
      WriteFile(dir / "PHOTO" / name, bytes);
      expected["PHOTO/" + name] = bytes;
    }
    // Expected in every case, also when nothing is marked: a run that places no picture still
    // leaves a PHOTO directory.
    expected["PHOTO/"] = "";
    std::vector<std::string> events = c.boxes;
    for (auto& box : events) box = "box: " + box;
    // Moves each accepted picture within the expected tree. With b, d and e accepted out of five,
    // k runs 1, 2, 3, so d.jpg ends as PHOTO/MT7HWQ000002.jpg although it is fourth in the list.
    for (std::size_t k = 1; k <= c.accepted.size(); ++k) {
      const std::string& old = c.accepted[k - 1];
      // Read before the erase below, and written under "PHOTO/", so a source that already bears a
      // card name is not confused with its target. In the replacement case this overwrites "old
      // picture 1" and leaves picture 5 alone.
      expected["PHOTO/" + PictureName(static_cast<int>(k))] = expected.at(old);
      expected.erase(old);
      events.push_back("line: " + PictureName(static_cast<int>(k)));
    }

    std::vector<bool> selected;
    for (const auto& name : c.entries) selected.push_back(c.marked.count(name) > 0);
    RecordingReporter reporter;
    const int accepted = TransferPictures(c.entries, selected, dir.path(), reporter);

    EXPECT_EQ(accepted, static_cast<int>(c.accepted.size()));
    // Compares the whole list, so an extra box, a missing line or a box after a line fails as
    // well.
    EXPECT_EQ(reporter.events, events);
    EXPECT_EQ(Tree(dir.path()), expected);
  }
}

// The card names are spelled out here. Tests that build them with PictureName would follow a
// change of that function without failing; this one would not.
TEST_F(TransferTest, CardNamesAreTheRadiosNames) {
  Lay({{"b.jpg", 200}, {"a.jpg", 100}});
  EXPECT_EQ(Run({"a.jpg", "b.jpg"}, {"a.jpg", "b.jpg"}), 2);
  EXPECT_EQ(ReadFile(dir_ / "PHOTO" / "MT7HWQ000001.jpg"), PictureBytes("a.jpg", 100));
  EXPECT_EQ(ReadFile(dir_ / "PHOTO" / "MT7HWQ000002.jpg"), PictureBytes("b.jpg", 200));
}

// Files the radio cannot show: each is refused with a box that names it and the cause, stays as
// it was, and leaves no gap in the numbers. The decode injected, as the window injects its own,
// refuses what the structure check lets through.
TEST_F(TransferTest, PicturesTheRadioCannotShowAreRefusedAndStay) {
  // The one file of this test that passes the structure check and is refused by the injected
  // decode alone.
  const std::string grey = TinyJpeg("grey");
  const Files laid = {{"a.jpg", PictureBytes("a.jpg", 100)},
                      {"leer.jpg", ""},
                      {"textdatei.jpg", "0123456789"},
                      {"nurmarker.jpg", testing::Hex("FF D8 FF D9")},
                      {"abgeschnitten.jpg", PictureBytes("cut", 100).substr(0, 60)},
                      {"grau.jpg", grey},
                      {"b.jpg", PictureBytes("b.jpg", 200)}};
  for (const auto& [name, bytes] : laid) WriteFile(dir_ / name, bytes);
  // Stands for a real decoder: a message means the picture is damaged, nullopt that it can be
  // shown. Everything except the grey picture passes, so the other four refusals must come from
  // the checks made without it.
  const PictureDamage decode = [&](std::string_view jpeg) -> std::optional<Message> {
    if (jpeg == grey) return Say(MessageId::kJpegUndecodable);
    return std::nullopt;
  };
  const std::vector<std::string> entries = {"a.jpg",         "leer.jpg",          "textdatei.jpg",
                                            "nurmarker.jpg", "abgeschnitten.jpg", "grau.jpg",
                                            "b.jpg"};
  // The null argument is the shrinker and the last one the decode. Five of the seven marked files
  // are refused, which leaves a return value of 2.
  EXPECT_EQ(TransferPictures(entries, std::vector<bool>(entries.size(), true), dir_.path(),
                             reporter_, nullptr, decode),
            2);
  // All five boxes come before the first progress line: the refusals are settled before the
  // placing starts. That is how b.jpg, seventh in the list, gets number 2.
  EXPECT_EQ(reporter_.events,
            (std::vector<std::string>{
                "box: Bild leer.jpg wird nicht übernommen: die Datei ist leer",
                "box: Bild textdatei.jpg wird nicht übernommen: die Datei ist kein JPEG-Bild",
                "box: Bild nurmarker.jpg wird nicht übernommen: die Datei ist kein JPEG-Bild",
                "box: Bild abgeschnitten.jpg wird nicht übernommen: die Datei ist abgeschnitten, "
                "das Bild endet vorzeitig",
                "box: Bild grau.jpg wird nicht übernommen: die Bilddaten lassen sich nicht "
                "entschlüsseln",
                "line: MT7HWQ000001.jpg", "line: MT7HWQ000002.jpg"}));
  // Starts from everything that was laid and takes away only the two accepted files, so the five
  // refused ones are compared byte for byte, the empty one included.
  Files expected = laid;
  expected.erase("a.jpg");
  expected.erase("b.jpg");
  expected["PHOTO/"] = "";
  expected["PHOTO/MT7HWQ000001.jpg"] = laid.at("a.jpg");
  expected["PHOTO/MT7HWQ000002.jpg"] = laid.at("b.jpg");
  EXPECT_EQ(Tree(dir_.path()), expected);
}

// Over many random directories and selections: every accepted picture stands exactly once, in
// PHOTO under its number; every other file is as it was.
TEST_F(TransferTest, RandomSelectionsLoseNothing) {
  // A fixed seed, with the generator's raw output reduced by %: the standard fixes the sequence of
  // mt19937 but not that of its distributions, so a failing round can be repeated on another
  // platform.
  std::mt19937 random(20150102);
  // Sizes on both sides of the limit: 40499 and 40500 are accepted, 40501 and 90000 refused. The
  // check for exactly one copy below relies on no two files having the same bytes.
  const std::vector<std::size_t> sizes = {60, 777, 40499, 40500, 40501, 90000};  // unique bytes
  for (int round = 0; round < 150; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    TempDir dir;
    std::vector<std::string> entries;
    Files before;
    // From 0 to 39, so some rounds run with an empty list.
    const int count = static_cast<int>(random() % 40);
    for (int i = 0; i < count; ++i) {
      // Some names are card names, so that old and new names meet.
      std::string name = random() % 4 == 0 ? PictureName(1 + static_cast<int>(random() % 30))
                                           : "p" + std::to_string(i) + ".jpg";
      if (before.count(name)) continue;
      entries.push_back(name);
      // Such a name is in entries but not in before. If it gets marked, the expectation below
      // counts the mark but no accepted picture.
      if (random() % 10 == 0) continue;  // listed, then removed before the run
      before[name] = PictureBytes(name, sizes[random() % sizes.size()]);
      WriteFile(dir / name, before[name]);
    }
    // Sorted before the marks are drawn, because the position in the list decides the number and
    // expectedAccepted is filled in the same order.
    std::sort(entries.begin(), entries.end());
    std::vector<bool> selected(entries.size());
    std::vector<std::string> expectedAccepted;
    int marked = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
      // At most 30 marks, the room of an empty set; more would make the run refuse as a whole. A
      // marked file that is missing or too large uses up one of them too.
      selected[i] = marked < 30 && random() % 2 == 0;
      if (!selected[i]) continue;
      ++marked;
      auto found = before.find(entries[i]);
      // Works out the expected outcome from the bytes laid down, independent of what the transfer
      // reports.
      if (found != before.end() && found->second.size() <= 40500) {
        expectedAccepted.push_back(entries[i]);
      }
    }

    RecordingReporter reporter;
    const int accepted = TransferPictures(entries, selected, dir.path(), reporter);
    ASSERT_EQ(accepted, static_cast<int>(expectedAccepted.size()));

    const Files after = Tree(dir.path());
    for (int k = 1; k <= accepted; ++k) {
      const std::string& bytes = before.at(expectedAccepted[k - 1]);
      EXPECT_EQ(after.at("PHOTO/" + PictureName(k)), bytes);
      // One copy in the whole tree means both that the picture arrived and that its source is
      // gone. Zero would be a loss, two a source left behind.
      EXPECT_EQ(std::count_if(after.begin(), after.end(),
                              [&](const auto& file) { return file.second == bytes; }),
                1)
          << expectedAccepted[k - 1];
    }
    // Unmarked, oversized and otherwise refused files must still stand under their old names with
    // their old bytes.
    for (const auto& [name, bytes] : before) {
      if (std::find(expectedAccepted.begin(), expectedAccepted.end(), name) ==
          expectedAccepted.end()) {
        EXPECT_EQ(after.at(name), bytes) << name;
      }
    }
    // A move keeps the number of files, so only the entry "PHOTO/" is added. With 10 files and 4
    // accepted, 6 stay, 4 stand in PHOTO and the directory makes 11. A leftover temporary file
    // would raise the count.
    EXPECT_EQ(after.size(), before.size() + 1) << "one PHOTO directory, no stray file";
  }
}

TEST_F(TransferTest, PictureDirectoryThatCannotBeCreated) {
  Lay({{"a.jpg", 100}});
  // A plain file takes the name PHOTO, so the directory cannot be made. It is part of the tree
  // compared at the end and must survive with its content.
  WriteFile(dir_ / "PHOTO", "a plain file");
  const Files before = Tree(dir_.path());
  try {
    Run({"a.jpg"}, {"a.jpg"});
    FAIL() << "no error";
  } catch (const PictraError& error) {
    // The system's part of the text comes from platform::ErrorText, because its wording differs
    // between platforms.
    EXPECT_EQ(TextForUser(error),
              "Verzeichnis " + (dir_ / "PHOTO").string() + " kann nicht erstellt werden: " +
                  platform::ErrorText(std::make_error_code(std::errc::file_exists)));
  }
  EXPECT_EQ(Tree(dir_.path()), before);
  // The run ends before it reports a single picture, so the exception is all the user hears of it.
  EXPECT_TRUE(reporter_.events.empty());
}

TEST_F(TransferTest, TargetThatCannotBeCreatedStopsWithTheSourceIntact) {
  const Files laid = Lay({{"a.jpg", 100}, {"b.jpg", 200}, {"c.jpg", 300}});
  // Blocks the target of the second picture with a directory that has content, which neither a
  // plain remove nor a rename over it gets out of the way.
  fs::create_directories(dir_ / "PHOTO" / "MT7HWQ000002.jpg" / "inside");
  try {
    Run({"a.jpg", "b.jpg", "c.jpg"}, {"a.jpg", "b.jpg", "c.jpg"});
    FAIL() << "no error";
  } catch (const PictraError& error) {
    const std::string expected =
        "Datei " + (dir_ / "PHOTO" / "MT7HWQ000002.jpg").string() + " kann nicht erstellt werden: ";
    // Only the start is compared; the cause that follows is the system's text and differs between
    // platforms.
    EXPECT_EQ(TextForUser(error).rfind(expected, 0), 0u) << TextForUser(error);
  }
  // The state after a stop at picture 2: a.jpg has completely moved, b.jpg is still at its source,
  // and c.jpg was not reached. The obstacle is untouched, and no partly written file stands beside
  // it.
  EXPECT_EQ(Tree(dir_.path()), (Files{{"PHOTO/", ""},
                                      {"PHOTO/MT7HWQ000001.jpg", laid.at("a.jpg")},
                                      {"PHOTO/MT7HWQ000002.jpg/", ""},
                                      {"PHOTO/MT7HWQ000002.jpg/inside/", ""},
                                      {"b.jpg", laid.at("b.jpg")},
                                      {"c.jpg", laid.at("c.jpg")}}));
}

// A file size limit makes the copy fail part-way, as a full disk does.
TEST_F(TransferTest, FullDiskLeavesThePictureWhereItWas) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows has no file size limit to make a write fail as a full disk does";
#else
  const Files laid = Lay({{"small.jpg", 500}, {"large.jpg", 30000}});
  {
    // Lives only in this block, so the limit no longer applies when the tree is read and compared.
    testing::FileSizeLimit limit(1000);
    // large.jpg comes first, so its 30000 bytes hit the limit of 1000 at once. small.jpg with 500
    // bytes would fit, but the run stops at the first failure and must not go on to it.
    EXPECT_THROW(Run({"large.jpg", "small.jpg"}, {"large.jpg", "small.jpg"}), PictraError);
  }

  // PHOTO exists but is empty: the part of large.jpg that was written has been removed again.
  EXPECT_EQ(Tree(dir_.path()), (Files{{"PHOTO/", ""},
                                      {"large.jpg", laid.at("large.jpg")},
                                      {"small.jpg", laid.at("small.jpg")}}));
#endif
}

TEST_F(TransferTest, PhotoLeadingBackToTheStartDirectoryIsRefused) {
#ifdef _WIN32
  GTEST_SKIP() << "creating a symbolic link needs administrator rights on Windows";
#endif
  // Through the link, PHOTO/MT7HWQ000001.jpg is the second source itself. Placing a.jpg as picture
  // 1 would overwrite a picture that has not been moved yet, so the run must refuse before it
  // changes anything.
  Lay({{"a.jpg", 100}, {"MT7HWQ000001.jpg", 200}});
  fs::create_directory_symlink(".", dir_ / "PHOTO");
  const Files before = Tree(dir_.path());
  EXPECT_THROW(Run({"a.jpg", "MT7HWQ000001.jpg"}, {"a.jpg", "MT7HWQ000001.jpg"}), PictraError);
  EXPECT_EQ(Tree(dir_.path()), before);
}

// ---- Sequences of runs: failures part-way, retries, the same process's set growing ----------

// The directory's *.jpg files in list order, as the window's list reads them again after a run.
std::vector<std::string> Listed(const fs::path& directory) {
  const NameList list = ReadPictureList(directory, "*.jpg");
  std::vector<std::string> names;
  for (std::size_t i = 0; i < list.size(); ++i) names.emplace_back(list[i]);
  return names;
}

// PHOTO's file names, which must be exactly pictures 1..count.
std::vector<std::string> CardNamesUpTo(int count) {
  std::vector<std::string> names;
  for (int n = 1; n <= count; ++n) names.push_back(PictureName(n));
  return names;
}

// A missing PHOTO gives an empty list, which equals CardNamesUpTo(0), so a run that failed before
// it created the directory passes the same comparison. Subdirectories are listed too, so a
// leftover obstacle shows.
std::vector<std::string> PhotoNames(const fs::path& startDirectory) {
  std::vector<std::string> names;
  if (!fs::exists(startDirectory / "PHOTO")) return names;
  for (const auto& entry : fs::directory_iterator(startDirectory / "PHOTO")) {
    names.push_back(PathText(entry.path().filename()));
  }
  // The order of a directory iterator is unspecified. The numbers in card names are padded with
  // zeros, so sorting them as text gives the order of the pictures.
  std::sort(names.begin(), names.end());
  return names;
}

// How often each picture's bytes stand anywhere in the tree.
std::map<std::string, int> Copies(const Files& tree, const Files& pictures) {
  // Compares bytes and not names, so a picture is found wherever it was moved. Each picture gets
  // an entry even at 0 copies, which lets the callers' loops notice a lost one. The pictures must
  // differ from each other in their bytes.
  std::map<std::string, int> copies;
  for (const auto& [name, bytes] : pictures) {
    copies[name] = static_cast<int>(std::count_if(
        tree.begin(), tree.end(), [&](const auto& file) { return file.second == bytes; }));
  }
  return copies;
}

// Reads the directory afresh and marks everything in it, as a user would who retries with all that
// is left. The caller's set carries the count and the record from one run to the next.
int RunAll(const fs::path& directory, PhotoSet& set, Reporter& reporter) {
  const std::vector<std::string> entries = Listed(directory);
  return TransferPictures(entries, std::vector<bool>(entries.size(), true), directory, set,
                          reporter);
}

// Each cause stops a first run. Then it is removed and the same set is used for a second run,
// which must end with eight pictures in their original order and one copy of each.
TEST(TransferSequenceTest, AFailureAtPictureFourAndTheRetryLoseNothing) {
  enum class Cause { kFullDisk, kDirectoryAtTarget, kUndeletableSource };
  struct Case {
    const char* title;
    Cause cause;
    // Undeletable p4.jpg still gives 8, because its copy can be written and only the removal of
    // the source fails. The other causes block the copy of picture 4 itself, which leaves 3.
    int placedByFirstRun;
  };
  for (const Case& c :
       std::vector<Case>{{"full disk", Cause::kFullDisk, 3},
                         {"a directory where picture 4 must go", Cause::kDirectoryAtTarget, 3},
                         {"a source that cannot be deleted", Cause::kUndeletableSource, 8}}) {
    SCOPED_TRACE(c.title);
#ifndef __linux__
    if (c.cause != Cause::kDirectoryAtTarget) continue;  // no file size limit or immutable file
#endif
    TempDir dir;
    Files pictures;
    for (int i = 1; i <= 8; ++i) {
      const std::string name = "p" + std::to_string(i) + ".jpg";
      // Under a full disk only p4.jpg with 30000 bytes exceeds the limit of 20000 set below, while
      // the 12000 bytes of the others fit. It is under 40500, so the retry accepts it without
      // shrinking.
      pictures[name] = PictureBytes(name, i == 4 && c.cause == Cause::kFullDisk ? 30000 : 12000);
      WriteFile(dir / name, pictures[name]);
    }
    PhotoSet set;
    RecordingReporter reporter;
#ifdef __linux__
    if (c.cause == Cause::kFullDisk) {
      testing::FileSizeLimit limit(20000);
      EXPECT_THROW(RunAll(dir.path(), set, reporter), PictraError);
    }
    if (c.cause == Cause::kUndeletableSource) {
      // Covers the first run only; the retry must find p4.jpg deletable again.
      testing::Undeletable undeletable(dir / "p4.jpg");
      if (!undeletable.held()) GTEST_SKIP() << "this file system has no immutable attribute";
      EXPECT_THROW(RunAll(dir.path(), set, reporter), PictraError);
    }
#endif
    if (c.cause == Cause::kDirectoryAtTarget) {
      // Left empty so that the plain remove below can clear it for the retry.
      fs::create_directories(dir / "PHOTO" / PictureName(4));
      EXPECT_THROW(RunAll(dir.path(), set, reporter), PictraError);
      fs::remove(dir / "PHOTO" / PictureName(4));
    }
    EXPECT_EQ(set.pictureCount, c.placedByFirstRun);
    EXPECT_EQ(PhotoNames(dir.path()), CardNamesUpTo(set.pictureCount));
    // At least one copy and not exactly one: after a failure a picture may stand in PHOTO and at
    // its source. The exact count is checked after the retry.
    for (const auto& [name, copies] : Copies(Tree(dir.path()), pictures)) {
      EXPECT_GE(copies, 1) << name << " lost";
    }

    // The cause is gone; the user marks all that the list shows again.
    reporter.events.clear();
    // For the undeletable source the list still shows p4.jpg, whose bytes are already picture 4.
    // Placing it again would make a ninth picture, so the count must stay at 8.
    RunAll(dir.path(), set, reporter);
    EXPECT_EQ(set.pictureCount, 8);
    // GoogleTest evaluates the streamed front() only when the check fails, and then at least one
    // box is in the list.
    EXPECT_TRUE(std::none_of(reporter.events.begin(), reporter.events.end(),
                             [](const std::string& e) { return e.starts_with("box: "); }))
        << reporter.events.front();
    const Files tree = Tree(dir.path());
    EXPECT_EQ(PhotoNames(dir.path()), CardNamesUpTo(8));
    // The retry goes on at the next free number, so p4.jpg to p8.jpg still become pictures 4 to 8.
    for (int n = 1; n <= 8; ++n) {
      EXPECT_EQ(tree.at("PHOTO/" + PictureName(n)), pictures.at("p" + std::to_string(n) + ".jpg"));
    }
    for (const auto& [name, copies] : Copies(tree, pictures)) EXPECT_EQ(copies, 1) << name;
  }
}

// A later run of the same process numbers its pictures after those already placed.
TEST(TransferSequenceTest, LaterRunsAddToTheSet) {
  TempDir dir;
  for (const char* name : {"a.jpg", "b.jpg", "c.jpg"}) WriteFile(dir / name, TinyJpeg(name));
  PhotoSet set;
  RecordingReporter reporter;
  // b.jpg alone becomes picture 1. The second run continues with a.jpg as 2 and c.jpg as 3, so the
  // order of the runs goes before the order of the names.
  TransferPictures({"a.jpg", "b.jpg", "c.jpg"}, {false, true, false}, dir.path(), set, reporter);
  TransferPictures({"a.jpg", "c.jpg"}, {true, true}, dir.path(), set, reporter);
  EXPECT_EQ(set.pictureCount, 3);
  EXPECT_EQ(Tree(dir.path()), (Files{{"PHOTO/", ""},
                                     {"PHOTO/MT7HWQ000001.jpg", TinyJpeg("b.jpg")},
                                     {"PHOTO/MT7HWQ000002.jpg", TinyJpeg("a.jpg")},
                                     {"PHOTO/MT7HWQ000003.jpg", TinyJpeg("c.jpg")}}));
  // Sets the count by hand: 29 of 30 places are taken, so two marks are one too many. x.jpg and
  // y.jpg do not exist, yet the error speaks of the room, which shows that it is checked before
  // the files are looked at.
  set.pictureCount = 29;
  // More than the set has room for: refused before anything happens.
  const Files before = Tree(dir.path());
  EXPECT_EQ(testing::ErrorOf([&] {
              TransferPictures({"x.jpg", "y.jpg"}, {true, true}, dir.path(), set, reporter);
            }),
            "In PHOTO stehen schon 29 Bilder dieses Satzes; es dürfen nur noch 1 weitere "
            "markiert werden.");
  EXPECT_EQ(Tree(dir.path()), before);
}

// A shrunk copy stands in for its picture: "shrunk " and the picture's name.
class NamingShrinker : public PictureShrinker {
 public:
  // Ignores the size limit. The text it returns is no JPEG and names its source, so the tree shows
  // which copies came from the shrinker.
  ShrinkResult Shrink(const fs::path& picture, std::uintmax_t) override {
    return {"shrunk " + picture.filename().string(), {}};
  }
};

// The original of a shrunk copy stays in the list with its mark; the retry after a failure must
// not place it a second time, and it does not count against the set's room. Changed, it is a new
// picture.
TEST(TransferSequenceTest, ARetryPassesOverTheOriginalsOfShrunkCopies) {
  TempDir dir;
  // Over 40500 bytes, so a.jpg and c.jpg go through the shrinker and stay as originals. Both have
  // the same bytes on purpose: the set must not take c.jpg for the a.jpg it has already placed.
  const std::string large(50000, 'L');
  WriteFile(dir / "a.jpg", large);
  WriteFile(dir / "b.jpg", TinyJpeg("b"));
  WriteFile(dir / "c.jpg", large);
  WriteFile(dir / "d.jpg", TinyJpeg("d"));
  PhotoSet set;
  RecordingReporter reporter;
  NamingShrinker shrinker;
  const std::vector<bool> all(4, true);
  // Stops the first run at c.jpg, after the shrunk a.jpg became picture 1 and b.jpg picture 2.
  fs::create_directories(dir / "PHOTO" / PictureName(3));
  EXPECT_THROW(TransferPictures({"a.jpg", "b.jpg", "c.jpg", "d.jpg"}, all, dir.path(), set,
                                reporter, &shrinker),
               PictraError);
  fs::remove(dir / "PHOTO" / PictureName(3));
  EXPECT_EQ(set.pictureCount, 2);
  // a.jpg and c.jpg are equal in content and differ in name; only the one whose copy landed counts
  // as placed.
  EXPECT_TRUE(AlreadyPlaced(set, dir.path(), "a.jpg"));
  EXPECT_FALSE(AlreadyPlaced(set, dir.path(), "c.jpg"));

  // The list after the failure: b.jpg moved, the rest still marked.
  reporter.events.clear();
  // Three marks but two placed: a.jpg is passed over without a box or a line, and c.jpg and d.jpg
  // take numbers 3 and 4.
  EXPECT_EQ(TransferPictures({"a.jpg", "c.jpg", "d.jpg"}, {true, true, true}, dir.path(), set,
                             reporter, &shrinker),
            2);
  EXPECT_EQ(reporter.events,
            (std::vector<std::string>{"line: " + PictureName(3), "line: " + PictureName(4)}));
  EXPECT_EQ(Tree(dir.path()), (Files{{"PHOTO/", ""},
                                     {"PHOTO/" + PictureName(1), "shrunk a.jpg"},
                                     {"PHOTO/" + PictureName(2), TinyJpeg("b")},
                                     {"PHOTO/" + PictureName(3), "shrunk c.jpg"},
                                     {"PHOTO/" + PictureName(4), TinyJpeg("d")},
                                     {"a.jpg", large},
                                     {"c.jpg", large}}));

  // With room for one more picture, the two originals still marked leave room for a new one.
  set.pictureCount = 29;
  WriteFile(dir / "e.jpg", TinyJpeg("e"));
  EXPECT_EQ(TransferPictures({"a.jpg", "c.jpg", "e.jpg"}, {true, true, true}, dir.path(), set,
                             reporter, &shrinker),
            1);
  EXPECT_EQ(ReadFile(dir / "PHOTO" / PictureName(30)), TinyJpeg("e"));

  // An original changed since it was shrunk is a new picture.
  set.pictureCount = 4;
  WriteFile(dir / "a.jpg", std::string(60000, 'N'));
  EXPECT_FALSE(AlreadyPlaced(set, dir.path(), "a.jpg"));
  EXPECT_EQ(TransferPictures({"a.jpg"}, {true}, dir.path(), set, reporter, &shrinker), 1);
  EXPECT_EQ(ReadFile(dir / "PHOTO" / PictureName(5)), "shrunk a.jpg");
}

// Random selections, random failures at random points, random retries. After every run no
// picture's bytes are lost, and PHOTO holds exactly pictures 1..pictureCount.
TEST(TransferSequenceTest, RandomFailuresAndRetriesKeepEveryPicture) {
  std::mt19937 random(20261214);
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    TempDir dir;
    Files pictures;
    // Between 1 and 14 pictures, so there is something to lose in every round.
    const int count = 1 + static_cast<int>(random() % 14);
    for (int i = 0; i < count; ++i) {
      const std::string name = "q" + std::to_string(i) + ".jpg";
      // About one in eight has 41000 bytes and is refused in every run, as no shrinker is passed;
      // it must still be in the start directory at the end. The others have 1000 to 15999 bytes.
      const std::size_t size = random() % 8 == 0 ? 41000 : 1000 + random() % 15000;
      pictures[name] = PictureBytes(name, size);
      WriteFile(dir / name, pictures[name]);
    }
    PhotoSet set;
    // Six runs share one set, so each continues from whatever state the last one left, failed or
    // not.
    for (int run = 0; run < 6; ++run) {
      const std::vector<std::string> entries = Listed(dir.path());
      std::vector<bool> selected(entries.size());
      int marked = 0;
      for (std::size_t i = 0; i < entries.size(); ++i) {
        // Stays within the room the set has left, counting the marks given so far; beyond it the
        // whole run would be refused and nothing tested.
        selected[i] = set.pictureCount + marked < 30 && random() % 3 != 0;
        marked += selected[i] ? 1 : 0;
      }
      RecordingReporter reporter;
      // 0 means no failure, 1 an obstacle in PHOTO, 2 a file size limit, 3 a source that cannot be
      // deleted. Outside Linux, 2 and 3 fall through to the plain run.
      const int failure = static_cast<int>(random() % 4);
      try {
        if (failure == 1) {
          // One of the next three numbers. With two pictures placed it is 3, 4 or 5, so the run
          // may stop at once, stop after a few pictures, or end before it gets there.
          const fs::path obstacle =
              dir / "PHOTO" / PictureName(set.pictureCount + 1 + static_cast<int>(random() % 3));
          fs::create_directories(obstacle / "inside");
          try {
            TransferPictures(entries, selected, dir.path(), set, reporter);
          } catch (...) {
            // The obstacle goes on this path as well as on the normal one: left in PHOTO, it would
            // appear among the names compared below and block the next run.
            fs::remove_all(obstacle);
            throw;
          }
          fs::remove_all(obstacle);
#ifdef __linux__
        } else if (failure == 2) {
          // From 1000 to 16999, against pictures of 1000 to 15999 bytes: depending on the draw,
          // the limit stops many of the copies or none.
          testing::FileSizeLimit limit(1000 + random() % 16000);
          TransferPictures(entries, selected, dir.path(), set, reporter);
        } else if (failure == 3 && !entries.empty()) {
          // The index is taken modulo the size of the list, hence the test for an empty list in
          // the condition above.
          testing::Undeletable undeletable(dir / entries[random() % entries.size()]);
          TransferPictures(entries, selected, dir.path(), set, reporter);
#endif
        } else {
          TransferPictures(entries, selected, dir.path(), set, reporter);
        }
      } catch (const PictraError&) {
        // The run ended; the next one is the retry.
      }
      // Checked after every run, failed or not: the set must be consistent at each stop and not
      // just once all retries are through.
      const Files tree = Tree(dir.path());
      for (const auto& [name, copies] : Copies(tree, pictures)) {
        ASSERT_GE(copies, 1) << name << " lost in run " << run;
      }
      ASSERT_EQ(PhotoNames(dir.path()), CardNamesUpTo(set.pictureCount)) << "run " << run;
      for (int n = 1; n <= set.pictureCount; ++n) {
        const std::string& bytes = tree.at("PHOTO/" + PictureName(n));
        // Compares with whole pictures, so a file in PHOTO that was cut off by the size limit
        // would match none of them.
        ASSERT_TRUE(std::any_of(pictures.begin(), pictures.end(),
                                [&](const auto& picture) { return picture.second == bytes; }))
            << PictureName(n) << " is no picture";
      }
    }
  }
}

// ---- What stands at a marked name, and what happens to it while the run goes on -------------

// A directory or a FIFO is named as what it is; a missing one is not found. A link to a picture
// gives its content, and its target stays.
TEST_F(TransferTest, ADirectoryOrAFifoNamedLikeAPictureIsNamedAsWhatItIs) {
  Lay({{"b.jpg", 100}});
  fs::create_directory(dir_ / "a.jpg");
  TempDir elsewhere;
  WriteFile(elsewhere / "target.jpg", PictureBytes("target", 120));
#ifndef _WIN32
  // Opening a FIFO for reading waits until someone writes to it. The transfer must therefore tell
  // the kind before it opens the entry, or this test would hang.
  ASSERT_EQ(::mkfifo((dir_ / "c.jpg").c_str(), 0644), 0);
  fs::create_symlink(elsewhere / "target.jpg", dir_ / "d.jpg");
  // In list order: a directory, a picture, a FIFO, a link to a picture, and e.jpg, which is never
  // created.
  const std::vector<std::string> entries = {"a.jpg", "b.jpg", "c.jpg", "d.jpg", "e.jpg"};
#else
  const std::vector<std::string> entries = {"a.jpg", "b.jpg", "e.jpg"};
#endif
  const std::set<std::string> marked(entries.begin(), entries.end());
  std::vector<std::string> expected = {
      "box: a.jpg ist keine Datei, sondern ein Verzeichnis, und wird nicht übernommen."};
#ifndef _WIN32
  expected.push_back(
      "box: c.jpg ist keine Datei, sondern eine FIFO (benannte Pipe), und wird nicht übernommen.");
#endif
  expected.push_back("box: Datei: e.jpg nicht gefunden!");
  expected.push_back("line: MT7HWQ000001.jpg");
#ifndef _WIN32
  // The second picture is the link d.jpg, which exists only where links are made. b.jpg is picture
  // 1, because the directory before it takes no number.
  expected.push_back("line: MT7HWQ000002.jpg");
#endif
  Run(entries, marked);
  EXPECT_EQ(reporter_.events, expected);
  EXPECT_TRUE(fs::is_directory(dir_ / "a.jpg"));
#ifndef _WIN32
  // PHOTO holds the content of the target, and the file outside the start directory is still
  // there: the move may take away the link but not what it points to.
  EXPECT_EQ(ReadFile(dir_ / "PHOTO" / "MT7HWQ000002.jpg"), PictureBytes("target", 120));
  EXPECT_EQ(ReadFile(elsewhere / "target.jpg"), PictureBytes("target", 120));
#endif
}

// Replaces a source with other bytes while its copy is being written.
class SwappingReporter : public RecordingReporter {
 public:
  SwappingReporter(fs::path source, std::string bytes)
      : source_(std::move(source)), bytes_(std::move(bytes)) {}
  // Uses the progress line as a signal from inside the run: when picture 1 is announced, its
  // source has been read and accepted but not yet removed. Lines for other pictures change
  // nothing.
  void AddProgressLine(const std::string& line) override {
    RecordingReporter::AddProgressLine(line);
    if (line != PictureName(1)) return;
    // Removed first, so that the name belongs to a new file and not to the old one with new
    // content.
    fs::remove(source_);
    WriteFile(source_, bytes_);
  }

 private:
  fs::path source_;
  std::string bytes_;
};

TEST_F(TransferTest, ASourceSwappedAfterItWasReadStaysAndIsNamed) {
  const Files laid = Lay({{"a.jpg", 100}, {"b.jpg", 200}});
  SwappingReporter reporter(dir_ / "a.jpg", "the user's new picture");
  // Still 2: the picture that was read is placed in full, and the swap affects only the removal of
  // the source.
  EXPECT_EQ(TransferPictures({"a.jpg", "b.jpg"}, {true, true}, dir_.path(), reporter), 2);
  EXPECT_EQ(reporter.events,
            (std::vector<std::string>{
                "line: MT7HWQ000001.jpg", "line: MT7HWQ000002.jpg",
                "box: Datei a.jpg wurde während des Laufs verändert und bleibt im Verzeichnis"}));
  // Picture 1 has the bytes read before the swap. The new file, which no copy exists of, keeps its
  // place in the start directory.
  EXPECT_EQ(Tree(dir_.path()), (Files{{"PHOTO/", ""},
                                      {"PHOTO/MT7HWQ000001.jpg", laid.at("a.jpg")},
                                      {"PHOTO/MT7HWQ000002.jpg", laid.at("b.jpg")},
                                      {"a.jpg", "the user's new picture"}}));
}

TEST_F(TransferTest, AWriteProtectedPictureInPhotoIsNotReplaced) {
  const Files laid = Lay({{"a.jpg", 100}, {"b.jpg", 200}});
  fs::create_directory(dir_ / "PHOTO");
  WriteFile(dir_ / "PHOTO" / "MT7HWQ000002.jpg", "protected");
  // On POSIX a rename replaces a read-only file without complaint, since the permissions of the
  // directory decide. The protection therefore has to be noticed by the transfer itself.
  fs::permissions(dir_ / "PHOTO" / "MT7HWQ000002.jpg", fs::perms::owner_read);
  try {
    Run({"a.jpg", "b.jpg"}, {"a.jpg", "b.jpg"});
    FAIL() << "no error";
  } catch (const PictraError& error) {
    EXPECT_EQ(TextForUser(error).rfind("Datei " + PathText(dir_ / "PHOTO" / "MT7HWQ000002.jpg") +
                                           " kann nicht erstellt werden: ",
                                       0),
              0u)
        << TextForUser(error);
  }
  EXPECT_EQ(ReadFile(dir_ / "PHOTO" / "MT7HWQ000002.jpg"), "protected");
  EXPECT_EQ(ReadFile(dir_ / "b.jpg"), laid.at("b.jpg"));
  EXPECT_EQ(ReadFile(dir_ / "PHOTO" / "MT7HWQ000001.jpg"), laid.at("a.jpg"));
  // The failure at picture 2 does not undo picture 1: its copy is complete and its source already
  // removed.
  EXPECT_FALSE(fs::exists(dir_ / "a.jpg"));
}

TEST_F(TransferTest, ANameThatIsNotUtf8MovesLikeAnyOther) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows names are always Unicode";
#else
  // The byte 0xFF occurs in no valid UTF-8 text, so this name breaks wherever it is converted on
  // its way from the list to the file system.
  const std::string name = "Bild \xFF.jpg";
  WriteFile(dir_.path() / fs::path(name), TinyJpeg("bytes of a picture"));
  EXPECT_EQ(Run({name}, {name}), 1);
  EXPECT_EQ(Tree(dir_.path()),
            (Files{{"PHOTO/", ""}, {"PHOTO/MT7HWQ000001.jpg", TinyJpeg("bytes of a picture")}}));
#endif
}
// ---- The record of the set in progress, and a set continued after a crash ---------------------

TEST(SetRecordTest, TheRecordAsTextAndBack) {
  // Pins the hash function by known results. Records on disk hold such values, so with another
  // function they would no longer match their pictures.
  EXPECT_EQ(CopyHash(""), 0xcbf29ce484222325ULL);
  EXPECT_EQ(CopyHash("a"), 0xaf63dc4c8601ec8cULL);
  // Three kinds: a moved picture whose copy and source hash are equal, a shrunk one whose copy is
  // smaller than its source, and one without a source hash. The negative time checks that the
  // stamp is written and read with its sign.
  const std::vector<RecordedPicture> pictures = {
      {1, "a.jpg", {5, 6, 700, -8}, false, 700, 0xaf63dc4c8601ec8cULL, 0xaf63dc4c8601ec8cULL},
      {2, "Grüße.jpg", {5, 9, 90000, 1700000000}, true, 40000, 0x12, 0x3456789abcdef0ULL},
      {3, "c.jpg", {5, 10, 90000, 3}, true, 40000, 0x13, std::nullopt},
  };
  // A line holds the number, the shrunk flag, the four values of the stamp, the copy's size, the
  // copy's hash, the source's hash or "-", and the name as hexadecimal bytes. "612e6a7067" is
  // "a.jpg"; in hexadecimal a name with spaces or umlauts stays one field. The last line repeats
  // the number of pictures, which reveals lost lines.
  const std::string text =
      "PICTRA-Satz 2\n"
      "1 0 5 6 700 -8 700 af63dc4c8601ec8c af63dc4c8601ec8c 612e6a7067\n"
      "2 1 5 9 90000 1700000000 40000 12 3456789abcdef0 4772c3bcc39f652e6a7067\n"
      "3 1 5 10 90000 3 40000 13 - 632e6a7067\n"
      "Ende 3\n";
  EXPECT_EQ(SetRecordText(pictures), text);
  EXPECT_EQ(ParseSetRecord(text), pictures);
  // An empty record is valid and gives an empty list, while a damaged one gives nullopt.
  EXPECT_EQ(ParseSetRecord("PICTRA-Satz 2\nEnde 0\n"), std::vector<RecordedPicture>{});
  // A record of the earlier version, without the sources' hashes, still reads.
  EXPECT_EQ(ParseSetRecord("PICTRA-Satz 1\n"
                           "1 0 5 6 700 -8 700 af63dc4c8601ec8c 612e6a7067\n"
                           "Ende 1\n"),
            (std::vector<RecordedPicture>{
                {1, "a.jpg", {5, 6, 700, -8}, false, 700, 0xaf63dc4c8601ec8cULL, std::nullopt}}));

  // A valid line up to its name: followed by "61", which is "a", and "Ende 1", it would parse
  // under version 2. Each text below breaks one thing about such a record, so each rule of the
  // parser is tested by itself. A name must be a plain file name, which rules out ".." and
  // "../a.jpg".
  const std::string line = "1 0 5 6 700 -8 700 af63dc4c8601ec8c af ";
  for (const std::string& damaged : std::vector<std::string>{
           "",
           "PICTRA-Satz 3\n" + line + "61\nEnde 1\n",
           "PICTRA-Satz 2\n" + line + "61\n",                        // cut before its last line
           "PICTRA-Satz 2\n" + line + "61\nEnde 1",                  // cut in it
           "PICTRA-Satz 2\n" + line + "61\nEnde 2\n",                // a line lost
           "PICTRA-Satz 2\n" + line + "61\nEnde 1\n1\n",             // more after it
           "PICTRA-Satz 2\n" + line + "6\nEnde 1\n",                 // half a byte of the name
           "PICTRA-Satz 2\n" + line + "6g\nEnde 1\n",                // no hexadecimal digit
           "PICTRA-Satz 2\n" + line + "\nEnde 1\n",                  // no name
           "PICTRA-Satz 2\n" + line + "2e2e\nEnde 1\n",              // ".."
           "PICTRA-Satz 2\n" + line + "2e2e2f612e6a7067\nEnde 1\n",  // "../a.jpg"
           "PICTRA-Satz 2\n" + line + "61 62\nEnde 1\n",             // one field too many
           "PICTRA-Satz 1\n" + line + "61\nEnde 1\n",                // a source hash in version 1
           "PICTRA-Satz 2\n1 0 5 6 700 -8 700 af 61\nEnde 1\n",      // no source hash
           "PICTRA-Satz 2\n1 0 5 6 700 -8 700 af xy 61\nEnde 1\n",   // a source hash of no digits
           "PICTRA-Satz 2\n1 0 5 6 700 -8 700 af 11112222333344445 61\nEnde 1\n",  // 17 digits
           "PICTRA-Satz 2\n0 0 5 6 700 -8 700 af - 61\nEnde 1\n",                  // number 0
           "PICTRA-Satz 2\n31 0 5 6 700 -8 700 af - 61\nEnde 1\n",                 // number 31
           "PICTRA-Satz 2\n1 2 5 6 700 -8 700 af - 61\nEnde 1\n",  // shrunk neither 0 nor 1
       }) {
    EXPECT_EQ(ParseSetRecord(damaged), std::nullopt) << damaged;
  }
}

// A recorded source is told by its size and bytes: a copy with a new id and time is it, a file of
// the same stamp whose bytes changed is not. A record of the earlier version tells it by its stamp.
TEST(SetRecordTest, ASourceIsToldByItsBytesNotItsStamp) {
  TempDir dir;
  const std::string bytes = PictureBytes("big", 60000);
  WriteFile(dir / "big.jpg", bytes);
  // A time of whole seconds, set the same way both times below.
  const auto time = std::chrono::time_point_cast<std::chrono::seconds>(
      fs::last_write_time(dir / "big.jpg") - std::chrono::hours(2));
  fs::last_write_time(dir / "big.jpg", time);
  platform::FileStamp stamp;
  // A false result is success, with the stamp filled in.
  ASSERT_FALSE(platform::StampOf(dir / "big.jpg", stamp));
  // Size 100 and hash 0x12 describe the copy in PHOTO and play no part here; the source is told by
  // the stamp and by the hash of its 60000 bytes.
  const RecordedPicture recorded{1, "big.jpg", stamp, true, 100, 0x12, CopyHash(bytes)};
  platform::FileStamp now;
  EXPECT_TRUE(IsRecordedSource(recorded, dir / "big.jpg", now));
  EXPECT_EQ(now, stamp);

  // A copy is a new file with an id of its own, and its time is moved an hour on. Its bytes are
  // the recorded ones, so it still counts, and now receives its own stamp.
  fs::copy_file(dir / "big.jpg", dir / "copy.jpg");
  fs::last_write_time(dir / "copy.jpg",
                      fs::last_write_time(dir / "big.jpg") + std::chrono::hours(1));
  EXPECT_TRUE(IsRecordedSource(recorded, dir / "copy.jpg", now));
  EXPECT_NE(now, stamp);

  // The same size and time, one byte changed: another picture.
  std::string changed = bytes;
  // Flips one bit in the middle of the file. A comparison of the size or of the first bytes would
  // miss it.
  changed[30000] ^= 1;
  // Opened with "r+b" to overwrite in place: the file keeps its id and size, and with its time set
  // back below, its stamp equals the recorded one.
  std::FILE* file = std::fopen((dir / "big.jpg").string().c_str(), "r+b");
  ASSERT_NE(file, nullptr);
  std::fwrite(changed.data(), 1, changed.size(), file);
  std::fclose(file);
  fs::last_write_time(dir / "big.jpg", time);
  ASSERT_FALSE(platform::StampOf(dir / "big.jpg", now));
  ASSERT_EQ(now, stamp) << "the same inode, size and time";
  EXPECT_FALSE(IsRecordedSource(recorded, dir / "big.jpg", now));
  // One byte shorter, and then a name that does not exist: both are simply not the source, and
  // neither raises an error.
  WriteFile(dir / "short.jpg", bytes.substr(1));
  EXPECT_FALSE(IsRecordedSource(recorded, dir / "short.jpg", now));
  EXPECT_FALSE(IsRecordedSource(recorded, dir / "missing.jpg", now));

  RecordedPicture earlier = recorded;
  // Without a source hash the stamp alone decides, which turns both results round: the changed
  // big.jpg counts because its stamp is the same, and the copy with the recorded bytes does not.
  earlier.sourceHash.reset();
  EXPECT_TRUE(IsRecordedSource(earlier, dir / "big.jpg", now));
  EXPECT_FALSE(IsRecordedSource(earlier, dir / "copy.jpg", now));
}

// Only a record whose pictures PHOTO holds as recorded counts; those numbered after PHOTO's last
// picture never landed.
TEST(SetRecordTest, ARecordCountsOnlyWhereItMatchesPhoto) {
  TempDir dir;
  fs::create_directory(dir / "PHOTO");
  const std::string one = PictureBytes("one", 100), two = PictureBytes("two", 200);
  WriteFile(dir / "PHOTO" / PictureName(1), one);
  WriteFile(dir / "PHOTO" / PictureName(2), two);
  // Picture 3 is recorded but has no file in PHOTO, as after a crash between writing the record
  // and placing the picture.
  const std::vector<RecordedPicture> record = {
      {1, "a.jpg", {1, 2, 100, 3}, false, one.size(), CopyHash(one), CopyHash(one)},
      {2, "b.jpg", {1, 4, 90000, 5}, true, two.size(), CopyHash(two), 0x5678},
      {3, "c.jpg", {1, 6, 300, 7}, false, 300, 0x1234, 0x1234}};
  EXPECT_EQ(RecordMatchingPhoto(dir.path(), 2), std::vector<RecordedPicture>{});  // none yet
  WriteSetRecord(dir.path(), record);
  EXPECT_EQ(Tree(dir.path()).count("PHOTO-Zusammenstellung.dat"), 1u);
  // Asked for two pictures, the record gives its first two and drops number 3.
  EXPECT_EQ(RecordMatchingPhoto(dir.path(), 2),
            (std::vector<RecordedPicture>{record[0], record[1]}));

  // Same size, other bytes, so the hash has to tell. One mismatch discards the whole record,
  // including picture 1, which still matches.
  WriteFile(dir / "PHOTO" / PictureName(2), PictureBytes("other", 200));
  EXPECT_EQ(RecordMatchingPhoto(dir.path(), 2), std::vector<RecordedPicture>{});
  WriteFile(dir / "PHOTO" / PictureName(2), two);
  WriteSetRecord(dir.path(), {record[0], record[1], record[0]});  // a number twice
  EXPECT_EQ(RecordMatchingPhoto(dir.path(), 2), std::vector<RecordedPicture>{});

  RemoveSetRecord(dir.path());
  EXPECT_EQ(Tree(dir.path()).count("PHOTO-Zusammenstellung.dat"), 0u);
  RemoveSetRecord(dir.path());  // nothing to remove
}

// An unfinished set without a record: its pictures' bytes tell which marked files it holds. Each
// picture of the set completes one file's move, the first in list order; the acceptance pass
// changes no file, the placing pass says which moves it completes.
TEST(TransferSequenceTest, AContinuedSetKnowsItsPicturesByTheirBytes) {
  TempDir dir;
  fs::create_directory(dir / "PHOTO");
  WriteFile(dir / "PHOTO" / PictureName(1), TinyJpeg("a"));
  WriteFile(dir / "PHOTO" / PictureName(2), TinyJpeg("b"));
  // Two files with the bytes of picture 1; list order must decide which of them the set already
  // holds.
  for (const char* name : {"a-copy.jpg", "a.jpg"}) WriteFile(dir / name, TinyJpeg("a"));
  WriteFile(dir / "b.jpg", TinyJpeg("b"));
  WriteFile(dir / "c.jpg", TinyJpeg("c"));
  // There is no record file here, so the recorded list is empty and only the bytes in PHOTO can
  // tell what was placed.
  PhotoSet set = ContinuedSet(dir.path(), 2);
  EXPECT_EQ(set.pictureCount, 2);
  EXPECT_TRUE(set.recorded.empty());

  const std::vector<std::string> entries = {"a-copy.jpg", "a.jpg", "b.jpg", "c.jpg"};
  const Files before = Tree(dir.path());
  RecordingReporter reporter;
  // Decides without acting: accepted holds the files that get new numbers, completed those whose
  // copy is already in PHOTO. PlacePictures then carries this out on the same set.
  const Acceptance acceptance =
      AcceptPictures(entries, std::vector<bool>(4, true), dir.path(), set, reporter);
  EXPECT_EQ(Tree(dir.path()), before);
  EXPECT_TRUE(reporter.events.empty());
  // Picture 1 is matched by a-copy.jpg and picture 2 by b.jpg. a.jpg has the same bytes as picture
  // 1, but that match is used up, so it is accepted as new together with c.jpg.
  ASSERT_EQ(acceptance.accepted.size(), 2u);
  ASSERT_EQ(acceptance.completed.size(), 2u);
  EXPECT_EQ(acceptance.completed[0].name, "a-copy.jpg");
  EXPECT_EQ(acceptance.completed[1].number, 2);

  // Counts the newly placed pictures only, numbers 3 and 4; the two completed moves are told in
  // the info message.
  EXPECT_EQ(PlacePictures(acceptance, dir.path(), set, reporter), 2);
  EXPECT_EQ(reporter.events,
            (std::vector<std::string>{
                "info: Diese markierten Bilder stehen schon im fortgesetzten Satz und kommen nicht "
                "noch einmal hinzu:\na-copy.jpg ist MT7HWQ000001.jpg; die Datei wird aus dem "
                "Verzeichnis entfernt.\nb.jpg ist MT7HWQ000002.jpg; die Datei wird aus dem "
                "Verzeichnis entfernt.",
                "line: MT7HWQ000003.jpg", "line: MT7HWQ000004.jpg"}));
  // The set's record goes on with the pictures this run placed: the session removes it with the
  // log set.
  Files tree = Tree(dir.path());
  // The first recorded picture is number 3, not shrunk, and the last line counts two: pictures 1
  // and 2, which were there before this run, get no line.
  EXPECT_TRUE(testing::StartsWith(tree["PHOTO-Zusammenstellung.dat"], "PICTRA-Satz 2\n3 0 "));
  EXPECT_TRUE(tree["PHOTO-Zusammenstellung.dat"].ends_with("\nEnde 2\n"));
  // Checked above and taken out, because its lines hold file ids and times that differ from run to
  // run.
  tree.erase("PHOTO-Zusammenstellung.dat");
  EXPECT_EQ(tree, (Files{{"PHOTO/", ""},
                         {"PHOTO/MT7HWQ000001.jpg", TinyJpeg("a")},
                         {"PHOTO/MT7HWQ000002.jpg", TinyJpeg("b")},
                         {"PHOTO/MT7HWQ000003.jpg", TinyJpeg("a")},
                         {"PHOTO/MT7HWQ000004.jpg", TinyJpeg("c")}}));
  EXPECT_TRUE(set.continued.empty());
}

// ---- An earlier set in PHOTO ----------------------------------------------------------------

TEST(EarlierSetTest, EverythingInPhotoIsCopiedComparedAndOnlyThenRemoved) {
  TempDir dir;
  fs::create_directories(dir / "PHOTO" / "Unterordner");
  WriteFile(dir / "PHOTO" / "MT7HWQ000001.jpg", "earlier one");
  WriteFile(dir / "PHOTO" / "notes.txt", "earlier notes");
  WriteFile(dir / "PHOTO" / "Unterordner" / "x.jpg", "deeper");
  // The log files that described it, which the next log set replaces, and a file that is none.
  fs::create_directories(dir / "QSOLOG");
  WriteFile(dir / "QSOLOG" / "QSOMNG.dat", "earlier management");
  WriteFile(dir / "QSOLOG" / "QSOPCTDIR.dat", "earlier log");
  WriteFile(dir / "QSOLOG" / "Notiz.txt", "not a log file");
  const Files earlier = Tree(dir / "PHOTO");
  const Files log = Tree(dir / "QSOLOG");
  // The time is passed in, so the backup's name can be foretold: 2 January 2015, 10:30:00 gives
  // the ending 20150102-103000.
  const SetAside setAside =
      SetAsideEarlierSet(dir.path(), testing::CalendarTime(2015, 1, 2, 10, 30));
  // Counts files at any depth but not the subfolder: the picture, the notes and x.jpg.
  EXPECT_EQ(setAside.files, 3);
  EXPECT_EQ(setAside.directory, dir / "PHOTO-Sicherung-20150102-103000");
  EXPECT_EQ(Tree(setAside.directory), earlier);
  // PHOTO itself stays as an empty directory, ready for the next set.
  EXPECT_TRUE(fs::is_empty(dir / "PHOTO"));
  // All QSOLOG holds is kept; it stays, for the log set writer to replace the log files.
  EXPECT_EQ(setAside.logFiles, 3);
  EXPECT_EQ(setAside.logDirectory, dir / "QSOLOG-Sicherung-20150102-103000");
  EXPECT_EQ(Tree(setAside.logDirectory), log);
  EXPECT_EQ(Tree(dir / "QSOLOG"), log);

  // Nothing to set aside: no backup directory, also not for the log files.
  fs::remove_all(dir / "QSOLOG");
  // One minute later than the first call, so that the names checked below cannot be those of the
  // backups already made. PHOTO is empty by now and QSOLOG gone.
  const SetAside nothing =
      SetAsideEarlierSet(dir.path(), testing::CalendarTime(2015, 1, 2, 10, 31));
  EXPECT_EQ(nothing.files, 0);
  EXPECT_EQ(nothing.logFiles, 0);
  EXPECT_FALSE(fs::exists(dir / "PHOTO-Sicherung-20150102-103100"));
  EXPECT_FALSE(fs::exists(dir / "QSOLOG-Sicherung-20150102-103100"));
}

// The log files of a set whose pictures went to the card by hand: PHOTO is empty or missing, and
// QSOLOG's files are kept all the same.
TEST(EarlierSetTest, QsologIsKeptWhateverPhotoHolds) {
  for (const bool photoThere : {false, true}) {
    SCOPED_TRACE(photoThere ? "empty PHOTO" : "no PHOTO");
    TempDir dir;
    if (photoThere) fs::create_directory(dir / "PHOTO");
    fs::create_directories(dir / "QSOLOG");
    WriteFile(dir / "QSOLOG" / "QSOMNG.dat", "earlier management");
    WriteFile(dir / "QSOLOG" / "QSOPCTFAT.dat", "earlier index");
    const SetAside setAside =
        SetAsideEarlierSet(dir.path(), testing::CalendarTime(2015, 1, 2, 10, 30));
    EXPECT_EQ(setAside.files, 0);
    // An empty path says that no backup of PHOTO was made, also when PHOTO exists but holds
    // nothing.
    EXPECT_TRUE(setAside.directory.empty());
    EXPECT_FALSE(fs::exists(dir / "PHOTO-Sicherung-20150102-103000"));
    EXPECT_EQ(setAside.logFiles, 2);
    EXPECT_EQ(Tree(dir / "QSOLOG-Sicherung-20150102-103000"),
              (Files{{"QSOMNG.dat", "earlier management"}, {"QSOPCTFAT.dat", "earlier index"}}));
  }
}

#ifndef _WIN32
// Too little room for a copy, of a picture or of a log file: PHOTO and QSOLOG stay as they were,
// and no half backup is left behind.
TEST(EarlierSetTest, ACopyThatFailsLeavesPhotoAsItWasAndNoBackup) {
  struct Case {
    // In each case just one of these exceeds the limit of 20000, which chooses the phase that
    // fails.
    std::size_t secondPicture, logFile;
    std::string failing;
  };
  // In the first case picture 1 with 12000 bytes is copied before picture 2 fails, so there is a
  // half backup to clear away. In the second both pictures are copied and the log file fails, so
  // PHOTO must still be untouched at that point. The names show that copies are made under a
  // directory ending in "-unvollstaendig".
  for (const Case& c :
       {Case{30000, 100, "PHOTO-Sicherung-20150102-103000-unvollstaendig/MT7HWQ000002.jpg"},
        Case{100, 30000, "QSOLOG-Sicherung-20150102-103000-unvollstaendig/QSOPCTDIR.dat"}}) {
    SCOPED_TRACE(c.failing);
    TempDir dir;
    fs::create_directories(dir / "PHOTO");
    fs::create_directories(dir / "QSOLOG");
    WriteFile(dir / "PHOTO" / "MT7HWQ000001.jpg", PictureBytes("one", 12000));
    WriteFile(dir / "PHOTO" / "MT7HWQ000002.jpg", PictureBytes("two", c.secondPicture));
    WriteFile(dir / "QSOLOG" / "QSOPCTDIR.dat", std::string(c.logFile, ' '));
    const Files before = Tree(dir.path());
    // Declared outside the block so that the text outlives the limit and is compared without it.
    std::string error;
    {
      testing::FileSizeLimit limit(20000);
      error = testing::ErrorOf(
          [&] { SetAsideEarlierSet(dir.path(), testing::CalendarTime(2015, 1, 2, 10, 30)); });
    }
    EXPECT_TRUE(testing::StartsWith(
        error, "Datei " + (dir / c.failing).string() + " kann nicht erstellt werden: "))
        << error;
    // Covers both promises at once: sources that are gone and any leftover backup directory would
    // each change the tree.
    EXPECT_EQ(Tree(dir.path()), before);
  }
}
#endif

}  // namespace
}  // namespace pictra

namespace pictra {
namespace {

namespace fs = std::filesystem;
using testing::ErrorOf;
using testing::TempDir;
using testing::Tree;
using testing::WriteFile;

// Every entry below root with its kind, links not followed; nothing is opened.
std::map<std::string, fs::file_type> Listing(const fs::path& root) {
  std::map<std::string, fs::file_type> listing;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    // Takes the kind of the entry itself, so a link counts as a link. Contents are not compared,
    // which allows a listing with a FIFO in it.
    listing[entry.path().lexically_relative(root).generic_string()] = entry.symlink_status().type();
  }
  return listing;
}

// What stands where PHOTO, QSOLOG or a log file belongs is refused before the first change, with
// what it is and what to do; so is a link standing as PHOTO or QSOLOG. The check leaves nothing.
TEST(SetPlacesTest, WhatStandsInThePlaceOfTheSetIsRefusedBeforeTheFirstChange) {
  const std::string unchanged = "\nPICTRA hat noch nichts verändert.";
  struct Case {
    const char* title;
    std::function<void(const TempDir&)> make;
    // A function and not a text, because the message contains the path of a directory that is
    // created only when the case runs.
    std::function<std::string(const TempDir&)> said;  // empty: nothing in the way
  };
  // The first two cases must pass the check: a start directory without the places, and places
  // filled by an earlier set, whose ordinary files are not in the way.
  const std::vector<Case> cases = {
      {"nothing there yet", [](const TempDir&) {}, nullptr},
      {"an earlier set",
       [](const TempDir& dir) {
         fs::create_directories(dir / "PHOTO");
         fs::create_directories(dir / "QSOLOG");
         WriteFile(dir / "PHOTO" / "MT7HWQ000001.jpg", "earlier");
         WriteFile(dir / "QSOLOG" / "QSOMNG.dat", "earlier");
       },
       nullptr},
      {"a file named QSOLOG", [](const TempDir& dir) { WriteFile(dir / "QSOLOG", "in the way"); },
       [&](const TempDir& dir) {
         return "An der Stelle des Verzeichnisses " + PathText(dir / "QSOLOG") +
                " steht eine Datei. Bitte es umbenennen oder an einen anderen Ort verschieben; "
                "dann legt PICTRA das Verzeichnis an." +
                unchanged;
       }},
      {"a directory named like a log file",
       [](const TempDir& dir) { fs::create_directories(dir / "QSOLOG" / "QSOPCTFAT.dat"); },
       [&](const TempDir& dir) {
         return "An der Stelle der Logdatei " + PathText(dir / "QSOLOG" / "QSOPCTFAT.dat") +
                " steht ein Verzeichnis. Bitte es umbenennen oder an einen anderen Ort "
                "verschieben; dann schreibt PICTRA die Logdatei dort." +
                unchanged;
       }},
      {"a write-protected log file",
       [](const TempDir& dir) {
         fs::create_directories(dir / "QSOLOG");
         WriteFile(dir / "QSOLOG" / "QSOPCTDIR.dat", "old");
         testing::MakeWriteProtected(dir / "QSOLOG" / "QSOPCTDIR.dat");
       },
       [&](const TempDir& dir) {
         // Built with the program's own message functions, as the system's wording for a refused
         // permission differs between platforms.
         return Render(FileError(MessageId::kCannotWriteFile, dir / "QSOLOG" / "QSOPCTDIR.dat",
                                 std::make_error_code(std::errc::permission_denied))) +
                unchanged;
       }},
#ifndef _WIN32
      {"a FIFO named PHOTO",
       [](const TempDir& dir) { ASSERT_EQ(::mkfifo((dir / "PHOTO").c_str(), 0644), 0); },
       [&](const TempDir& dir) {
         return "An der Stelle des Verzeichnisses " + PathText(dir / "PHOTO") +
                " steht eine FIFO (benannte Pipe). Bitte es umbenennen oder an einen anderen "
                "Ort verschieben; dann legt PICTRA das Verzeichnis an." +
                unchanged;
       }},
      {"PHOTO a link to another folder",
       [](const TempDir& dir) {
         // The target lies inside the test directory, so the listings before and after also cover
         // what the link points to. For links the expected text is the refusal of EntryItself,
         // without the closing sentence the other cases share.
         fs::create_directories(dir / "V" / "out");
         fs::create_directory_symlink(dir / "V" / "out", dir / "PHOTO");
       },
       [](const TempDir& dir) { return Render(*EntryItself(dir / "PHOTO").Refusal()); }},
      {"QSOLOG a link to PHOTO",
       [](const TempDir& dir) {
         // A relative link, resolved from the directory it stands in. Both names would lead to one
         // directory, and log files would end up among the pictures.
         fs::create_directories(dir / "PHOTO");
         fs::create_directory_symlink("PHOTO", dir / "QSOLOG");
       },
       [](const TempDir& dir) { return Render(*EntryItself(dir / "QSOLOG").Refusal()); }},
#endif
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    TempDir dir;
    c.make(dir);
    const auto before = Listing(dir.path());
    // A case without an expected text must give "no error", which is what ErrorOf returns when
    // nothing is thrown.
    EXPECT_EQ(ErrorOf([&] { CheckSetPlaces(dir.path()); }), c.said ? c.said(dir) : "no error");
    // Holds for the accepted cases too: whatever the check tries out in order to learn if a place
    // can be written must be gone again.
    EXPECT_EQ(Listing(dir.path()), before);
  }
}

}  // namespace
}  // namespace pictra
