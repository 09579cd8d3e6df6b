// Reading a card's set back as the radio reads it, what the check finds, and the mend: card trees
// built from literal bytes, on a plain directory and on a real FAT file system.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "card/CardCheck.h"
#include "logset/LogSetWriter.h"
#include "logset/PictureName.h"
#include "platform/Platform.h"
#include "tests/Expect.h"
#include "tests/FatCard.h"
#include "tests/Faults.h"
#include "tests/TempDir.h"
#include "tests/WorkedRecord.h"

namespace pictra {
namespace {

namespace fs = std::filesystem;
using testing::Card;
using testing::Files;
using testing::Hex;
using testing::kWorkedRecord;
using testing::ReadFile;
using testing::TempDir;
using testing::Tree;
using testing::WorkedRecordFor;
using testing::WriteFile;

std::string Management(int count, int next) {
  return std::string(16, '\xFF') + std::string{'\0', static_cast<char>(count), '\0'} +
         static_cast<char>(next) + std::string(12, '\xFF');
}

std::string IndexEntry(int n) {
  const int offset = (n - 1) * 128;
  return {'\x40', '\0', static_cast<char>(offset >> 8), static_cast<char>(offset & 0xFF)};
}

// A whole JPEG of exactly size bytes (at least 21): start of image, a frame header, comment
// segments, end of image.
std::string Jpeg(std::size_t size, char fill = 'x') {
  std::string bytes = Hex("FF D8 FF C0 00 0B 08 00 01 00 01 01 01 11 00");
  std::size_t left = size - bytes.size() - 2;
  while (left > 0) {
    const std::size_t segment = std::min<std::size_t>(left, 65535 + 2);
    const std::size_t length = std::max<std::size_t>(segment, 4) - 2;
    bytes += {'\xFF', '\xFE', static_cast<char>(length >> 8), static_cast<char>(length & 0xFF)};
    bytes += std::string(length - 2, fill);
    left -= length + 2;
  }
  return bytes + Hex("FF D9");
}

// A clean set of count pictures, as files by their place in the set.
Files CleanSet(int count) {
  Files set;
  std::string index, log;
  for (int n = 1; n <= count; ++n) {
    index += IndexEntry(n);
    log += WorkedRecordFor(n);
    set["PHOTO/" + PictureName(n)] = Jpeg(1000 + 100 * n, static_cast<char>('a' + n));
  }
  set["QSOLOG/QSOMNG.dat"] = Management(count, count + 1);
  set["QSOLOG/QSOPCTFAT.dat"] = index;
  set["QSOLOG/QSOPCTDIR.dat"] = log;
  return set;
}

void Lay(const fs::path& root, const Files& files) {
  fs::create_directories(root / "PHOTO");
  fs::create_directories(root / "QSOLOG");
  for (const auto& [name, bytes] : files) {
    if (name.ends_with("/")) {
      fs::create_directories(root / name);
    } else {
      fs::create_directories((root / name).parent_path());
      WriteFile(root / name, bytes);
    }
  }
}

std::vector<std::string> Texts(const CardCheck& check) {
  std::vector<std::string> texts;
  for (const Finding& finding : check.findings) texts.push_back(finding.text);
  return texts;
}

// What a test expects of one finding: a part of its text, and whether the mend removes it.
struct Expected {
  std::string part;
  bool mendable = false;
};

struct FindingCase {
  const char* name;
  std::function<void(Files&)> change;  // of the clean set of two pictures
  std::vector<Expected> findings;      // in the check's order
};

// Test names in CTest's list instead of the bytes of the case.
void PrintTo(const FindingCase& findingCase, std::ostream* out) {
  *out << findingCase.name;
}

void PutByte(Files& set, const std::string& file, std::size_t at, char byte) {
  set.at(file)[at] = byte;
}

const std::string kManagementFile = "QSOLOG/QSOMNG.dat";
const std::string kIndexFile = "QSOLOG/QSOPCTFAT.dat";
const std::string kLogFile = "QSOLOG/QSOPCTDIR.dat";
const std::string kPicture1 = "PHOTO/MT7HWQ000001.jpg";
const std::string kPicture2 = "PHOTO/MT7HWQ000002.jpg";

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
       set.erase(kPicture2);
       set[kPicture2 + "/"] = "";
     },
     {{"Eintrag 2 nennt das Bild PHOTO/MT7HWQ000002.jpg, das fehlt"},
      {"PHOTO/MT7HWQ000002.jpg ist ein Verzeichnis", true}}},
    {"PictureTooLarge",
     [](Files& set) { set[kPicture2] = Jpeg(40501); },
     {{"PHOTO/MT7HWQ000002.jpg ist 40501 Bytes groß, mehr als 40500. Das Funkgerät zeigt dann "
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
    {"CountAboveTheEntries",
     [](Files& set) { set[kManagementFile] = Management(3, 4); },
     {{"QSOLOG/QSOPCTFAT.dat hat 2 Einträge, QSOLOG/QSOMNG.dat nennt 3 Bilder."},
      {"QSOLOG/QSOPCTDIR.dat hat 2 Einträge, QSOLOG/QSOMNG.dat nennt 3 Bilder."}}},
    {"NextNumberWrong",
     [](Files& set) { set[kManagementFile] = Management(2, 2); },
     {{"QSOLOG/QSOMNG.dat nennt 2 Bilder, als nächste Nummer aber 2 statt 3."}}},
    {"ManagementCutShort",
     [](Files& set) { set[kManagementFile].resize(19); },
     {{"QSOLOG/QSOMNG.dat ist 19 Bytes groß statt 32."}}},
    {"ManagementFillChanged",
     [](Files& set) { PutByte(set, kManagementFile, 3, '\0'); },
     {{"QSOLOG/QSOMNG.dat weicht vom Aufbau ab: Bytes 0–15 (Vorspann): FF FF FF 00"}}},
    {"ManagementOverThirty",
     [](Files& set) { set[kManagementFile] = Management(31, 32); },
     {{"QSOLOG/QSOMNG.dat nennt 31 Bilder, mehr als die 30 eines Bildersatzes."},
      {"QSOLOG/QSOPCTFAT.dat hat 2 Einträge, QSOLOG/QSOMNG.dat nennt 31 Bilder."},
      {"QSOLOG/QSOPCTDIR.dat hat 2 Einträge, QSOLOG/QSOMNG.dat nennt 31 Bilder."}}},
    {"IndexEntryPointsElsewhere",
     [](Files& set) { PutByte(set, kIndexFile, 7, '\0'); },
     {{"QSOLOG/QSOPCTFAT.dat, Eintrag 2 zeigt auf Byte 0 statt 128 von QSOPCTDIR.dat."}}},
    {"IndexEntryFlagChanged",
     [](Files& set) { PutByte(set, kIndexFile, 4, '\x41'); },
     {{"QSOLOG/QSOPCTFAT.dat, Eintrag 2 beginnt mit 41 statt 40."}}},
    {"IndexCutShort",
     [](Files& set) { set[kIndexFile].resize(7); },
     {{"QSOLOG/QSOPCTFAT.dat ist 7 Bytes groß, kein Vielfaches von 4 Bytes je Eintrag"},
      {"QSOLOG/QSOPCTFAT.dat hat 1 Eintrag, QSOLOG/QSOMNG.dat nennt 2 Bilder."}}},
    {"LogCutShort",
     [](Files& set) { set[kLogFile].resize(200); },
     {{"QSOLOG/QSOPCTDIR.dat ist 200 Bytes groß, kein Vielfaches von 128 Bytes je Eintrag"},
      {"QSOLOG/QSOPCTDIR.dat hat 1 Eintrag, QSOLOG/QSOMNG.dat nennt 2 Bilder."},
      {"QSOLOG/QSOPCTFAT.dat, Eintrag 2 an dieser Stelle steht kein Eintrag."},
      {"PHOTO/MT7HWQ000002.jpg ist eine Altdatei", true}}},
    {"ManagementMissing",
     [](Files& set) { set.erase(kManagementFile); },
     {{"QSOLOG/QSOMNG.dat fehlt. Das Funkgerät findet den Bildersatz dann nicht."}}},
    {"LogFilesEmpty",
     [](Files& set) {
       for (const std::string& file : {kManagementFile, kIndexFile, kLogFile}) set[file] = "";
     },
     {{"QSOLOG/QSOMNG.dat ist 0 Bytes groß statt 32."},
      {"PHOTO/MT7HWQ000001.jpg ist eine Altdatei", true},
      {"PHOTO/MT7HWQ000002.jpg ist eine Altdatei", true}}},
    {"RecordFieldsChanged",
     [](Files& set) {
       PutByte(set, kLogFile, 128 + 9, 'B');  // "ALL" of record 2
       PutByte(set, kLogFile, 128 + 32, '\x07');
     },
     {{"QSOLOG/QSOPCTDIR.dat, Eintrag 2 weicht vom Aufbau ab: Bytes 4–15 (Feld ALL): „     "
       "BLL    “ statt „     ALL    “; Bytes 30–39 (Rufzeichen): „QQ<07>ZX“ enthält Bytes, die "
       "kein Zeichen sind."}}},
    {"StampsDisagree",
     [](Files& set) { PutByte(set, kLogFile, 52, '\x16'); },
     {{"Eintrag 1 weicht vom Aufbau ab: Bytes 46–63 (Zeitstempel): 15 01 02 00 01 00 16 01 02 00 "
       "01 00 15 01 02 00 01 00, die drei Stempel sind nicht gleich."}}},
    {"TimeTextDisagrees",
     [](Files& set) { PutByte(set, kLogFile, 73, '3'); },
     {{"Bytes 64–81 (Zeittext): „2015/01/03 00:01  “ passt nicht zum Zeitstempel 15 01 02 00 01 "
       "00."}}},
    {"RecordNamesAnotherPicture",
     [](Files& set) { PutByte(set, kLogFile, 128 + 95, '1'); },
     {{"Eintrag 2 weicht vom Aufbau ab: Bytes 84–99 (Bildname): „MT7HWQ000001.jpg“ statt "
       "„MT7HWQ000002.jpg“"},
      {"PHOTO/MT7HWQ000002.jpg ist eine Altdatei", true}}},
};

class CardCheckTest : public ::testing::TestWithParam<FindingCase> {
 protected:
  TempDir dir_;
};

TEST_P(CardCheckTest, FindsWhatMakesTheRadioFail) {
  Files set = CleanSet(2);
  GetParam().change(set);
  Lay(dir_.path(), set);

  const CardCheck check = CheckCardSet(dir_.path());

  const std::vector<Expected>& wanted = GetParam().findings;
  ASSERT_EQ(check.findings.size(), wanted.size()) << ::testing::PrintToString(Texts(check));
  for (std::size_t i = 0; i < wanted.size(); ++i) {
    EXPECT_NE(check.findings[i].text.find(wanted[i].part), std::string::npos)
        << check.findings[i].text << "\n  expected to hold: " << wanted[i].part;
    EXPECT_EQ(check.findings[i].mendable, wanted[i].mendable) << check.findings[i].text;
  }
  EXPECT_EQ(check.NeedsNewSet(), std::any_of(wanted.begin(), wanted.end(),
                                             [](const Expected& e) { return !e.mendable; }));
}

INSTANTIATE_TEST_SUITE_P(OneFindingEach, CardCheckTest, ::testing::ValuesIn(kFindingCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CardCheck, CleanSetsHaveNoFinding) {
  for (int count : {0, 1, 30}) {
    TempDir dir;
    Lay(dir.path(), CleanSet(count));
    const CardCheck check = CheckCardSet(dir.path());
    EXPECT_TRUE(check.findings.empty()) << count << ": " << ::testing::PrintToString(Texts(check));
    EXPECT_EQ(check.set.records.size(), static_cast<std::size_t>(count));
    EXPECT_EQ(check.Summary(), std::to_string(count) + (count == 1 ? " Bild" : " Bilder") +
                                   ", 3 Logdateien, 0 Befunde");
  }
}

TEST(CardCheck, DecodesEveryFieldAsFound) {
  TempDir dir;
  Files set = CleanSet(2);
  // Record 2 from another station, with a call sign of ten characters and one of Windows-1252's
  // own letters; the radio shows such a record as it shows the operator's.
  set[kLogFile].replace(128 + 30, 10, "DL/OE1\xC4Z/P");
  Lay(dir.path(), set);

  const CardCheck check = CheckCardSet(dir.path());

  EXPECT_TRUE(check.findings.empty()) << ::testing::PrintToString(Texts(check));
  EXPECT_EQ(check.set.management.count, 2);
  EXPECT_EQ(check.set.management.nextNumber, 3);
  ASSERT_EQ(check.set.index.size(), 2u);
  EXPECT_EQ(check.set.index[1].flag, 0x40);
  EXPECT_EQ(check.set.index[1].offset, 128u);
  ASSERT_EQ(check.set.records.size(), 2u);
  EXPECT_EQ(check.set.records[0].callSign, "QQ7ZX");
  EXPECT_EQ(check.set.records[0].dateAndTime, "2015/01/02 00:01");
  EXPECT_EQ(check.set.records[0].pictureName, "MT7HWQ000001.jpg");
  EXPECT_EQ(check.set.records[1].callSign, "DL/OE1ÄZ/P");
  EXPECT_EQ(check.set.records[1].dateAndTime, "2015/01/02 00:02");
  EXPECT_EQ(check.pictureOfRecord, (std::vector<std::optional<std::size_t>>{0, 1}));
  EXPECT_EQ(check.set.photo[1].size, 1200u);
}

TEST(CardCheck, NamesInAnyCaseAreFoundAsFatFindsThem) {
  TempDir dir;
  Files set;
  for (const auto& [name, bytes] : CleanSet(2)) {
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return static_cast<char>(std::tolower(c)); });
    set[lower] = bytes;
  }
  fs::create_directories(dir / "photo");
  fs::create_directories(dir / "qsolog");
  for (const auto& [name, bytes] : set) WriteFile(dir / name, bytes);

  const CardCheck check = CheckCardSet(dir.path());

  EXPECT_TRUE(check.findings.empty()) << ::testing::PrintToString(Texts(check));
  EXPECT_EQ(check.Summary(), "2 Bilder, 3 Logdateien, 0 Befunde");
}

TEST(CardCheck, LogFilesOfAnySizeAreReadAsFarAsTheyGo) {
  // Garbage, a truncated record and a log file far larger than a set: found, never thrown.
  for (const std::string& log :
       {std::string(1, '\xFF'), kWorkedRecord.substr(0, 127), std::string(3 << 20, '\x20')}) {
    TempDir dir;
    Files set = CleanSet(1);
    set[kLogFile] = log;
    set[kIndexFile] = std::string(5, '\xFF');
    Lay(dir.path(), set);
    const CardCheck check = CheckCardSet(dir.path());
    EXPECT_FALSE(check.findings.empty());
    EXPECT_TRUE(check.NeedsNewSet());
  }
}

TEST(CardCheck, ACardWithoutASetHasNoFinding) {
  TempDir dir;
  WriteFile(dir / "notes.txt", "73");
  const CardCheck check = CheckCardSet(dir.path());
  EXPECT_TRUE(check.findings.empty());
  EXPECT_EQ(check.Summary(), "0 Bilder, 0 Logdateien, 0 Befunde");
}

TEST(CardCheck, TheWindowsFullDecodeAddsItsFinding) {
  TempDir dir;
  Lay(dir.path(), CleanSet(2));
  const CardCheck check =
      CheckCardSet(dir.path(), [](std::string_view jpeg) -> std::optional<std::string> {
        if (jpeg.find("cc") != std::string_view::npos) return "die Bilddaten sind beschädigt";
        return std::nullopt;
      });
  ASSERT_EQ(Texts(check), std::vector<std::string>{"PHOTO/MT7HWQ000002.jpg: die Bilddaten sind "
                                                   "beschädigt. Das Funkgerät zeigt dann nur eine "
                                                   "Fehlermeldung."});
  EXPECT_EQ(check.findings[0].record, 2);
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
  fs::permissions(dir / kManagementFile, fs::perms::none);
  fs::permissions(dir / kPicture2, fs::perms::none);

  const CardCheck check = CheckCardSet(dir.path());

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
  WriteLogSet(dir.path(), "DL0ÄÖÜ", 4, {2026, 12, 31});
  const CardCheck check = CheckCardSet(dir.path());
  EXPECT_TRUE(check.findings.empty()) << ::testing::PrintToString(Texts(check));
  EXPECT_EQ(check.set.records[3].callSign, "DL0ÄÖÜ");
  EXPECT_EQ(check.set.records[3].dateAndTime, "2026/12/31 00:04");
}

// The mend, on FAT and on a plain directory.
using CardMendTest = testing::OnCard;

std::tm Now() {
  return testing::CalendarTime(2026, 12, 14, 18, 5, 9);
}

TEST_P(CardMendTest, MovesWhatMakesTheRadioFailIntoAVerifiedBackup) {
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
  EXPECT_EQ(check.Summary(), "30 Bilder, 3 Logdateien, 0 Befunde");
  const Files onCard = Tree(Root());
  EXPECT_EQ(MendCardSet(Root(), Start(), Now()).backup, fs::path());
  EXPECT_EQ(Tree(Root()), onCard);
  EXPECT_TRUE(fs::is_empty(Start()));
}

#ifndef _WIN32
TEST_P(CardMendTest, ABackupThatFailsRemovesNothing) {
  Files set = CleanSet(1);
  set["PHOTO/IMG_0815.jpg"] = Jpeg(30000, 'q');
  set["PHOTO/IMG_0816.jpg"] = Jpeg(30000, 'r');
  Lay(Root(), set);
  const Files onCard = Tree(Root());
  std::string error;
  {
    testing::FileSizeLimit limit(20000);
    error = testing::ErrorOf([&] { MendCardSet(Root(), Start(), Now()); });
  }
  EXPECT_NE(error.find("Die unvollständige Sicherung wurde wieder entfernt."), std::string::npos)
      << error;
  EXPECT_EQ(Tree(Root()), onCard);
  EXPECT_TRUE(fs::is_empty(Start()));
}
#endif

INSTANTIATE_TEST_SUITE_P(OnFatAndPlain, CardMendTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Fat" : "PlainDirectory"; });

TEST(CardMend, RefusesAPhotoThatIsALinkElsewhere) {
#ifndef _WIN32
  TempDir dir;
  fs::create_directories(dir / "elsewhere");
  WriteFile(dir / "elsewhere/keep.jpg", Jpeg(500));
  fs::create_directories(dir / "card/QSOLOG");
  fs::create_directory_symlink(dir / "elsewhere", dir / "card/PHOTO");
  EXPECT_TRUE(testing::StartsWith(
      testing::ErrorOf([&] { MendCardSet(dir / "card", dir.path(), Now()); }), "Verzeichnis "));
  EXPECT_TRUE(fs::exists(dir / "elsewhere/keep.jpg"));
#endif
}

}  // namespace
}  // namespace pictra
