#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SettingsFile.h"
#include "PictraError.h"
#include "ProfileFile.h"
#include "TempDir.h"

namespace pictra {
namespace {

namespace fs = std::filesystem;
using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

class CallSignSettingTest : public ::testing::Test {
 protected:
  fs::path Settings() const { return dir_ / "PICTRABilder.ini"; }
  TempDir dir_;
};

TEST_F(CallSignSettingTest, FirstStartCreatesTheFileWithTheDefault) {
  std::vector<std::string> shown;
  EXPECT_EQ(LoadCallSign(dir_.path(), [&](const std::string& c) { shown.push_back(c); }), "QQ7ZX");
  EXPECT_EQ(shown, std::vector<std::string>{"QQ7ZX"});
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
  try {
    SaveCallSign(dir_.path(), "DL2XY");
    FAIL() << "no error";
  } catch (const PictraError& error) {
    EXPECT_EQ(std::string(error.what())
                  .rfind("nach " + Settings().string() + " kann nicht geschrieben werden: ", 0),
              0u)
        << error.what();
  }
  EXPECT_TRUE(fs::is_directory(Settings() / "inside"));
  EXPECT_EQ(testing::Tree(dir_.path()).size(), 2u) << "no temporary file left";

  // On first start the default is shown before the write fails.
  std::string shown;
  EXPECT_THROW(LoadCallSign(dir_.path(), [&](const std::string& c) { shown = c; }), PictraError);
  EXPECT_EQ(shown, "QQ7ZX");
}

TEST(ProfileTextTest, EntryOutsideAnySectionIsNotRead) {
  EXPECT_EQ(ProfileText("CALL=X\r\n[Call]\r\n").Read("Call", "CALL"), std::nullopt);
}

}  // namespace
}  // namespace pictra
