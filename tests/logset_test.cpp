/*
 * Pins the log set that goes with the pictures byte by byte: first the functions that build names,
 * records, index entries and the call sign field in memory, then WriteLogSet, which puts their
 * results into three files under QSOLOG. Expected bytes are hex literals or come from the worked
 * record, whose layout the later tests rely on when they cut fields out by offset. The writer
 * tests also hold it to all or nothing: a refused or failed call leaves the directory as it was
 * before.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/PictraError.h"
#include "logset/CallSign.h"
#include "logset/LogLayouts.h"
#include "logset/LogSetWriter.h"
#include "logset/PictureName.h"
#include "platform/Platform.h"
#include "tests/Faults.h"
#include "tests/TempDir.h"
#include "tests/WorkedRecord.h"
#include "text/Messages.h"

namespace pictra {
namespace {

namespace fs = std::filesystem;
using testing::Hex;
using testing::kWorkedRecord;
using testing::ReadFile;
using testing::TempDir;
using testing::WorkedRecordFor;
using testing::WriteFile;

// Month and day differ and have one digit each, so a swapped or unpadded field would show: the
// stamp must read 15 01 02 and the text 2015/01/02.
constexpr Date kJan2 = {2015, 1, 2};

// The number is padded to six digits and must lie in 1 to 30; both neighbours of that range throw
// instead of giving a name.
TEST(PictureNameTest, NamesPicturesAsTheRadioExpects) {
  EXPECT_EQ(PictureName(1), "MT7HWQ000001.jpg");
  EXPECT_EQ(PictureName(12), "MT7HWQ000012.jpg");
  EXPECT_EQ(PictureName(30), "MT7HWQ000030.jpg");
  EXPECT_THROW(PictureName(0), std::out_of_range);
  EXPECT_THROW(PictureName(31), std::out_of_range);
}

// The record is 32 bytes: 16 of FF, the count, the count plus one, 12 of FF. Both numbers take two
// bytes, high byte first, so 30 gives 00 1E 00 1F.
TEST(LogLayoutTest, ManagementRecordHoldsCountAndCountPlusOne) {
  const std::string ff16 = Hex("FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF");
  const std::string ff12 = Hex("FF FF FF FF FF FF FF FF FF FF FF FF");
  EXPECT_EQ(ManagementRecord(0), ff16 + Hex("00 00 00 01") + ff12);
  EXPECT_EQ(ManagementRecord(3), ff16 + Hex("00 03 00 04") + ff12);
  EXPECT_EQ(ManagementRecord(30), ff16 + Hex("00 1E 00 1F") + ff12);
}

// Each picture has a four-byte entry, high byte first: 40000000 hex plus the offset of its
// 128-byte record. Picture 30 starts at 29 * 128 = 3712 = E80 hex, hence 40 00 0E 80 at byte 29 *
// 4 = 116.
TEST(LogLayoutTest, PictureIndexPointsAtEachRecord) {
  EXPECT_EQ(PictureIndex(0), "");
  EXPECT_EQ(PictureIndex(3), Hex("40 00 00 00 40 00 00 80 40 00 01 00"));
  const std::string thirty = PictureIndex(30);
  ASSERT_EQ(thirty.size(), 120u);
  EXPECT_EQ(thirty.substr(116), Hex("40 00 0E 80"));
}

TEST(LogLayoutTest, WorkedExampleRecord) {
  EXPECT_EQ(PictureLogRecord(1, kJan2, {0, 1}, CallSignField("QQ7ZX")), kWorkedRecord);
}

// Record n of the worked set differs from the worked record in its minute and picture number
// only.
TEST(LogLayoutTest, EveryRecordOfTheWorkedSetIsTheWorkedRecordTimedAndNamedAnew) {
  // The helper that makes the expected records is itself checked against literals first, so a slip
  // in it cannot pass unseen in the loop below.
  const std::string twelve = WorkedRecordFor(12);
  ASSERT_EQ(twelve.size(), 128u);
  EXPECT_EQ(twelve.substr(46, 18), Hex("15 01 02 00 12 00 15 01 02 00 12 00 15 01 02 00 12 00"));
  EXPECT_EQ(twelve.substr(64, 18), "2015/01/02 00:12  ");
  EXPECT_EQ(twelve.substr(84, 16), "MT7HWQ000012.jpg");
  // 9 and 10 straddle the step to two digits. The stamps hold decimal digits as hex, so minute 10
  // must be the byte 10, not 0A.
  for (const int n : {1, 2, 9, 10, 12, 29, 30}) {
    EXPECT_EQ(PictureLogRecord(n, kJan2, {0, n}, CallSignField("QQ7ZX")), WorkedRecordFor(n)) << n;
  }
}

// Takes date and time to their upper ends. The binary stamp keeps only the last two digits of the
// year, while the text spells out all four and ends in two blanks to fill its 18 bytes.
TEST(LogLayoutTest, NewYearsEveLateEvening) {
  const std::string record = PictureLogRecord(30, {2026, 12, 31}, {23, 59}, CallSignField("QQ7ZX"));
  ASSERT_EQ(record.size(), 128u);
  const std::string stamp = Hex("26 12 31 23 59 00");
  EXPECT_EQ(record.substr(46, 18), stamp + stamp + stamp);
  EXPECT_EQ(record.substr(64, 18), "2026/12/31 23:59  ");
  EXPECT_EQ(record.substr(84, 16), "MT7HWQ000030.jpg");
}

// Only the time is carried on: after 23:59 comes 00:00, and there is no date here that could move
// with it.
TEST(LogLayoutTest, CounterTimeAdvancesAMinuteAndWraps) {
  struct Case {
    ClockTime before, after;
  };
  for (const Case& c : std::vector<Case>{
           {{0, 0}, {0, 1}}, {{0, 59}, {1, 0}}, {{9, 9}, {9, 10}}, {{23, 59}, {0, 0}}}) {
    ClockTime next = NextMinute(c.before);
    EXPECT_EQ(next.hour, c.after.hour) << c.before.hour << ":" << c.before.minute;
    EXPECT_EQ(next.minute, c.after.minute) << c.before.hour << ":" << c.before.minute;
  }
}

// Characters become one byte each as in Windows-1252, so € is 80 and š is 9A. Lower case and a
// trailing blank are kept as typed, and a call sign of ten characters leaves no FF at the end.
TEST(CallSignTest, FieldHoldsTheCallSignThenFF) {
  struct Case {
    std::string callSign, field;
  };
  for (const Case& c : std::vector<Case>{
           {"QQ7ZX", "51 51 37 5A 58 FF FF FF FF FF"},
           {"DL1ABC/P12", "44 4C 31 41 42 43 2F 50 31 32"},
           {"", "FF FF FF FF FF FF FF FF FF FF"},
           {"qq7zx ", "71 71 37 7A 78 20 FF FF FF FF"},
           {"DÄ1ÖÜß", "44 C4 31 D6 DC DF FF FF FF FF"},
           {"€š", "80 9A FF FF FF FF FF FF FF FF"},
       }) {
    auto field = CallSignField(c.callSign);
    EXPECT_EQ(std::string(field.begin(), field.end()), Hex(c.field)) << c.callSign;
  }
}

// Covers eleven characters, control characters, characters without a Windows-1252 byte, and broken
// UTF-8: a lone C3 lacks its second byte. C2 85 is well-formed but encodes the control character
// U+0085. An exception of another type is not caught here and fails the test.
TEST(CallSignTest, RefusesWhatTheFieldCannotHold) {
  for (const std::string& callSign :
       std::vector<std::string>{"DL1ABCDEFGH", "ÄÄÄÄÄÄÄÄÄÄÄ", "QQ7\nZX", "QQ7\tZX", "QQ7\rZX",
                                "Ł1ABC", "QQ7ZX😀", "\xC3", "A\xC2\x85"}) {
    try {
      CallSignBytes(callSign);
      ADD_FAILURE() << "accepted " << callSign;
    } catch (const PictraError& error) {
      EXPECT_NE(TextForUser(error).find("Rufzeichen"), std::string::npos) << TextForUser(error);
    }
  }
  // These take 20 bytes in UTF-8, so the limit of ten must be applied to the encoded field, not to
  // the input string.
  EXPECT_NO_THROW(CallSignBytes("ÄÖÜäöüßÄÖÜ"));  // ten characters, ten bytes
}

TEST(CallSignTest, MessageNamesTheCallSignAndTheCause) {
  EXPECT_THROW(
      {
        try {
          CallSignBytes("DL1ABCDEFGH");
        } catch (const PictraError& error) {
          EXPECT_EQ(TextForUser(error),
                    "Das Rufzeichen „DL1ABCDEFGH“ ist zu lang: höchstens 10 Zeichen sind "
                    "erlaubt.");
          // Thrown on so that EXPECT_THROW sees it; if CallSignBytes accepted the input, the text
          // check above would simply not run.
          throw;
        }
      },
      PictraError);
  try {
    CallSignBytes("Ł1ABC");
    ADD_FAILURE() << "accepted Ł1ABC";
  } catch (const PictraError& error) {
    EXPECT_NE(TextForUser(error).find("„Ł“"), std::string::npos) << TextForUser(error);
  }
}

// GoogleTest builds a new fixture for each test, so every test starts with its own dir_ and no log
// set from another.
class LogSetWriterTest : public ::testing::Test {
 protected:
  fs::path Log(const char* name) const { return dir_ / "QSOLOG" / name; }
  TempDir dir_;
};

TEST_F(LogSetWriterTest, WritesThreePicturesAsTheRadioReadsThem) {
  EXPECT_EQ(WriteLogSet(dir_.path(), "QQ7ZX", 3, kJan2), LogSetOutcome::kWritten);

  EXPECT_EQ(ReadFile(Log("QSOMNG.dat")),
            Hex("FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF 00 03 00 04"
                "FF FF FF FF FF FF FF FF FF FF FF FF"));
  EXPECT_EQ(ReadFile(Log("QSOPCTFAT.dat")), Hex("40 00 00 00 40 00 00 80 40 00 01 00"));
  EXPECT_EQ(ReadFile(Log("QSOPCTDIR.dat")),
            kWorkedRecord + WorkedRecordFor(2) + WorkedRecordFor(3));
  // The directory itself counts as an entry of the tree, which makes four.
  EXPECT_EQ(testing::Tree(dir_.path()).size(), 4u) << "QSOLOG and its three files, nothing else";
}

// Picture n is stamped n minutes past midnight, so the last of 30 reads 00:30. Its record begins
// after 29 others, at byte 3712.
TEST_F(LogSetWriterTest, ThirtyPicturesRunToHalfPastMidnight) {
  WriteLogSet(dir_.path(), "QQ7ZX", 30, kJan2);
  const std::string log = ReadFile(Log("QSOPCTDIR.dat"));
  ASSERT_EQ(log.size(), 30u * 128u);
  const std::string last = log.substr(29 * 128);
  EXPECT_EQ(last.substr(46, 6), Hex("15 01 02 00 30 00"));
  EXPECT_EQ(last.substr(64, 18), "2015/01/02 00:30  ");
  EXPECT_EQ(last.substr(84, 16), "MT7HWQ000030.jpg");
  EXPECT_EQ(ReadFile(Log("QSOMNG.dat")).substr(16, 4), Hex("00 1E 00 1F"));
}

// With no pictures the management record is still written in full, with count 0 followed by 1,
// while index and records are empty.
TEST_F(LogSetWriterTest, NoPicturesStillWritesAFullSet) {
  WriteLogSet(dir_.path(), "QQ7ZX", 0, kJan2);
  EXPECT_EQ(ReadFile(Log("QSOMNG.dat")).size(), 32u);
  EXPECT_EQ(ReadFile(Log("QSOMNG.dat")).substr(16, 4), Hex("00 00 00 01"));
  EXPECT_EQ(ReadFile(Log("QSOPCTFAT.dat")), "");
  EXPECT_EQ(ReadFile(Log("QSOPCTDIR.dat")), "");
}

TEST_F(LogSetWriterTest, CallSignLandsInEveryRecord) {
  WriteLogSet(dir_.path(), "DÖ9ÄB", 2, kJan2);
  const std::string log = ReadFile(Log("QSOPCTDIR.dat"));
  for (int i = 0; i < 2; ++i) {
    // The call sign field lies at byte 30 of each record, and i * 128 steps from one record to the
    // next.
    EXPECT_EQ(log.substr(i * 128 + 30, 10), Hex("44 D6 39 C4 42 FF FF FF FF FF")) << i;
  }
}

// The call sign has to be checked before anything is created: not even an empty QSOLOG may remain.
TEST_F(LogSetWriterTest, RefusedCallSignWritesNothing) {
  EXPECT_THROW(WriteLogSet(dir_.path(), "QQ7ZX\r\n[X]", 2, kJan2), PictraError);
  EXPECT_TRUE(fs::is_empty(dir_.path()));
}

// One picture too many is reported through the return value, not by an exception, and again before
// QSOLOG is created.
TEST_F(LogSetWriterTest, MoreThanThirtyPicturesWritesNothing) {
  EXPECT_EQ(WriteLogSet(dir_.path(), "QQ7ZX", 31, kJan2), LogSetOutcome::kTooManyPictures);
  EXPECT_TRUE(fs::is_empty(dir_.path()));
}

TEST_F(LogSetWriterTest, ReplacesAnOldSetAndLeavesOtherFilesAlone) {
  fs::create_directory(dir_ / "QSOLOG");
  WriteFile(Log("QSOLST.dat"), "keep me");
  WriteLogSet(dir_.path(), "QQ7ZX", 5, kJan2);
  // The second set is shorter than the first, so leftovers would show: five pictures need 20 index
  // bytes, one needs 4.
  WriteLogSet(dir_.path(), "QQ7ZX", 1, kJan2);

  EXPECT_EQ(ReadFile(Log("QSOLST.dat")), "keep me");
  EXPECT_EQ(ReadFile(Log("QSOMNG.dat")).substr(16, 4), Hex("00 01 00 02"));
  EXPECT_EQ(ReadFile(Log("QSOPCTFAT.dat")), Hex("40 00 00 00"));
  EXPECT_EQ(ReadFile(Log("QSOPCTDIR.dat")), kWorkedRecord);
  // The three log files and QSOLST.dat make four.
  EXPECT_EQ(testing::Tree(dir_ / "QSOLOG").size(), 4u) << "no temporary file left";
}

TEST_F(LogSetWriterTest, DirectoryThatCannotBeCreated) {
  WriteFile(dir_ / "QSOLOG", "a plain file");
  try {
    WriteLogSet(dir_.path(), "QQ7ZX", 1, kJan2);
    FAIL() << "no error";
  } catch (const PictraError& error) {
    // The cause is taken from ErrorText, not spelled out, so the comparison holds in whatever
    // language the system reports it.
    EXPECT_EQ(TextForUser(error),
              "Verzeichnis " + (dir_ / "QSOLOG").string() + " kann nicht erstellt werden: " +
                  platform::ErrorText(std::make_error_code(std::errc::file_exists)));
  }
  EXPECT_EQ(ReadFile(dir_ / "QSOLOG"), "a plain file");
}

TEST_F(LogSetWriterTest, FileThatCannotBeWrittenKeepsTheOldSet) {
  WriteLogSet(dir_.path(), "QQ7ZX", 2, kJan2);
  const auto oldSet = testing::Tree(dir_ / "QSOLOG");
  fs::remove(Log("QSOPCTDIR.dat"));
  // A directory with something in it now stands where the record file belongs, so that file cannot
  // be put in place.
  fs::create_directories(Log("QSOPCTDIR.dat") / "inside");
  // Taken after the directory was planted, since this is the state the failed call must leave;
  // oldSet still has the original contents.
  auto expected = testing::Tree(dir_ / "QSOLOG");

  try {
    WriteLogSet(dir_.path(), "QQ7ZX", 3, kJan2);
    FAIL() << "no error";
  } catch (const PictraError& error) {
    const std::string text = TextForUser(error);
    // Searching backwards from position 0 can only match at the start, so this tests the prefix
    // and leaves the system's cause open.
    EXPECT_EQ(text.rfind(
                  "Datei " + Log("QSOPCTDIR.dat").string() + " kann nicht geschrieben werden: ", 0),
              0u)
        << text;
  }
  EXPECT_EQ(testing::Tree(dir_ / "QSOLOG"), expected);
  // The count must still be 2: a management file already replaced for three pictures would not
  // match the records.
  EXPECT_EQ(ReadFile(Log("QSOMNG.dat")), oldSet.at("QSOMNG.dat"));
}

// A file size limit makes writes fail part-way, as a full disk does.
TEST_F(LogSetWriterTest, FullDiskKeepsTheOldSetAndLeavesNoTemporaryFile) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows has no file size limit to make a write fail as a full disk does";
#else
  WriteLogSet(dir_.path(), "QQ7ZX", 1, kJan2);
  const auto oldSet = testing::Tree(dir_ / "QSOLOG");

  {
    // 30 records take 3840 bytes and exceed the limit, while the management record (32) and the
    // index (120) fit, so the failure comes at QSOPCTDIR.dat. The block ends the life of limit
    // before the directory is read back.
    testing::FileSizeLimit limit(1000);
    EXPECT_THROW(WriteLogSet(dir_.path(), "QQ7ZX", 30, kJan2), PictraError);
  }

  EXPECT_EQ(testing::Tree(dir_ / "QSOLOG"), oldSet);
#endif
}

}  // namespace
}  // namespace pictra
