// Reading a card's set back as the radio reads it, what the check finds, and the mend: card trees
// built from literal bytes, on a plain directory and on a real FAT file system.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "card/CardCheck.h"
#include "card/CardMend.h"
#include "card/PictureFetch.h"
#include "card/PictureTable.h"
#include "disk/EntryItself.h"
#include "logset/LogSetWriter.h"
#include "logset/PictureName.h"
#include "platform/Platform.h"
#include "tests/CardMendOnce.h"
#include "tests/Expect.h"
#include "tests/FatCard.h"
#include "tests/Faults.h"
#include "tests/RadioCard.h"
#include "tests/TempDir.h"
#include "tests/WorkedRecord.h"
#include "text/Messages.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace pictra {
namespace {

namespace fs = std::filesystem;
using testing::Card;
using testing::Files;
using testing::Hex;
using testing::kWorkedRecord;
using testing::MendCardSet;
using testing::ReadFile;
using testing::TempDir;
using testing::Tree;
using testing::WorkedRecordFor;
using testing::WriteFile;

// Lays out the 32 bytes of QSOMNG.dat as these tests expect them: 16 bytes FF, then 00, the count,
// 00, the next number, and 12 bytes FF. The count is therefore byte 17 and the next number byte
// 19. Management(2, 3) is the middle part 00 02 00 03 between its two runs of FF. A clean set has
// next = count + 1; tests pass other pairs to lay a damaged file.
std::string Management(int count, int next) {
  // The braces build the string from a list of characters, so both zero bytes are kept. A string
  // literal converted to std::string would end at its first zero and leave the file short.
  return std::string(16, '\xFF') + std::string{'\0', static_cast<char>(count), '\0'} +
         static_cast<char>(next) + std::string(12, '\xFF');
}

// Entry n of QSOPCTFAT.dat is four bytes: the flag 40, a zero, and the offset of record n in
// QSOPCTDIR.dat with its high byte first. Numbers start at 1 and records are 128 bytes long, so
// entry 2 is 40 00 00 80 and entry 3 is 40 00 01 00. Entry 30 points to 29 × 128 = 3712, which is
// 0E 80, so two bytes are ample for a set.
std::string IndexEntry(int n) {
  const int offset = (n - 1) * 128;
  return {'\x40', '\0', static_cast<char>(offset >> 8), static_cast<char>(offset & 0xFF)};
}

// A whole JPEG of exactly size bytes (at least 21): start of image, a frame header, comment
// segments, end of image.
std::string Jpeg(std::size_t size, char fill = 'x') {
  // The start of image and the frame header take 15 bytes and the end of image takes 2, so the
  // comments must fill size - 17. For Jpeg(1100) that is 1083 bytes in a single comment segment.
  std::string bytes = Hex("FF D8 FF C0 00 0B 08 00 01 00 01 01 01 11 00");
  std::size_t left = size - bytes.size() - 2;
  while (left > 0) {
    // A segment is a two-byte marker followed by a length that counts its own two bytes but not
    // the marker. The length field holds at most 65535, so one segment spans at most 65537 bytes.
    // The 1083 bytes of Jpeg(1100) give a length of 1081, written 04 39, and 1079 bytes of fill.
    const std::size_t segment = std::min<std::size_t>(left, 65535 + 2);
    const std::size_t length = std::max<std::size_t>(segment, 4) - 2;
    bytes += {'\xFF', '\xFE', static_cast<char>(length >> 8), static_cast<char>(length & 0xFF)};
    bytes += std::string(length - 2, fill);
    // The length plus the marker's two bytes is what was just appended. The subtraction is
    // unsigned, so what is left for a segment must be at least its four bytes of marker and
    // length; this is where the smallest size of 21 comes from.
    left -= length + 2;
  }
  return bytes + Hex("FF D9");
}

// A clean set of count pictures, as files by their place in the set.
Files CleanSet(int count) {
  // Other tests rely on the sizes and fill bytes chosen here. Picture n has 1000 + 100 × n bytes
  // and is filled with the letter n places after 'a', so picture 2 has 1200 bytes of mostly 'c'.
  // No two pictures of a set are alike, which lets a comparison of trees notice swapped contents.
  // Even picture 30, with 4000 bytes, stays far below the 40,500 the check allows.
  Files set;
  std::string index, log;
  for (int n = 1; n <= count; ++n) {
    index += IndexEntry(n);
    log += WorkedRecordFor(n);
    set["PHOTO/" + PictureName(n)] = Jpeg(1000 + 100 * n, static_cast<char>('a' + n));
  }
  // With a count of 0 the loop adds nothing, yet the three log files are still made, two of them
  // empty. Such a set counts as clean: it has log files but no pictures.
  set["QSOLOG/QSOMNG.dat"] = Management(count, count + 1);
  set["QSOLOG/QSOPCTFAT.dat"] = index;
  set["QSOLOG/QSOPCTDIR.dat"] = log;
  return set;
}

// Writes a set below root. Both directories are made first, so a case that erases files from the
// set still gets PHOTO and QSOLOG, if need be empty. It only adds and overwrites; files already on
// the card that the set does not name stay.
void Lay(const fs::path& root, const Files& files) {
  fs::create_directories(root / "PHOTO");
  fs::create_directories(root / "QSOLOG");
  for (const auto& [name, bytes] : files) {
    // A name that ends in "/" asks for a directory without contents, the same notation that Tree
    // gives back for directories.
    if (name.ends_with("/")) {
      fs::create_directories(root / name);
    } else {
      // Names may lie deeper than the two set directories, as PHOTO/Urlaub/a.jpg does, so the
      // parent is made before the file is written.
      fs::create_directories((root / name).parent_path());
      WriteFile(root / name, bytes);
    }
  }
}

// Renders the findings in the check's order. Tests compare the result with whole German sentences,
// so a change of wording or of order shows up here.
std::vector<std::string> Texts(const CardCheck& check) {
  std::vector<std::string> texts;
  for (const Finding& finding : check.findings) texts.push_back(Render(finding.text));
  return texts;
}

// What a test expects of one finding: a part of its text, whether the mend removes it, and a
// part of one of the details below it.
struct Expected {
  // Looked for anywhere in the rendered finding, so a case can quote just the words that matter to
  // it.
  std::string part;
  bool mendable = false;
  // When empty, the details are not looked at. When set, it is enough that one of the finding's
  // details holds it.
  std::string detail = {};
};

struct FindingCase {
  const char* name;
  // Applied to the files in memory before anything is written, so a case may erase, resize or
  // rename files freely without touching a disk.
  std::function<void(Files&)> change;  // of the clean set of two pictures
  std::vector<Expected> findings;      // in the check's order
};

// Test names in CTest's list instead of the bytes of the case.
void PrintTo(const FindingCase& findingCase, std::ostream* out) {
  *out << findingCase.name;
}

// Changes a single byte and keeps the file's length, so that the check meets a wrong value and not
// a wrong size. The file must be in the set, or at() throws; the position must lie inside its
// bytes, which is not checked.
void PutByte(Files& set, const std::string& file, std::size_t at, char byte) {
  set.at(file)[at] = byte;
}

// These names are relative to the card's root and serve both as keys of a set and as paths below
// the card, with "/" on every platform.
const std::string kManagementFile = "QSOLOG/QSOMNG.dat";
const std::string kIndexFile = "QSOLOG/QSOPCTFAT.dat";
const std::string kLogFile = "QSOLOG/QSOPCTDIR.dat";
const std::string kPicture1 = "PHOTO/MT7HWQ000001.jpg";
const std::string kPicture2 = "PHOTO/MT7HWQ000002.jpg";

// One row for each kind of damage. The order of the wanted findings counts, and no further finding
// may turn up, so a row also states what the check keeps quiet about. In
// RecordNamesAnotherPicture, byte 95 of record 2 is the last digit of its picture name: changed to
// 1, both records name picture 1. That is no finding in itself, but picture 2 is now named by none
// and becomes an old file.
const FindingCase kFindingCases[] = {
    {"OldPicture",
     [](Files& set) { set["PHOTO/IMG_0815.jpg"] = Jpeg(500); },
     {{"PHOTO/IMG_0815.jpg ist eine Altdatei: kein Eintrag in QSOLOG/QSOPCTDIR.dat nennt sie. Das "
       "Funkgerät versucht sie zu lesen und zeigt nur eine Fehlermeldung.",
       true}}},
    {"HiddenFileOfAnotherSystem",
     [](Files& set) { set["PHOTO/._MT7HWQ000001.jpg"] = "resource fork"; },
     {{"PHOTO/._MT7HWQ000001.jpg ist eine Altdatei", true}}},
    {"DirectoryInPhoto",
     [](Files& set) { set["PHOTO/Urlaub/a.jpg"] = Jpeg(500); },
     {{"PHOTO/Urlaub ist ein Verzeichnis. Das Funkgerät versucht es zu lesen", true}}},
    {"LeftoverTemporaries",
     [](Files& set) {
       // An unfinished write is known by its name: a dot, the final name, then ".pictra-tmp". One
       // is laid in each directory, which also fixes that the findings about PHOTO come before
       // those about QSOLOG here.
       set["PHOTO/.MT7HWQ000003.jpg.pictra-tmp"] = "half";
       set["QSOLOG/.QSOMNG.dat.pictra-tmp"] = "half";
     },
     {{"PHOTO/.MT7HWQ000003.jpg.pictra-tmp ist der Rest eines abgebrochenen Schreibens", true},
      {"QSOLOG/.QSOMNG.dat.pictra-tmp ist der Rest eines abgebrochenen Schreibens", true}}},
    {"PictureMissing",
     [](Files& set) { set.erase(kPicture2); },
     {{"QSOLOG/QSOPCTDIR.dat, Eintrag 2 nennt das Bild PHOTO/MT7HWQ000002.jpg, das fehlt. Das "
       "Funkgerät zeigt an seiner Stelle eine Fehlermeldung."}}},
    {"RecordNamesADirectory",
     [](Files& set) {
       // The file has to go before a directory of the same name can be laid. Two findings follow:
       // record 2 has lost its picture, which needs a new set, and the directory stands in PHOTO,
       // which the mend can move away.
       set.erase(kPicture2);
       set[kPicture2 + "/"] = "";
     },
     {{"Eintrag 2 nennt das Bild PHOTO/MT7HWQ000002.jpg, das fehlt"},
      {"PHOTO/MT7HWQ000002.jpg ist ein Verzeichnis", true}}},
    {"PictureTooLarge",
     [](Files& set) { set[kPicture2] = Jpeg(40501); },
     {{"PHOTO/MT7HWQ000002.jpg ist 40.501 Bytes groß, mehr als 40.500. Das Funkgerät zeigt dann "
       "nur eine Fehlermeldung."}}},
    // Too large is all there is to say: the picture is not read, so its damage goes untold.
    {"PictureTooLargeAndCutShort",
     [](Files& set) { set[kPicture2] = Jpeg(60000).substr(0, 50000); },
     {{"PHOTO/MT7HWQ000002.jpg ist 50.000 Bytes groß, mehr als 40.500. Das Funkgerät zeigt dann "
       "nur eine Fehlermeldung."}}},
    {"PictureOfTheLargestSize", [](Files& set) { set[kPicture2] = Jpeg(40500); }, {}},
    {"PictureEmpty",
     [](Files& set) { set[kPicture1] = ""; },
     {{"PHOTO/MT7HWQ000001.jpg ist leer."}}},
    {"PictureNoJpeg",
     [](Files& set) { set[kPicture1] = "GIF89a and more"; },
     {{"PHOTO/MT7HWQ000001.jpg: die Datei ist kein JPEG-Bild."}}},
    {"PictureCutShort",
     [](Files& set) { set[kPicture1] = Jpeg(3000).substr(0, 2000); },
     {{"PHOTO/MT7HWQ000001.jpg: die Datei ist abgeschnitten, das Bild endet vorzeitig."}}},
    // The index and the records agree with each other and with PHOTO: the count is the fault.
    {"CountAboveTheEntries",
     [](Files& set) { set[kManagementFile] = Management(5, 6); },
     {{"QSOLOG/QSOMNG.dat ist beschädigt: sie nennt 5 Bilder, QSOLOG/QSOPCTFAT.dat und "
       "QSOLOG/QSOPCTDIR.dat aber beschreiben 2 Bilder, so viele, wie PHOTO hält."}}},
    // PHOTO agrees with none: the count rules, as ever.
    {"CountAboveTheEntriesAndPhoto",
     [](Files& set) {
       // With a third file in PHOTO, the two pictures described by the index and the log no longer
       // match what PHOTO holds. The count of 3 is then the measure, and the other two files are
       // too short for it: 8 bytes instead of 12, and 256 instead of 384. Both whole records still
       // name their pictures, so the extra file is known to be old and may be moved.
       set[kManagementFile] = Management(3, 4);
       set["PHOTO/IMG_0815.jpg"] = Jpeg(500);
     },
     {{"QSOLOG/QSOPCTFAT.dat ist beschädigt: 8 Bytes groß statt 4 × 3 = 12, denn "
       "QSOLOG/QSOMNG.dat nennt 3 Bilder."},
      {"QSOLOG/QSOPCTDIR.dat ist beschädigt: 256 Bytes groß statt 128 × 3 = 384, denn "
       "QSOLOG/QSOMNG.dat nennt 3 Bilder."},
      {"PHOTO/IMG_0815.jpg ist eine Altdatei: kein Eintrag in QSOLOG/QSOPCTDIR.dat nennt sie.",
       true}}},
    {"NextNumberWrong",
     [](Files& set) { set[kManagementFile] = Management(2, 2); },
     {{"QSOLOG/QSOMNG.dat ist beschädigt: sie nennt 2 Bilder, als nächste Nummer aber 2 statt "
       "3."}}},
    {"ManagementCutShort",
     [](Files& set) { set[kManagementFile].resize(19); },
     {{"QSOLOG/QSOMNG.dat ist beschädigt: 19 Bytes groß statt 32."}}},
    {"ManagementFillChanged",
     [](Files& set) { PutByte(set, kManagementFile, 3, '\0'); },
     {{"QSOLOG/QSOMNG.dat ist beschädigt: sie weicht vom Aufbau ab.", false,
       "Bytes 0–15 (Vorspann): FF FF FF 00 FF FF FF FF FF FF FF FF FF FF FF FF statt 16 × FF"}}},
    {"ManagementOverThirty",
     [](Files& set) { set[kManagementFile] = Management(31, 32); },
     {{"QSOLOG/QSOMNG.dat ist beschädigt: sie nennt 31 Bilder, QSOLOG/QSOPCTFAT.dat und "
       "QSOLOG/QSOPCTDIR.dat aber beschreiben 2 Bilder, so viele, wie PHOTO hält; sie nennt 31 "
       "Bilder, mehr als die 30 eines Bildersatzes."}}},
    {"IndexEntryPointsElsewhere",
     [](Files& set) { PutByte(set, kIndexFile, 7, '\0'); },
     {{"QSOLOG/QSOPCTFAT.dat ist beschädigt: 1 von 2 Einträgen weicht vom Aufbau ab.", false,
       "Eintrag 2 zeigt auf Byte 0 statt 128 von QSOPCTDIR.dat"}}},
    {"IndexEntryFlagChanged",
     [](Files& set) { PutByte(set, kIndexFile, 4, '\x41'); },
     {{"QSOLOG/QSOPCTFAT.dat ist beschädigt: 1 von 2 Einträgen weicht vom Aufbau ab.", false,
       "Eintrag 2 beginnt mit 41 statt 40"}}},
    {"IndexCutShort",
     [](Files& set) { set[kIndexFile].resize(7); },
     {{"QSOLOG/QSOPCTFAT.dat ist beschädigt: 7 Bytes groß statt 4 × 2 = 8, denn "
       "QSOLOG/QSOMNG.dat nennt 2 Bilder."}}},
    {"IndexCutShortWithoutACount",
     [](Files& set) {
       // Seven bytes hold one whole entry of four and three bytes of the next. Without QSOMNG.dat
       // the number of pictures is taken from the index, which gives 1, and so the log file's 256
       // bytes are measured against 128.
       set[kIndexFile].resize(7);
       set.erase(kManagementFile);
     },
     {{"QSOLOG/QSOMNG.dat fehlt."},
      {"QSOLOG/QSOPCTFAT.dat ist beschädigt: 7 Bytes groß, kein Vielfaches von 4 Bytes je "
       "Eintrag: der letzte Eintrag ist abgeschnitten."},
      {"QSOLOG/QSOPCTDIR.dat ist beschädigt: 256 Bytes groß statt 128 × 1 = 128, denn "
       "QSOLOG/QSOPCTFAT.dat nennt 1 Bild."}}},
    {"LogCutShort",
     [](Files& set) { set[kLogFile].resize(200); },
     {{"QSOLOG/QSOPCTDIR.dat ist beschädigt: 200 Bytes groß statt 128 × 2 = 256, denn "
       "QSOLOG/QSOMNG.dat nennt 2 Bilder."},
      {"1 Bild in PHOTO trägt den Namen eines Bildersatzes, doch die Logdateien in QSOLOG fehlen, "
       "sind beschädigt oder nicht lesbar",
       false, "PHOTO/MT7HWQ000002.jpg"}}},
    {"ManagementMissing",
     [](Files& set) { set.erase(kManagementFile); },
     {{"QSOLOG/QSOMNG.dat fehlt. Das Funkgerät findet den Bildersatz dann nicht."}}},
    {"LogFilesEmpty",
     [](Files& set) {
       // Of the three empty files only QSOMNG.dat gets a finding of its own. The index and the log
       // agree with each other at no entries, and what that means for the pictures is told by the
       // second finding.
       for (const std::string& file : {kManagementFile, kIndexFile, kLogFile}) set[file] = "";
     },
     {{"QSOLOG/QSOMNG.dat ist beschädigt: 0 Bytes groß statt 32."},
      {"2 Bilder in PHOTO tragen die Namen eines Bildersatzes", false, "PHOTO/MT7HWQ000002.jpg"}}},
    // What a radio writes into a record's own fields is shown, never judged.
    {"RecordFieldsChanged",
     [](Files& set) {
       // Offsets written as 128 + k are byte k of the second record, and plain offsets lie in the
       // first.
       PutByte(set, kLogFile, 128 + 9, 'B');  // "ALL" of record 2
       PutByte(set, kLogFile, 128 + 32, '\x07');
       PutByte(set, kLogFile, 52, '\x16');     // the stamps of record 1 disagree
       PutByte(set, kLogFile, 128 + 73, '3');  // the time text of record 2 its stamps
       PutByte(set, kLogFile, 128 + 105, '\x00');
     },
     {}},
    // The radio numbers what it receives as it likes: a record may name another picture.
    {"RecordNamesAnotherPicture",
     [](Files& set) { PutByte(set, kLogFile, 128 + 95, '1'); },
     {{"PHOTO/MT7HWQ000002.jpg ist eine Altdatei: kein Eintrag in QSOLOG/QSOPCTDIR.dat nennt sie.",
       true}}},
    {"RecordNamesNoPicture",
     [](Files& set) { set.at(kLogFile).replace(128 + 84, 16, std::string(16, '\0')); },
     {{"QSOLOG/QSOPCTDIR.dat ist beschädigt: 1 von 2 Einträgen nennt kein Bild.", false,
       "Eintrag 2 nennt kein Bild: Bytes 84–99 (Bildname) sind „<00><00><00><00><00><00><00><00>"},
      {"1 Bild in PHOTO trägt den Namen eines Bildersatzes", false, "PHOTO/MT7HWQ000002.jpg"}}},
    {"RecordNamesAPictureOfAnotherName",
     [](Files& set) { set.at(kLogFile).replace(128 + 84, 16, "DL1ABC_0001.jpg\xFF"); },
     {{"QSOLOG/QSOPCTDIR.dat, Eintrag 2 nennt das Bild PHOTO/DL1ABC_0001.jpg, das fehlt."},
      {"PHOTO/MT7HWQ000002.jpg ist eine Altdatei", true}}},
    {"PictureBeyondTheSet",
     [](Files& set) { set["PHOTO/MT7HWQ000003.jpg"] = Jpeg(700); },
     {{"PHOTO/MT7HWQ000003.jpg ist eine Altdatei: kein Eintrag in QSOLOG/QSOPCTDIR.dat nennt sie.",
       true}}},
};

class CardCheckTest : public ::testing::TestWithParam<FindingCase> {
 protected:
  // A fresh directory for each case, as googletest builds a new fixture object for every test; the
  // damage of one row cannot reach the next.
  TempDir dir_;
};

// Runs one row of the table: damage the clean set in memory, write it, check it, and compare the
// findings one by one with those wanted.
TEST_P(CardCheckTest, FindsWhatMakesTheRadioFail) {
  Files set = CleanSet(2);
  GetParam().change(set);
  Lay(dir_.path(), set);

  const CardCheck check = CheckCardSet(dir_.path());

  const std::vector<Expected>& wanted = GetParam().findings;
  // This must be an ASSERT: the loop below uses the same index for both lists and would read past
  // the end of the shorter one if the numbers differed.
  ASSERT_EQ(check.findings.size(), wanted.size()) << ::testing::PrintToString(Texts(check));
  for (std::size_t i = 0; i < wanted.size(); ++i) {
    const Finding& finding = check.findings[i];
    EXPECT_NE(Render(finding.text).find(wanted[i].part), std::string::npos)
        << finding.text << "\n  expected to hold: " << wanted[i].part;
    // This flag decides whether the mend may take an entry off the card, so a wrong true here
    // would mean a picture of the set being removed.
    EXPECT_EQ(finding.mendable, wanted[i].mendable) << finding.text;
    if (!wanted[i].detail.empty()) {
      EXPECT_TRUE(std::any_of(finding.details.begin(), finding.details.end(),
                              [&](const Message& detail) {
                                return Render(detail).find(wanted[i].detail) != std::string::npos;
                              }))
          << ::testing::PrintToString(finding.details)
          << "\n  expected to hold: " << wanted[i].detail;
    }
  }
  // The check asks for a new set exactly when a finding is left that the mend cannot clear.
  // OldPicture has only a mendable finding and gives false, PictureMissing gives true, and a row
  // without findings gives false.
  EXPECT_EQ(check.NeedsNewSet(), std::any_of(wanted.begin(), wanted.end(),
                                             [](const Expected& e) { return !e.mendable; }));
}

// The names become part of the test names, so they must be unique and made of letters and digits
// only, or googletest rejects them.
INSTANTIATE_TEST_SUITE_P(OneFindingEach, CardCheckTest, ::testing::ValuesIn(kFindingCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CardCheck, CleanSetsHaveNoFinding) {
  // The smallest and the largest set, and the single picture for which the summary says "Bild"
  // instead of "Bilder". With 0 pictures the three log files are still there and are still
  // counted.
  for (int count : {0, 1, 30}) {
    TempDir dir;
    Lay(dir.path(), CleanSet(count));
    const CardCheck check = CheckCardSet(dir.path());
    EXPECT_TRUE(check.findings.empty()) << count << ": " << ::testing::PrintToString(Texts(check));
    EXPECT_EQ(check.set.records.size(), static_cast<std::size_t>(count));
    EXPECT_EQ(Render(check.Summary()), std::to_string(count) + (count == 1 ? " Bild" : " Bilder") +
                                           ", 3 Logdateien, 0 Befunde");
  }
}

// A card the radio has used: records with an addressee, another radio's id, the senders' call
// signs and times, bytes 100-119 of their own. Each is read as found and none is a fault.
TEST(CardCheck, ACardAsTheRadioWritesItHasNoFinding) {
  TempDir dir;
  const Files card = testing::RadioWrittenCard();
  // Other tests patch this card's log file at offsets such as 128 + 84, which is only meaningful
  // if it holds whole records. This stops the test before the reading is judged on a card of
  // another shape.
  ASSERT_EQ(card.at(kLogFile).size(), 4u * 128u);
  testing::LayCard(dir.path(), card);

  const CardCheck check = CheckCardSet(dir.path());

  EXPECT_TRUE(check.findings.empty()) << ::testing::PrintToString(Texts(check));
  EXPECT_TRUE(check.logFilesSound);
  // Nothing is wrong with the log files, so no pictures are offered for a rewrite, although four
  // of them are there.
  EXPECT_EQ(check.rewritable, 0);
  ASSERT_EQ(check.set.records.size(), 4u);
  const LogRecordFound& first = check.set.records[0];
  EXPECT_EQ(first.addressee, "DK2XY");
  EXPECT_EQ(first.radioId, "A1B2C3");
  EXPECT_EQ(first.callSign, "DL1ABC/P");
  EXPECT_EQ(first.dateAndTime, "2026/12/24 18:05");
  EXPECT_EQ(first.time, (RecordTime{2026, 12, 24, 18, 5}));
  // The record's raw bytes are kept beside the decoded fields. A later rewrite of the log files
  // has to put a readable record back byte for byte, including the parts this program does not
  // itself write.
  EXPECT_EQ(first.bytes, testing::kReceivedRecord1);
  EXPECT_TRUE(first.received);
  // Shown, field by field, where it differs from what PICTRA writes.
  const std::vector<std::string> differences = Render(first.differences);
  // At least one difference must concern this range. The other differences are left open, since
  // the radio's record departs from the program's own in several fields.
  EXPECT_TRUE(std::any_of(differences.begin(), differences.end(), [](const std::string& d) {
    return d.starts_with("Bytes 100–119");
  })) << ::testing::PrintToString(differences);
  const LogRecordFound& second = check.set.records[1];
  // "ALL" stands in this received record and also in the third, which counts as the operator's
  // own. The addressee alone therefore does not tell the two kinds apart.
  EXPECT_EQ(second.addressee, "ALL");
  EXPECT_EQ(second.radioId, "QQ9ZZZ");
  EXPECT_EQ(second.callSign, "OE3XYZ");
  EXPECT_TRUE(second.received);
  const LogRecordFound& own = check.set.records[2];
  EXPECT_EQ(own.addressee, "ALL");
  EXPECT_EQ(own.radioId, "T7HWQ");
  EXPECT_FALSE(own.received);
  // The third record was written by this program, so comparing it with what the program would
  // write must leave nothing over.
  EXPECT_TRUE(own.differences.empty()) << ::testing::PrintToString(own.differences);
  // For each record, the place of its picture in the list of PHOTO's entries, counted from 0. Here
  // both run in the same order, so record 1 belongs to entry 0.
  EXPECT_EQ(check.pictureOfRecord, (std::vector<std::optional<std::size_t>>{0, 1, 2, 3}));

  const ReceivedPictures received = ReceivedPicturesOf(check.set);
  // Records 1, 2 and 4 are received ones. The first and the fourth come from the same station, so
  // three pictures go with only two call signs, listed in the order in which they first appear.
  EXPECT_EQ(received.pictures, 3);
  EXPECT_EQ(received.callSigns, (std::vector<std::string>{"DL1ABC/P", "OE3XYZ"}));
}

// A record whose text has no date takes its stamp's; one with neither has no time.
TEST(CardCheck, ARecordsTimeIsItsTextsOrItsStamps) {
  TempDir dir;
  Files card = testing::RadioWrittenCard();
  // In each record the stamps lie in bytes 46 to 63 and the time as text in bytes 64 to 81. The
  // first record loses only its text, and its time must still come out as 18:05 from the stamps.
  // The second loses both. All replacements keep the length, so later offsets stay valid.
  card.at(kLogFile).replace(64, 18, std::string(18, ' '));
  card.at(kLogFile).replace(128 + 46, 18, std::string(18, '\xFF'));
  card.at(kLogFile).replace(128 + 64, 18, std::string(18, '\xFF'));
  testing::LayCard(dir.path(), card);
  const CardCheck check = CheckCardSet(dir.path());
  // A missing time is no fault of the card, as the fields belong to the radio. Code that uses a
  // record's time must therefore be ready for none, even on a card without findings.
  EXPECT_TRUE(check.findings.empty()) << ::testing::PrintToString(Texts(check));
  EXPECT_EQ(check.set.records[0].time, (RecordTime{2026, 12, 24, 18, 5}));
  EXPECT_EQ(check.set.records[1].time, std::nullopt);
}

TEST(CardCheck, DecodesEveryFieldAsFound) {
  TempDir dir;
  Files set = CleanSet(2);
  // Record 2 from another station, with a call sign of ten characters and one of Windows-1252's
  // own letters; the radio shows such a record as it shows the operator's.
  set[kLogFile].replace(128 + 30, 10, "DL/OE1\xC4Z/P");
  // The replacement fills exactly the ten bytes from 30 to 39 of record 2, so the fields behind it
  // do not move. Byte C4 is "Ä" in Windows-1252 and must arrive as UTF-8 in the decoded call sign.
  Lay(dir.path(), set);

  const CardCheck check = CheckCardSet(dir.path());

  EXPECT_TRUE(check.findings.empty()) << ::testing::PrintToString(Texts(check));
  EXPECT_EQ(check.set.management.count, 2);
  EXPECT_EQ(check.set.management.nextNumber, 3);
  ASSERT_EQ(check.set.index.size(), 2u);
  EXPECT_EQ(check.set.index[1].flag, 0x40);
  // Entry 2 of the index points to byte 128, where the second record starts: (2 - 1) × 128.
  EXPECT_EQ(check.set.index[1].offset, 128u);
  ASSERT_EQ(check.set.records.size(), 2u);
  EXPECT_EQ(check.set.records[0].callSign, "QQ7ZX");
  EXPECT_EQ(check.set.records[0].dateAndTime, "2015/01/02 00:01");
  EXPECT_EQ(check.set.records[0].pictureName, "MT7HWQ000001.jpg");
  EXPECT_EQ(check.set.records[1].callSign, "DL/OE1ÄZ/P");
  EXPECT_EQ(check.set.records[1].dateAndTime, "2015/01/02 00:02");
  EXPECT_EQ(check.pictureOfRecord, (std::vector<std::optional<std::size_t>>{0, 1}));
  // Sizes come from the directory listing: 1000 + 100 × 2 for the second picture. The index 1 is
  // the one that pictureOfRecord gives for record 2.
  EXPECT_EQ(check.set.photo[1].size, 1200u);
}

TEST(CardCheck, NamesInAnyCaseAreFoundAsFatFindsThem) {
  TempDir dir;
  Files set;
  for (const auto& [name, bytes] : CleanSet(2)) {
    // File names and directory names are both turned to lower case, while the records inside the
    // log file still name the pictures in capitals. The check has to match the two without regard
    // to case.
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return static_cast<char>(std::tolower(c)); });
    set[lower] = bytes;
  }
  // Lay is not used here, because it would make PHOTO and QSOLOG in capitals. On a file system
  // that tells case apart, these would stand beside the lower-case pair and the check would find
  // two sets of directories.
  fs::create_directories(dir / "photo");
  fs::create_directories(dir / "qsolog");
  for (const auto& [name, bytes] : set) WriteFile(dir / name, bytes);

  const CardCheck check = CheckCardSet(dir.path());

  EXPECT_TRUE(check.findings.empty()) << ::testing::PrintToString(Texts(check));
  EXPECT_EQ(Render(check.Summary()), "2 Bilder, 3 Logdateien, 0 Befunde");
}

TEST(CardCheck, LogFilesOfAnySizeAreReadAsFarAsTheyGo) {
  // Garbage, a truncated record and a log file far larger than a set: found, never thrown.
  for (const std::string& log :
       {std::string(1, '\xFF'), kWorkedRecord.substr(0, 127), std::string(3 << 20, '\x20')}) {
    TempDir dir;
    Files set = CleanSet(1);
    set[kLogFile] = log;
    // Five bytes are one entry and a quarter, so the index is of no more help than the log file.
    // An exception out of the check would fail the test by itself; the two expectations only ask
    // that the damage is noticed.
    set[kIndexFile] = std::string(5, '\xFF');
    Lay(dir.path(), set);
    const CardCheck check = CheckCardSet(dir.path());
    EXPECT_FALSE(check.findings.empty());
    EXPECT_TRUE(check.NeedsNewSet());
  }
}

TEST(CardCheck, ACardWithoutASetHasNoFinding) {
  TempDir dir;
  // Neither PHOTO nor QSOLOG exists. A volume that never held a set is not a damaged one, so even
  // the absence of the log files is not reported.
  WriteFile(dir / "notes.txt", "73");
  const CardCheck check = CheckCardSet(dir.path());
  EXPECT_TRUE(check.findings.empty());
  EXPECT_EQ(Render(check.Summary()), "0 Bilder, 0 Logdateien, 0 Befunde");
}

// A set the system cannot look at is said so, never taken for no set at all.
TEST(CardCheck, ASetTheSystemCannotLookAtIsAFinding) {
#ifdef _WIN32
  GTEST_SKIP() << "a link that leads to itself is made the POSIX way here";
#else
  TempDir dir;
  const fs::path card = dir / "card";
  fs::create_symlink(card, card);  // every look below it fails: too many levels of links
  const std::error_code loop = std::make_error_code(std::errc::too_many_symbolic_link_levels);
  auto unreadable = [&](const char* directory) {
    // The messages are built from the same parts the check uses and compared unrendered, so the
    // test does not depend on the operating system's wording for the error.
    return Sentences({Say(MessageId::kCheckUnreadable,
                          {FileError(MessageId::kCannotReadDirectory, card / directory, loop)}),
                      Say(MessageId::kRadioShowsError)});
  };
  const CardCheck check = CheckCardSet(card);
  std::vector<Message> texts;
  for (const Finding& finding : check.findings) texts.push_back(finding.text);
  // One finding for each of the two directories, PHOTO first. An error while looking must not be
  // mistaken for "not there", or the result would be that of a card without a set.
  EXPECT_EQ(texts, (std::vector<Message>{unreadable("PHOTO"), unreadable("QSOLOG")}));
  EXPECT_FALSE(check.logFilesSound);
  // Nothing could be seen, so nothing may be offered for removal.
  EXPECT_TRUE(check.Mendable().empty());
#endif
}

TEST(CardCheck, TheWindowsFullDecodeAddsItsFinding) {
  TempDir dir;
  Lay(dir.path(), CleanSet(2));
  const CardCheck check =
      CheckCardSet(dir.path(), [](std::string_view jpeg) -> std::optional<Message> {
        // Stands in for the window's full decode. Picture 2 is filled with 'c' and picture 1 with
        // 'b', so this search refuses the second alone. The frame of both is in order, and without
        // this function the check would report neither.
        if (jpeg.find("cc") != std::string_view::npos) return Say(MessageId::kJpegDamaged);
        return std::nullopt;
      });
  ASSERT_EQ(Texts(check), std::vector<std::string>{"PHOTO/MT7HWQ000002.jpg: die Bilddaten sind "
                                                   "beschädigt. Das Funkgerät zeigt dann nur eine "
                                                   "Fehlermeldung."});
  // The finding carries the number of the record it belongs to, counted from 1 as in the messages,
  // not from 0 as in the list of records.
  EXPECT_EQ(check.findings[0].record, 2);
}

// The clock of the mend's backups.
std::tm Now() {
  // The seconds matter too: this time gives the folder name Karte-Sicherung-20261214-180509. A
  // fixed clock lets the tests name the backup in advance.
  return testing::CalendarTime(2026, 12, 14, 18, 5, 9);
}

// Bytes that no radio wrote, the same on every run.
std::string RandomBytes(std::size_t size) {
  // The C++ standard fixes the sequence of this generator for a given seed, so the bytes are the
  // same with every standard library. The distribution classes have no such promise, which is why
  // the raw output is cut to a byte here.
  std::mt19937 generator(73);
  std::string bytes(size, '\0');
  for (char& byte : bytes) byte = static_cast<char>(generator() & 0xFF);
  return bytes;
}

// Reduces entries to their names relative to the card's root, such as "PHOTO/IMG_0815.jpg", so
// that a list can be compared at a glance and without the temporary directory's path.
std::vector<std::string> InSetOf(const std::vector<SetEntry>& entries) {
  std::vector<std::string> names;
  for (const SetEntry& entry : entries) names.push_back(entry.inSet);
  return names;
}

// A set of twelve whose log files are damaged, unreadable or gone: its pictures are named as the
// set names them, so none of them is taken for an old file and the mend leaves them; it takes
// only what is certainly not part of the set. New log files for the twelve would mend it.
TEST(CardCheck, PicturesOfASetWhoseLogFilesAreDamagedAreNeverOldFiles) {
  struct Case {
    const char* title;
    std::function<void(const fs::path&)> damage;
    bool permissionBits = false;  // the case needs permission bits that hold
  };
  for (const Case& c : std::vector<Case>{
           {"QSOPCTDIR.dat emptied", [](const fs::path& root) { WriteFile(root / kLogFile, ""); }},
           {"QSOPCTDIR.dat cut short",
            [](const fs::path& root) {
              // 700 bytes are five whole records (640) and 60 bytes of the sixth. Pictures 1 to 5
              // are still named, and 6 to 12 are not.
              WriteFile(root / kLogFile, ReadFile(root / kLogFile).substr(0, 700));
            }},
           {"QSOPCTDIR.dat of random bytes",
            [](const fs::path& root) { WriteFile(root / kLogFile, RandomBytes(12 * 128)); }},
           {"all three emptied",
            [](const fs::path& root) {
              for (const std::string& file : {kManagementFile, kIndexFile, kLogFile}) {
                WriteFile(root / file, "");
              }
            }},
           {"QSOLOG gone", [](const fs::path& root) { fs::remove_all(root / "QSOLOG"); }},
           {"QSOPCTDIR.dat unreadable",
            [](const fs::path& root) { fs::permissions(root / kLogFile, fs::perms::none); }, true},
           {"QSOLOG unreadable",
            [](const fs::path& root) { fs::permissions(root / "QSOLOG", fs::perms::none); }, true},
       }) {
    SCOPED_TRACE(c.title);
    TempDir dir, start;
    Files set = CleanSet(12);
    // The one entry that is certainly foreign: its name does not follow the pattern of a set. It
    // shows that damaged log files do not stop the mend from doing what is still sure.
    set["PHOTO/IMG_0815.jpg"] = Jpeg(500, 'q');
    Lay(dir.path(), set);
#ifdef __linux__
    // Declared after the two directories and so destroyed before them: their cleaning up runs when
    // the hold has ended. It is only taken for the cases that rely on permission bits, and those
    // cases are passed over where the bits cannot be made to hold.
    std::optional<testing::PermissionBitsHold> hold;
    if (c.permissionBits) {
      hold.emplace();
      if (!hold->held()) continue;
    }
#else
    if (c.permissionBits) continue;  // made through Linux capabilities here
#endif
    // Done after the card is laid, and after the hold is taken, since a directory without
    // permissions could no longer be filled.
    c.damage(dir.path());

    const CardCheck check = CheckCardSet(dir.path());

    EXPECT_FALSE(check.logFilesSound);
    for (const Finding& finding : check.findings) {
      // No finding may single out a picture of the set in its text. Their names belong in the
      // entries and details of the one common finding.
      EXPECT_EQ(Render(finding.text).find("MT7HWQ"), std::string::npos) << finding.text;
    }
    EXPECT_EQ(InSetOf(check.Mendable()), std::vector<std::string>{"PHOTO/IMG_0815.jpg"});
    // The pictures that no whole record names are told in one finding.
    const auto about = std::find_if(check.findings.begin(), check.findings.end(),
                                    [](const Finding& f) { return !f.entries.empty(); });
    ASSERT_NE(about, check.findings.end()) << ::testing::PrintToString(Texts(check));
    // How many pictures are left without a record depends on the case: 7 when the log file is cut
    // to 700 bytes, 12 when it is empty.
    const std::size_t notNamed = about->entries.size();
    EXPECT_TRUE(Render(about->text)
                    .starts_with(std::to_string(notNamed) +
                                 " Bilder in PHOTO tragen die Namen eines Bildersatzes, doch die "
                                 "Logdateien in QSOLOG "
                                 "fehlen, sind beschädigt oder nicht lesbar"))
        << about->text;
    EXPECT_FALSE(about->mendable);
    // The pictures without a record are a run that ends with number 12. With 7 of them the run
    // starts at 13 - 7 = 6, with 12 of them at 1.
    EXPECT_EQ(about->entries.front(), "PHOTO/" + PictureName(13 - static_cast<int>(notNamed)));
    EXPECT_EQ(about->entries.back(), "PHOTO/MT7HWQ000012.jpg");
    EXPECT_LE(check.findings.size(), 5u) << ::testing::PrintToString(Texts(check));
    // New log files would have to describe the whole set, so this counts the twelve pictures in
    // PHOTO and not merely those that lost their record.
    EXPECT_EQ(check.rewritable, 12);

    // The mend is run on the same damaged card, while the permissions are still missing where the
    // case took them. It must move the foreign file and leave the twelve pictures, and it must not
    // report them as skipped either.
    const CardMend mend = MendCardSet(dir.path(), start.path(), Now());
    EXPECT_EQ(mend.moved, std::vector<std::string>{"PHOTO/IMG_0815.jpg"});
    EXPECT_TRUE(mend.skipped.empty()) << ::testing::PrintToString(mend.skipped);
    for (int n = 1; n <= 12; ++n) EXPECT_TRUE(fs::exists(dir / "PHOTO" / PictureName(n))) << n;
  }
}

// A log file of 5 MB of random bytes: one finding that says in words what is wrong, with its
// true size; the fields that differ below it, a screenful of them.
TEST(CardCheck, AHugeLogFileOfRandomBytesIsOneFindingInWords) {
  TempDir dir;
  Files set = CleanSet(12);
  // Sizes such as 5.000.000 are printed in the German way. The file has room for 39,062 records,
  // but the count of 12 in QSOMNG.dat limits how many are judged, so the message speaks of 12
  // entries and not of thousands.
  set[kLogFile] = RandomBytes(5'000'000);
  Lay(dir.path(), set);

  const CardCheck check = CheckCardSet(dir.path());

  ASSERT_EQ(Texts(check),
            (std::vector<std::string>{
                "QSOLOG/QSOPCTDIR.dat ist beschädigt: 5.000.000 Bytes groß statt 128 × 12 = 1.536, "
                "denn QSOLOG/QSOMNG.dat nennt 12 Bilder; 12 von 12 Einträgen nennen kein Bild. "
                "Das Funkgerät liest den Bildersatz dann falsch oder zeigt nur eine "
                "Fehlermeldung.",
                "12 Bilder in PHOTO tragen die Namen eines Bildersatzes, doch die Logdateien in "
                "QSOLOG fehlen, sind beschädigt oder nicht lesbar: welche Bilder sie nennen, ist "
                "nicht sicher. Das Funkgerät zeigt diese Bilder dann nicht oder falsch. PICTRA "
                "entfernt sie daher nicht. „Logdateien neu schreiben“ schreibt neue Logdateien "
                "für diese Bilder."}));
  // One detail for each of the twelve records the set should have, and none for the bytes behind
  // them.
  const std::vector<std::string> details = Render(check.findings[0].details);
  ASSERT_EQ(details.size(), 12u);
  EXPECT_TRUE(details[0].starts_with("Eintrag 1 nennt kein Bild: Bytes 84–99 (Bildname) sind „"))
      << details[0];
  EXPECT_EQ(check.findings[1].details.size(), 12u) << "twelve pictures are a screenful";
}

// Each entry named for what it is: a folder, a link, a FIFO, a file; one that PICTRA cannot back
// up is left to the user.
TEST(CardCheck, EveryKindOfEntryIsNamedForWhatItIs) {
#ifdef _WIN32
  GTEST_SKIP() << "FIFOs and links are made the POSIX way here";
#else
  const std::string radioFails = " Das Funkgerät scheitert daran und zeigt nur eine Fehlermeldung.";
  const std::string noSet = " Das Funkgerät findet den Bildersatz dann nicht.";
  const std::string twoNotDescribed =
      "2 Bilder in PHOTO tragen die Namen eines Bildersatzes, doch die Logdateien in QSOLOG "
      "fehlen, sind beschädigt oder nicht lesbar: welche Bilder sie nennen, ist nicht sicher. Das "
      "Funkgerät zeigt diese Bilder dann nicht oder falsch. PICTRA entfernt sie daher nicht. "
      "„Logdateien neu schreiben“ schreibt neue Logdateien für diese Bilder.";
  // The parameter instead goes between "das fehlt" and the full stop. It tells what stands under
  // the picture's name, and it is empty when nothing does.
  auto missing = [](int n, const std::string& instead) {
    return "QSOLOG/QSOPCTDIR.dat, Eintrag " + std::to_string(n) + " nennt das Bild PHOTO/" +
           PictureName(n) + ", das fehlt" + instead +
           ". Das Funkgerät zeigt an seiner Stelle eine Fehlermeldung.";
  };
  struct Case {
    const char* title;
    std::function<void(const fs::path&)> lay;  // on a clean set of two
    std::vector<std::string> texts;
    std::vector<std::string> mendable;
  };
  for (const Case& c : std::vector<Case>{
           {"a FIFO under picture 2's name",
            [](const fs::path& root) {
              // The picture makes way for a FIFO of the same name. Opening a FIFO for reading
              // waits until someone writes to it, so the check has to look at the kind of an entry
              // before it reads the contents; otherwise this case would never end.
              fs::remove(root / kPicture2);
              // ASSERT_EQ leaves only this lambda, not the test. The failure is still recorded,
              // and the check then runs on a card without the FIFO.
              ASSERT_EQ(::mkfifo((root / kPicture2).c_str(), 0644), 0);
            },
            {missing(2, "; unter diesem Namen steht eine FIFO (benannte Pipe)"),
             "PHOTO/MT7HWQ000002.jpg ist eine FIFO (benannte Pipe), keine Bilddatei." + radioFails +
                 " PICTRA kann das nicht sichern und entfernt es daher nicht; bitte von Hand "
                 "entfernen."},
            {}},
           {"a link in PHOTO",
            [](const fs::path& root) {
              // The link leads to a sound picture of the set, and it is still reported. The entry
              // itself is judged, not what it leads to, and moving the link away leaves the
              // picture in place.
              fs::create_symlink(root / kPicture1, root / "PHOTO" / "old.jpg");
            },
            {"PHOTO/old.jpg ist ein Verweis (symbolische Verknüpfung), keine Bilddatei." +
             radioFails},
            {"PHOTO/old.jpg"}},
           {"a file named PHOTO",
            [](const fs::path& root) {
              // With a file in its place PHOTO holds no pictures, so both records report theirs as
              // missing. The file is offered to the mend under the name PHOTO itself.
              fs::remove_all(root / "PHOTO");
              WriteFile(root / "PHOTO", "not a folder");
            },
            {"PHOTO ist eine Datei, kein Verzeichnis." + noSet, missing(1, ""), missing(2, "")},
            {"PHOTO"}},
           {"a file named QSOLOG",
            [](const fs::path& root) {
              // Here the pictures are there and the records are gone. The pictures are therefore
              // not called old, and only the file named QSOLOG may be moved.
              fs::remove_all(root / "QSOLOG");
              WriteFile(root / "QSOLOG", "not a folder");
            },
            {"QSOLOG ist eine Datei, kein Verzeichnis." + noSet, twoNotDescribed},
            {"QSOLOG"}},
           {"a folder named QSOMNG.dat",
            [](const fs::path& root) {
              // The index and the log still describe two pictures and PHOTO holds them, so the
              // folder is the single finding and no doubt falls on the pictures.
              fs::remove(root / kManagementFile);
              fs::create_directory(root / kManagementFile);
            },
            {"QSOLOG/QSOMNG.dat ist ein Verzeichnis, keine Datei." + noSet},
            {"QSOLOG/QSOMNG.dat"}},
       }) {
    SCOPED_TRACE(c.title);
    TempDir dir;
    Lay(dir.path(), CleanSet(2));
    c.lay(dir.path());
    const CardCheck check = CheckCardSet(dir.path());
    EXPECT_EQ(Texts(check), c.texts);
    EXPECT_EQ(InSetOf(check.Mendable()), c.mendable);
  }
#endif
}

// Files that cannot be read: the finding says why, in the operating system's words.
TEST(CardCheck, FilesThatCannotBeReadAreFoundWithTheCause) {
#ifndef __linux__
  GTEST_SKIP() << "a file nobody may read is made through Linux capabilities here";
#else
  TempDir dir;
  Lay(dir.path(), CleanSet(2));
  testing::PermissionBitsHold hold;
  if (!hold.held()) GTEST_SKIP() << "permission bits cannot be made to hold here";
  // Taken away after the card is laid and the hold is confirmed. The index and the log stay
  // readable, so the pictures are still known to belong to the set and the loss of QSOMNG.dat
  // brings no further finding.
  fs::permissions(dir / kManagementFile, fs::perms::none);
  fs::permissions(dir / kPicture2, fs::perms::none);

  const CardCheck check = CheckCardSet(dir.path());

  // The system's wording for the error differs between machines, so the expected sentence is put
  // together with the text this machine gives.
  const std::string denied =
      platform::ErrorText(std::make_error_code(std::errc::permission_denied));
  EXPECT_EQ(Texts(check),
            (std::vector<std::string>{
                "Datei " + (dir / kManagementFile).string() + " kann nicht geöffnet werden: " +
                    denied + ". Das Funkgerät zeigt dann nur eine Fehlermeldung.",
                "PHOTO/MT7HWQ000002.jpg: die Datei kann nicht gelesen werden: " + denied +
                    ". Das Funkgerät zeigt dann nur eine Fehlermeldung."}));
#endif
}

TEST(CardCheck, ASetWrittenByTheLogSetWriterHasNoFinding) {
  TempDir dir;
  fs::create_directories(dir / "PHOTO");
  for (int n = 1; n <= 4; ++n) WriteFile(dir / ("PHOTO/" + PictureName(n)), Jpeg(9000));
  // Ties the two halves together: what the program's own writer puts on a card must pass its own
  // check. The call sign has letters outside ASCII, which must survive the way into the record's
  // single-byte field and back.
  WriteLogSet(dir.path(), "DL0ÄÖÜ", 4, {2026, 12, 31});
  const CardCheck check = CheckCardSet(dir.path());
  EXPECT_TRUE(check.findings.empty()) << ::testing::PrintToString(Texts(check));
  EXPECT_EQ(check.set.records[3].callSign, "DL0ÄÖÜ");
  // The date comes from the caller, and the time of day is the picture's number in minutes: record
  // 4 has 00:04.
  EXPECT_EQ(check.set.records[3].dateAndTime, "2026/12/31 00:04");
}

// The mend, on FAT and on a plain directory.
using CardMendTest = testing::OnCard;

TEST_P(CardMendTest, MovesWhatMakesTheRadioFailIntoAVerifiedBackup) {
  // The card mixes what the mend takes (an old picture, a folder with contents, an unfinished
  // write) with what it must leave: a record whose picture is gone, the radio's own contact log in
  // QSOLOG, and a file outside both directories.
  Files set = CleanSet(3);
  set.erase("PHOTO/MT7HWQ000003.jpg");
  set["PHOTO/IMG_0815.jpg"] = Jpeg(30000, 'q');
  set["PHOTO/Urlaub/b.jpg"] = Jpeg(2000, 'u');
  set["PHOTO/.MT7HWQ000002.jpg.pictra-tmp"] = "half";
  set["QSOLOG/QSOLOG.dat"] = "the radio's own contact log";
  Lay(Root(), set);
  WriteFile(Root() / "readme.txt", "other files of the card stay");

  const CardMend mend = MendCardSet(Root(), Start(), Now());

  EXPECT_EQ(mend.backup, Start() / "Karte-Sicherung-20261214-180509");
  // A folder is moved as one entry and listed once, though its contents travel with it. The tree
  // of the backup below shows b.jpg in it.
  EXPECT_EQ(mend.moved, (std::vector<std::string>{"PHOTO/.MT7HWQ000002.jpg.pictra-tmp",
                                                  "PHOTO/IMG_0815.jpg", "PHOTO/Urlaub"}));
  EXPECT_EQ(Tree(mend.backup), (Files{{"PHOTO/", ""},
                                      {"PHOTO/.MT7HWQ000002.jpg.pictra-tmp", "half"},
                                      {"PHOTO/IMG_0815.jpg", Jpeg(30000, 'q')},
                                      {"PHOTO/Urlaub/", ""},
                                      {"PHOTO/Urlaub/b.jpg", Jpeg(2000, 'u')}}));
  Files left = set;
  for (const char* gone :
       {"PHOTO/IMG_0815.jpg", "PHOTO/Urlaub/b.jpg", "PHOTO/.MT7HWQ000002.jpg.pictra-tmp"}) {
    left.erase(gone);
  }
  // Tree also lists directories, with a "/" at the end and no bytes, while the set made in memory
  // holds only files. The two directories are added so that the whole card can be compared.
  left["PHOTO/"] = left["QSOLOG/"] = "";
  left["readme.txt"] = "other files of the card stay";
  EXPECT_EQ(Tree(Root()), left);
  EXPECT_TRUE(card_->Consistent());

  // What only a new set mends stays, and is still found.
  EXPECT_EQ(Texts(CheckCardSet(Root())),
            std::vector<std::string>{
                "QSOLOG/QSOPCTDIR.dat, Eintrag 3 nennt das Bild PHOTO/MT7HWQ000003.jpg, das "
                "fehlt. Das Funkgerät zeigt an seiner Stelle eine Fehlermeldung."});
  // A second mend finds nothing to do.
  EXPECT_TRUE(MendCardSet(Root(), Start(), Now()).moved.empty());
}

TEST_P(CardMendTest, AFullSetOnTheCardHasNoFindingAndNothingToMend) {
  Lay(Root(), CleanSet(30));
  const CardCheck check = CheckCardSet(Root());
  EXPECT_TRUE(check.findings.empty()) << ::testing::PrintToString(Texts(check));
  EXPECT_EQ(Render(check.Summary()), "30 Bilder, 3 Logdateien, 0 Befunde");
  const Files onCard = Tree(Root());
  // An empty path is how the mend says that it made no backup. No folder may be left in the start
  // directory either, or each click on a clean card would add an empty one.
  EXPECT_EQ(MendCardSet(Root(), Start(), Now()).backup, fs::path());
  EXPECT_EQ(Tree(Root()), onCard);
  EXPECT_TRUE(fs::is_empty(Start()));
}

#ifndef _WIN32
TEST_P(CardMendTest, ABackupThatFailsRemovesNothing) {
  Files set = CleanSet(1);
  // Both old pictures have 30,000 bytes, more than the limit set below, so copying the first one
  // already fails.
  set["PHOTO/IMG_0815.jpg"] = Jpeg(30000, 'q');
  set["PHOTO/IMG_0816.jpg"] = Jpeg(30000, 'r');
  Lay(Root(), set);
  const Files onCard = Tree(Root());
  std::string error;
  {
    // The limit holds only within these braces. The card is laid before and read after it, so
    // nothing but the mend runs into it.
    testing::FileSizeLimit limit(20000);
    error = testing::ErrorOf([&] { MendCardSet(Root(), Start(), Now()); });
  }
  EXPECT_NE(error.find("Die unvollständige Sicherung wurde wieder entfernt."), std::string::npos)
      << error;
  // Removal comes only after the whole backup is made and compared. A failure on the way must
  // therefore leave the card exactly as it was, and the half-made backup must not stay behind to
  // be taken for a good one.
  EXPECT_EQ(Tree(Root()), onCard);
  EXPECT_TRUE(fs::is_empty(Start()));
}
#endif

// New log files for the pictures on the card, as a run writes them; what stood in their places
// is backed up and verified first, the pictures and the card's other files stay.
TEST_P(CardMendTest, NewLogFilesDescribeThePicturesOnTheCard) {
  Files set = CleanSet(3);
  set[kManagementFile] = Management(5, 6);
  // The count and the log file are wrong and the index is still right. The rewrite replaces the
  // three files together, so the backup must hold the sound index as well.
  set[kLogFile] = "damaged";
  set["QSOLOG/QSOLOG.dat"] = "the radio's own contact log";
  Lay(Root(), set);
  // The number of pictures the check offers for the rewrite is also the last argument of
  // RewriteLogFiles below, so the two must agree.
  ASSERT_EQ(CheckCardSet(Root()).rewritable, 3);

  // The date of the worked record: 2 January 2015.
  const fs::path backup =
      RewriteLogFiles(Root(), Start(), testing::CalendarTime(2015, 1, 2, 9, 30), "QQ7ZX", 3);

  EXPECT_EQ(backup, Start() / "Karte-Sicherung-20150102-093000");
  EXPECT_EQ(Tree(backup), (Files{{"QSOLOG/", ""},
                                 {"QSOLOG/QSOMNG.dat", Management(5, 6)},
                                 {"QSOLOG/QSOPCTFAT.dat", set.at(kIndexFile)},
                                 {"QSOLOG/QSOPCTDIR.dat", "damaged"}}));
  // Starts from the damaged set, so pictures and the contact log are expected unchanged; only the
  // three log files are replaced by freshly computed bytes.
  Files expected = set;
  expected[kManagementFile] = Management(3, 4);
  expected[kIndexFile] = IndexEntry(1) + IndexEntry(2) + IndexEntry(3);
  expected[kLogFile] = kWorkedRecord + WorkedRecordFor(2) + WorkedRecordFor(3);
  expected["PHOTO/"] = expected["QSOLOG/"] = "";
  EXPECT_EQ(Tree(Root()), expected);
  EXPECT_TRUE(card_->Consistent());
  const CardCheck after = CheckCardSet(Root());
  EXPECT_TRUE(after.findings.empty()) << ::testing::PrintToString(Texts(after));
  EXPECT_EQ(after.rewritable, 0);
}

// The rewrite of a card the radio has used whose second record names no picture: the other
// records stay byte for byte, the second picture gets a new one, the index and the count are new.
TEST_P(CardMendTest, NewLogFilesKeepEveryReadableRecordByteForByte) {
  Files set = testing::RadioWrittenCard();
  set.at(kLogFile).replace(128 + 84, 16, std::string(16, '\0'));
  // The count of 3 is wrong as well, for the log file holds four records. PHOTO holds four
  // pictures, and the rewrite goes by them.
  set[kManagementFile] = Management(3, 4);
  Lay(Root(), set);
  const CardCheck before = CheckCardSet(Root());
  ASSERT_EQ(before.rewritable, 4) << ::testing::PrintToString(Texts(before));

  RewriteLogFiles(Root(), Start(), testing::CalendarTime(2015, 1, 2, 9, 30), "QQ7ZX", 4);

  EXPECT_EQ(ReadFile(Root() / kManagementFile), Management(4, 5));
  // Four entries with the offsets 0, 128, 256 and 384, each with the high byte first: 384 is 01
  // 80.
  EXPECT_EQ(ReadFile(Root() / kIndexFile), Hex("40 00 00 00 40 00 00 80 40 00 01 00 40 00 01 80"));
  // Records 1 and 4 are the radio's own bytes, unchanged. The new second record carries the date
  // given above, 2 January 2015, so it equals the worked record for number 2. Losing the received
  // records here would lose the senders' call signs, which stand nowhere else in the set.
  EXPECT_EQ(ReadFile(Root() / kLogFile), testing::kReceivedRecord1 + WorkedRecordFor(2) +
                                             WorkedRecordFor(3) + testing::kReceivedRecord4);
  EXPECT_TRUE(card_->Consistent());
  const CardCheck after = CheckCardSet(Root());
  EXPECT_TRUE(after.findings.empty()) << ::testing::PrintToString(Texts(after));
}

TEST_P(CardMendTest, NewLogFilesWhereQsologIsAFileOrMissing) {
  for (const bool file : {true, false}) {
    SCOPED_TRACE(file ? "QSOLOG is a file" : "no QSOLOG");
    // Both rounds use the same card, so what the first one left is cleared. Without this, the
    // second would find the log files the first has just written and have nothing to rewrite.
    fs::remove_all(Root() / "PHOTO");
    fs::remove_all(Root() / "QSOLOG");
    fs::create_directory(Root() / "PHOTO");
    for (int n = 1; n <= 2; ++n) WriteFile(Root() / "PHOTO" / PictureName(n), Jpeg(900));
    if (file) WriteFile(Root() / "QSOLOG", "not a folder");
    const CardCheck check = CheckCardSet(Root());
    ASSERT_EQ(check.rewritable, 2) << ::testing::PrintToString(Texts(check));
    // Different minutes keep the two rounds apart in the start directory, where a backup's name is
    // made from this time.
    const std::tm now = testing::CalendarTime(2015, 1, 2, 9, file ? 30 : 31);
    const fs::path backup = RewriteLogFiles(Root(), Start(), now, "QQ7ZX", 2);
    if (file) {
      // The file is kept under its own name at the top of the backup, as it stood at the top of
      // the card.
      EXPECT_EQ(Tree(backup), (Files{{"QSOLOG", "not a folder"}}));
    } else {
      EXPECT_EQ(backup, fs::path()) << "nothing stood there";
    }
    EXPECT_EQ(ReadFile(Root() / kLogFile), kWorkedRecord + WorkedRecordFor(2));
    EXPECT_TRUE(CheckCardSet(Root()).findings.empty());
  }
}

TEST(CardMend, NewLogFilesRefuseACallSignTheRecordsCannotHoldBeforeAnythingChanges) {
  TempDir card, start;
  Files set = CleanSet(2);
  set[kLogFile] = "damaged";
  Lay(card.path(), set);
  const Files before = Tree(card.path());
  EXPECT_EQ(
      testing::ErrorOf([&] { RewriteLogFiles(card.path(), start.path(), Now(), "DL0ŁÓD", 2); }),
      "Das Rufzeichen „DL0ŁÓD“ enthält das Zeichen „Ł“, das nicht gespeichert werden "
      "kann.");
  EXPECT_EQ(Tree(card.path()), before);
  EXPECT_TRUE(fs::is_empty(start.path()));
}

// What the mend cannot back up stays, and the mend says so; the rest is moved.
TEST(CardMend, SkipsWhatItCannotMoveAndMovesTheRest) {
#ifdef _WIN32
  GTEST_SKIP() << "FIFOs are made the POSIX way here";
#else
  TempDir dir;
  // The card and the start directory lie side by side under one temporary directory, so that a
  // backup cannot end up on the card being mended.
  const fs::path card = dir / "card", start = dir / "start";
  fs::create_directories(start);
  Files set = CleanSet(1);
  set["PHOTO/IMG_0815.jpg"] = Jpeg(500, 'q');
  set["PHOTO/Urlaub/a.jpg"] = Jpeg(600, 'u');
  Lay(card, set);
  // One FIFO lies inside a folder, the other directly in PHOTO, and they take different ways. The
  // folder is offered to the mend, which finds the FIFO and skips the folder as a whole. The other
  // is never offered, as the check already marks it for the user.
  ASSERT_EQ(::mkfifo((card / "PHOTO/Urlaub/pipe").c_str(), 0644), 0);
  ASSERT_EQ(::mkfifo((card / "PHOTO/pipe").c_str(), 0644), 0);

  const CardMend mend = MendCardSet(card, start, Now());

  EXPECT_EQ(mend.moved, std::vector<std::string>{"PHOTO/IMG_0815.jpg"});
  // Only the folder is listed, with the path of the entry that stopped it. PHOTO/pipe is absent
  // because it was not among the entries to be moved.
  EXPECT_EQ(
      Render(mend.skipped),
      std::vector<std::string>{"PHOTO/Urlaub: " + (card / "PHOTO/Urlaub/pipe").string() +
                               " ist eine FIFO (benannte Pipe) und lässt sich nicht sichern"});
  // No part of the skipped folder may be in the backup: a.jpg could have been copied, but the
  // folder moves whole or not at all.
  EXPECT_EQ(Tree(mend.backup), (Files{{"PHOTO/", ""}, {"PHOTO/IMG_0815.jpg", Jpeg(500, 'q')}}));
  EXPECT_FALSE(fs::exists(card / "PHOTO/IMG_0815.jpg"));
  EXPECT_TRUE(fs::is_fifo(card / "PHOTO/Urlaub/pipe"));
  EXPECT_TRUE(fs::is_fifo(card / "PHOTO/pipe")) << "a FIFO the check leaves to the user";
#endif
}

// A set directory the system cannot look at refuses the mend: its error is no "no link there".
TEST(CardMend, RefusesASetDirectoryItCannotLookAt) {
#ifdef _WIN32
  GTEST_SKIP() << "a link that leads to itself is made the POSIX way here";
#else
  TempDir dir;
  const fs::path card = dir / "card";
  fs::create_symlink(card, card);  // every look below it fails: too many levels of links
  EXPECT_TRUE(
      testing::SaysWhy(testing::ErrorOf([&] { MendCardEntries(card, dir.path(), Now(), {}); }),
                       "Zugriff auf " + (card / "PHOTO").string() + " fehlgeschlagen",
                       std::errc::too_many_symbolic_link_levels));
  EXPECT_TRUE(testing::SaysWhy(
      testing::ErrorOf([&] { RewriteLogFiles(card, dir.path(), Now(), "QQ7ZX", 1); }),
      "Zugriff auf " + (card / "QSOLOG").string() + " fehlgeschlagen",
      std::errc::too_many_symbolic_link_levels));
  // The temporary directory is also the start directory. Its one entry is the link named card; a
  // backup begun by either call would be a second.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1)
      << "no backup begun";
#endif
}

INSTANTIATE_TEST_SUITE_P(OnFatAndPlain, CardMendTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Fat" : "PlainDirectory"; });

using PictureFetchTest = testing::OnCard;

// "Bilder holen": the pictures the radio can show, named by sender and time, a second of one
// name numbered, "/" in a call sign a "-", one no record names under its card name; what the
// radio cannot show is left out and said; the card stays as it was. A second fetch copies
// nothing that the first holds.
TEST_P(PictureFetchTest, CopiesThePicturesNamedBySenderAndTime) {
  Files set = testing::RadioWrittenCard();
  set["QSOLOG/QSOMNG.dat"] = Management(5, 6);
  // The fifth index entry points to 4 × 128 = 512, which is 02 00. Together with the new count and
  // the fifth record it keeps the log files in agreement, so that the broken picture is the only
  // fault about number 5.
  set["QSOLOG/QSOPCTFAT.dat"] += Hex("40 00 02 00");
  // Record 2 with another picture name: bytes 0 to 83, the 16 bytes of the name, and the bytes
  // from 100 on. The record stays 128 bytes long.
  set.at(kLogFile) += testing::kReceivedRecord2.substr(0, 84) + "MT7HWQ000005.jpg" +
                      testing::kReceivedRecord2.substr(100);
  set["PHOTO/MT7HWQ000005.jpg"] = "GIF89a, no JPEG";
  set["PHOTO/IMG_0815.jpg"] = Jpeg(500, 'q');
  set["PHOTO/Urlaub/a.jpg"] = Jpeg(600, 'u');
  Lay(Root(), set);
  const Files card = Tree(Root());

  const PictureFetch fetch =
      FetchCardPictures(Root(), Start(), testing::CalendarTime(2026, 12, 26, 12, 0));

  const fs::path folder = Start() / "Karte-Bilder-20261226-120000";
  EXPECT_EQ(fetch.directory, folder);
  // Pictures 1 to 4 and IMG_0815.jpg, which no record names but which is a whole JPEG. Number 5
  // and the folder are the two left out.
  EXPECT_EQ(fetch.copied, 5);
  EXPECT_EQ(fetch.alreadyHeld, 0);
  EXPECT_EQ(Render(fetch.leftOut),
            (std::vector<std::string>{"PHOTO/MT7HWQ000005.jpg: die Datei ist kein JPEG-Bild. Das "
                                      "Funkgerät zeigt dann nur eine Fehlermeldung.",
                                      "PHOTO/Urlaub: ein Verzeichnis"}));
  // Takes the bytes from the set in memory, so the copies are compared with what was laid on the
  // card and not with a second reading of it.
  auto picture = [&](int n) { return set.at("PHOTO/MT7HWQ00000" + std::to_string(n) + ".jpg"); };
  auto size = [&](int n) { return std::to_string(picture(n).size()); };
  // Pictures 1 and 4 have the same sender and the same minute, so the second gets "_2" instead of
  // overwriting the first. The table keeps "DL1ABC/P" as received, while the file name has "-" for
  // the "/". IMG_0815.jpg has no record, so its cells for number, sender, date and time are empty.
  EXPECT_EQ(
      Tree(folder),
      (Files{{"2015-01-02_0003_QQ7ZX.jpg", picture(3)},
             {"2026-12-24_1805_DL1ABC-P.jpg", picture(1)},
             {"2026-12-24_1805_DL1ABC-P_2.jpg", picture(4)},
             {"2026-12-25_0930_OE3XYZ.jpg", picture(2)},
             {"Bilder.csv",
              "\xEF\xBB\xBF"
              "Nr. auf der Karte;Datei;Rufzeichen;Empfänger;Gerätekennung;Datum;Zeit;Name auf "
              "der Karte;Bytes\r\n"
              ";IMG_0815.jpg;;;;;;IMG_0815.jpg;500\r\n"
              "1;2026-12-24_1805_DL1ABC-P.jpg;DL1ABC/P;DK2XY;A1B2C3;24.12.2026;18:05;"
              "MT7HWQ000001.jpg;" +
                  size(1) +
                  "\r\n"
                  "2;2026-12-25_0930_OE3XYZ.jpg;OE3XYZ;ALL;QQ9ZZZ;25.12.2026;09:30;"
                  "MT7HWQ000002.jpg;" +
                  size(2) +
                  "\r\n"
                  "3;2015-01-02_0003_QQ7ZX.jpg;QQ7ZX;ALL;T7HWQ;02.01.2015;00:03;"
                  "MT7HWQ000003.jpg;" +
                  size(3) +
                  "\r\n"
                  "4;2026-12-24_1805_DL1ABC-P_2.jpg;DL1ABC/P;DK2XY;A1B2C3;24.12.2026;18:05;"
                  "MT7HWQ000004.jpg;" +
                  size(4) + "\r\n"},
             {"IMG_0815.jpg", set.at("PHOTO/IMG_0815.jpg")}}));
  EXPECT_EQ(Tree(Root()), card);
  EXPECT_TRUE(card_->Consistent());

  // Nothing new: no folder, and the box counts what an earlier fetch holds.
  const PictureFetch again =
      FetchCardPictures(Root(), Start(), testing::CalendarTime(2026, 12, 27, 8, 0));
  EXPECT_TRUE(again.directory.empty());
  EXPECT_EQ(again.copied, 0);
  EXPECT_EQ(again.alreadyHeld, 5);
  EXPECT_FALSE(fs::exists(Start() / "Karte-Bilder-20261227-080000"));
  EXPECT_EQ(Render(FetchSummary(again, Root())),
            "Von der Karte " + Root().string() +
                " kam kein neues Bild; kein Ordner wurde angelegt.\n5 Bilder lagen mit denselben "
                "Bytes schon in einem früheren Karte-Bilder-… und wurden nicht noch einmal "
                "kopiert.\n2 Einträge in PHOTO wurden ausgelassen:\n  PHOTO/MT7HWQ000005.jpg: die "
                "Datei ist kein JPEG-Bild. Das Funkgerät zeigt dann nur eine Fehlermeldung.\n  "
                "PHOTO/Urlaub: ein Verzeichnis\nAuf der Karte wurde "
                "nichts verändert.");

  // A picture that changed on the card since is fetched anew, into a folder of its own.
  WriteFile(Root() / "PHOTO/IMG_0815.jpg", Jpeg(700, 'r'));
  const PictureFetch third =
      FetchCardPictures(Root(), Start(), testing::CalendarTime(2026, 12, 28, 8, 0));
  EXPECT_EQ(third.copied, 1);
  EXPECT_EQ(third.alreadyHeld, 4);
  EXPECT_EQ(Tree(third.directory).count("IMG_0815.jpg"), 1u);
}

// Names a spreadsheet and Windows take: characters Windows and FAT refuse as "-", a cell with the
// separator or a quote quoted.
TEST(PictureFetch, NamesAndCellsAreAsWindowsAndSpreadsheetsTakeThem) {
  LogRecordFound record;
  record.callSign = "DL/OE1\"Z*P";
  record.time = RecordTime{2026, 1, 2, 3, 4};
  // The characters "/", the quote and "*" each become "-". The date and the time come first, so
  // that a folder sorted by name is in order of time.
  EXPECT_EQ(FetchedName(&record, "MT7HWQ000001.jpg"), "2026-01-02_0304_DL-OE1-Z-P.jpg");
  record.callSign.clear();
  // Without a call sign its part falls away together with the underscore before it. With the time
  // gone as well, the picture's name on the card is used.
  EXPECT_EQ(FetchedName(&record, "MT7HWQ000001.jpg"), "2026-01-02_0304.jpg");
  record.time.reset();
  EXPECT_EQ(FetchedName(&record, "MT7HWQ000001.jpg"), "MT7HWQ000001.jpg");
  // No record at all, as for an old file: the name on the card is kept, but the characters that
  // Windows refuses are still replaced, since the copy may be made there.
  EXPECT_EQ(FetchedName(nullptr, "a:b?.jpg"), "a-b-.jpg");

  record.callSign = "DL1;A\"B";
  record.addressee = "ALL";
  // The row only points to the record, which must outlive the call. The cell with ";" and a quote
  // is put in quotes and its own quote is doubled; plain cells stay bare. The record has no radio
  // id and no time, which leaves three empty cells after ALL.
  EXPECT_EQ(PictureTable({{7, "x.jpg", "MT7HWQ000007.jpg", 12, &record}}),
            "\xEF\xBB\xBF"
            "Nr. auf der Karte;Datei;Rufzeichen;Empfänger;Gerätekennung;Datum;Zeit;Name auf der "
            "Karte;Bytes\r\n"
            "7;x.jpg;\"DL1;A\"\"B\";ALL;;;;MT7HWQ000007.jpg;12\r\n");
}

INSTANTIATE_TEST_SUITE_P(OnFatAndPlain, PictureFetchTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Fat" : "PlainDirectory"; });

// PHOTO a link to a folder elsewhere: the mend refuses it as a link and removes nothing there.
TEST(CardMend, RefusesAPhotoThatIsALinkElsewhere) {
#ifdef _WIN32
  GTEST_SKIP() << "creating a symbolic link needs administrator rights on Windows";
#else
  TempDir dir;
  // The link leads out of the card to a folder with a picture in it. If the mend followed it,
  // keep.jpg would look like an old file in PHOTO and be removed from a place that is not on the
  // card.
  fs::create_directories(dir / "elsewhere");
  WriteFile(dir / "elsewhere/keep.jpg", Jpeg(500));
  fs::create_directories(dir / "card/QSOLOG");
  fs::create_directory_symlink(dir / "elsewhere", dir / "card/PHOTO");
  EXPECT_EQ(testing::ErrorOf([&] { MendCardSet(dir / "card", dir.path(), Now()); }),
            "Verzeichnis " + (dir / "card/PHOTO").string() +
                " ist ein Verweis auf ein anderes Verzeichnis; daraus wird nichts entfernt.");
  EXPECT_TRUE(fs::is_symlink(dir / "card/PHOTO"));
  // Tree names the link like a directory but does not go into it, so keep.jpg is listed only where
  // it really lies. As the start directory is the same temporary directory, the comparison also
  // shows that no backup folder was made.
  EXPECT_EQ(Tree(dir.path()), (Files{{"card/", ""},
                                     {"card/PHOTO/", ""},
                                     {"card/QSOLOG/", ""},
                                     {"elsewhere/", ""},
                                     {"elsewhere/keep.jpg", Jpeg(500)}}));
  // The check reads through the link and names it, by the same rule as the run and the write:
  // only the user can put a directory of the card's own in its place.
  const CardCheck check = CheckCardSet(dir / "card");
  const auto named = std::find_if(check.findings.begin(), check.findings.end(),
                                  [](const Finding& finding) { return finding.entry == "PHOTO"; });
  ASSERT_NE(named, check.findings.end());
  // The text comes from the same refusal that guards removal, so the check and the mend cannot
  // describe the link in different words.
  EXPECT_EQ(named->text, *EntryItself(dir / "card/PHOTO").Refusal());
  // Marks a finding that neither the mend nor new log files can settle. If it were mendable, the
  // window would offer a click that the mend then refuses.
  EXPECT_TRUE(named->byHand);
  EXPECT_FALSE(named->mendable);
#endif
}

}  // namespace
}  // namespace pictra
