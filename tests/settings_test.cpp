#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/PictraError.h"
#include "settings/ProfileFile.h"
#include "settings/SettingsFile.h"
#include "tests/Expect.h"
#include "tests/TempDir.h"

namespace pictra {
namespace {

namespace fs = std::filesystem;
using testing::ErrorOf;
using testing::ReadFile;
using testing::StartsWith;
using testing::TempDir;
using testing::WriteFile;

class CallSignSettingTest : public ::testing::Test {
 protected:
  fs::path Settings() const { return dir_ / "PICTRABilder.ini"; }
  TempDir dir_;
};

TEST_F(CallSignSettingTest, FirstStartCreatesTheFileWithTheDefault) {
  EXPECT_EQ(LoadCallSign(dir_.path()), "QQ7ZX");
  EXPECT_EQ(ReadFile(Settings()), "[Call]\r\nCALL=QQ7ZX\r\n");
}

TEST_F(CallSignSettingTest, ReadsAsTheProfileFunctionsDo) {
  struct Case {
    const char* file;
    const char* callSign;
  };
  for (const Case& c : std::vector<Case>{
           {"[CALL]\r\ncall=QQ9AA\r\n", "QQ9AA"},
           {"[Call]\nCALL=DL1ABC\n", "DL1ABC"},                      // LF line ends
           {"[Call]\r\nCALL=DL1ABC", "DL1ABC"},                      // no final line end
           {"  [ call ]  \r\n  Call  =  qq7zx  \r\n", "qq7zx"},      // blanks around names
           {"[Call]\r\nCALL=\r\n", ""},                              // empty value
           {"[Call]\r\nCALL=A=B\r\n", "A=B"},                        // first "=" divides
           {"[Other]\r\nCALL=NO\r\n[Call]\r\nCALL=YES\r\n", "YES"},  // the right section
           {"[Call]\r\nCALLS=NO\r\nCALL=YES\r\nCALL=LATER\r\n", "YES"},
           {"[Call]\r\n[Next]\r\nCALL=NO\r\n", ""},  // section without entry
           {"[Other]\r\nx=1\r\n", ""},               // section missing
           {"", ""},
           {"[Call]\r\nCALL=D\xC4\x31\xDF\r\n", "DÄ1ß"},  // Windows-1252 bytes
       }) {
    WriteFile(Settings(), c.file);
    EXPECT_EQ(LoadCallSign(dir_.path()), c.callSign) << c.file;
    EXPECT_EQ(ReadFile(Settings()), c.file) << "not rewritten at start-up";
  }
}

TEST_F(CallSignSettingTest, SaveChangesOnlyTheEntry) {
  struct Case {
    const char* before;
    const char* after;
  };
  for (const Case& c : std::vector<Case>{
           {"; PICTRA\r\n[Call]\r\nCALL=QQ7ZX\r\nOther=1\r\n[More]\r\nCALL=keep\r\n",
            "; PICTRA\r\n[Call]\r\nCALL=DL2XY\r\nOther=1\r\n[More]\r\nCALL=keep\r\n"},
           {"[call]\ncall = QQ7ZX \nx=1\n", "[call]\nCALL=DL2XY\nx=1\n"},
           {"[Call]\r\nx=1\r\n\r\n[More]\r\ny=2\r\n",
            "[Call]\r\nx=1\r\nCALL=DL2XY\r\n\r\n[More]\r\ny=2\r\n"},
           {"[Call]", "[Call]\r\nCALL=DL2XY\r\n"},
           {"[More]\r\ny=2", "[More]\r\ny=2\r\n[Call]\r\nCALL=DL2XY\r\n"},
           {"", "[Call]\r\nCALL=DL2XY\r\n"},
       }) {
    WriteFile(Settings(), c.before);
    SaveCallSign(dir_.path(), "DL2XY");
    EXPECT_EQ(ReadFile(Settings()), c.after) << c.before;
  }
}

TEST_F(CallSignSettingTest, RoundTripsAsTyped) {
  for (const char* callSign : {"DÄ1ÖÜß", "qq7zx", "", "€"}) {
    SaveCallSign(dir_.path(), callSign);
    EXPECT_EQ(LoadCallSign(dir_.path()), callSign);
  }
  SaveCallSign(dir_.path(), "Ä");
  EXPECT_EQ(ReadFile(Settings()), "[Call]\r\nCALL=\xC4\r\n");
  SaveCallSign(dir_.path(), "");
  EXPECT_EQ(ReadFile(Settings()), "[Call]\r\nCALL=\r\n");
}

TEST_F(CallSignSettingTest, RefusedCallSignsLeaveTheFileUnchanged) {
  const std::string before = "[Call]\r\nCALL=QQ7ZX\r\n";
  WriteFile(Settings(), before);
  for (const char* callSign : {"QQ7ZX\r\n[X]", "DL1ABCDEFGH", "Ł1ABC", "QQ\x01"}) {
    EXPECT_THROW(SaveCallSign(dir_.path(), callSign), PictraError) << callSign;
    EXPECT_EQ(ReadFile(Settings()), before);
  }
}

TEST_F(CallSignSettingTest, WriteThatCannotHappenLosesNothing) {
  fs::create_directories(Settings() / "inside");
  const std::string failure = "nach " + Settings().string() + " kann nicht geschrieben werden: ";
  EXPECT_TRUE(StartsWith(ErrorOf([&] { SaveCallSign(dir_.path(), "DL2XY"); }), failure));
  EXPECT_TRUE(fs::is_directory(Settings() / "inside"));
  EXPECT_EQ(testing::Tree(dir_.path()).size(), 2u) << "no temporary file left";

  // On first start the failed creation of the file is reported.
  EXPECT_TRUE(StartsWith(ErrorOf([&] { LoadCallSign(dir_.path()); }), failure));
}

// UTF-16LE bytes of an ASCII or Latin-1 text written as UTF-8 (enough for these fixtures).
std::string Utf16Le(const std::string& utf8) {
  std::string bytes;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    unsigned c = static_cast<unsigned char>(utf8[i]);
    if (c >= 0xC0) c = ((c & 0x1F) << 6) | (static_cast<unsigned char>(utf8[++i]) & 0x3F);
    bytes.push_back(static_cast<char>(c & 0xFF));
    bytes.push_back(static_cast<char>(c >> 8));
  }
  return bytes;
}

// The settings file as Windows' profile functions read it: literal bytes in, the call sign read,
// and literal bytes out after a run's save with the call sign "DL2ÄB".
TEST_F(CallSignSettingTest, EncodingsQuotesAndTheShrinkOption) {
  struct Case {
    const char* title;
    std::string before;
    std::string callSign;
    std::string after;
    bool shrinkChanged = false;
  };
  const std::string utf8Mark = "\xEF\xBB\xBF", utf16Mark = "\xFF\xFE";
  for (const Case& c : std::vector<Case>{
           {"Windows-1252",
            "[Call]\r\nCALL=D\xC4"
            "1\r\n; \xE4\xF6\xFC\r\n",
            "DÄ1",
            "[Call]\r\nCALL=DL2\xC4"
            "B\r\n; \xE4\xF6\xFC\r\n"},
           {"UTF-8 with mark", utf8Mark + "; äöü\r\n[Call]\r\nCALL=DÄ1\r\n", "DÄ1",
            utf8Mark + "; äöü\r\n[Call]\r\nCALL=DL2ÄB\r\n"},
           {"UTF-16 LE with mark", utf16Mark + Utf16Le("; äöü\r\n[Call]\r\nCALL=DÄ1\r\n"), "DÄ1",
            utf16Mark + Utf16Le("; äöü\r\n[Call]\r\nCALL=DL2ÄB\r\n")},
           {"UTF-16 LE, entry added", utf16Mark + Utf16Le("[Other]\r\nx=1\r\n"), "",
            utf16Mark + Utf16Le("[Other]\r\nx=1\r\n[Call]\r\nCALL=DL2ÄB\r\n")},
           {"quotes", "[Call]\r\nCALL=\"DL1ABC\"\r\n", "DL1ABC",
            "[Call]\r\nCALL=DL2\xC4"
            "B\r\n"},
           {"a lone quote stays", "[Call]\r\nCALL=\"DL1\r\n", "\"DL1",
            "[Call]\r\nCALL=DL2\xC4"
            "B\r\n"},
           {"no option key: none added", "[Call]\r\nCALL=X\r\n", "X",
            "[Call]\r\nCALL=DL2\xC4"
            "B\r\n"},
           {"option key present: kept current",
            "[Call]\r\nCALL=X\r\n[Optionen]\r\nVerkleinern=1\r\n", "X",
            "[Call]\r\nCALL=DL2\xC4"
            "B\r\n[Optionen]\r\nVerkleinern=0\r\n"},
           {"option changed by the user: added", "[Call]\r\nCALL=X\r\n", "X",
            "[Call]\r\nCALL=DL2\xC4"
            "B\r\n[Optionen]\r\nVerkleinern=0\r\n",
            true},
       }) {
    SCOPED_TRACE(c.title);
    WriteFile(Settings(), c.before);
    EXPECT_EQ(LoadCallSign(dir_.path()), c.callSign);
    EXPECT_EQ(ReadFile(Settings()), c.before) << "not rewritten at start-up";
    SaveRunSettings(dir_.path(), {"DL2ÄB", false, c.shrinkChanged});
    EXPECT_EQ(ReadFile(Settings()), c.after);
  }
}

TEST_F(CallSignSettingTest, AnOverlongCallSignIsReadWholeAndRefusedOnSave) {
  const std::string before = "[Call]\r\nCALL=ABCDEFGHIJKL\r\n";
  WriteFile(Settings(), before);
  EXPECT_EQ(LoadCallSign(dir_.path()), "ABCDEFGHIJKL");
  EXPECT_THROW(SaveRunSettings(dir_.path(), {"ABCDEFGHIJKL"}), PictraError);
  EXPECT_EQ(ReadFile(Settings()), before);
}

TEST(ProfileTextTest, EntryOutsideAnySectionIsNotRead) {
  EXPECT_EQ(ProfileText("CALL=X\r\n[Call]\r\n").Read("Call", "CALL"), std::nullopt);
}

}  // namespace
}  // namespace pictra
