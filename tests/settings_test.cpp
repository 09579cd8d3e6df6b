#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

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

// GoogleTest builds a new fixture object for each test, so dir_ is not shared between tests.
// Within one test it persists, which is why the loops rewrite the file before each case.
class CallSignSettingTest : public ::testing::Test {
 protected:
  fs::path Settings() const { return dir_ / "PICTRABilder.ini"; }
  TempDir dir_;
};

TEST_F(CallSignSettingTest, FirstStartCreatesTheFileWithTheDefault) {
  // The load itself creates the missing file, so it must run before the file is read back on the
  // next line.
  EXPECT_EQ(LoadCallSign(dir_.path()), "QQ7ZX");
  EXPECT_EQ(ReadFile(Settings()), "[Call]\r\nCALL=QQ7ZX\r\n");
}

TEST_F(CallSignSettingTest, ReadsAsTheProfileFunctionsDo) {
  struct Case {
    const char* file;
    const char* callSign;
  };
  // Names match whole and without regard to case: CALLS is passed over, and of two CALL entries
  // the first wins. An existing but empty file gives "" and not the default, which belongs to a
  // missing file. In the last case the digit 1 is written as \x31, because "\xC41" would be taken
  // as one hex escape.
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
    // Comparing bytes catches a load that tidies the file, for example by adding the missing final
    // line end or removing blanks around names.
    EXPECT_EQ(ReadFile(Settings()), c.file) << "not rewritten at start-up";
  }
}

TEST_F(CallSignSettingTest, SaveChangesOnlyTheEntry) {
  struct Case {
    const char* before;
    const char* after;
  };
  // A replaced entry is written anew as CALL=value with the blanks gone, but its line keeps its
  // own ending, here LF in the second case. A new entry goes after the last non-blank line of its
  // section, so the empty line before [More] stays where it was. A last line without an ending
  // first gets CR LF, otherwise "[Call]" and the entry would run together.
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
  // The first pass saves with no file present, so a save needs no earlier load. The empty call
  // sign must come back empty and not as the default.
  for (const char* callSign : {"DÄ1ÖÜß", "qq7zx", "", "€"}) {
    SaveCallSign(dir_.path(), callSign);
    EXPECT_EQ(LoadCallSign(dir_.path()), callSign);
  }
  SaveCallSign(dir_.path(), "Ä");
  // The round trip alone would also pass if the file were written as UTF-8. The single byte C4
  // shows that a file without a mark holds Windows-1252.
  EXPECT_EQ(ReadFile(Settings()), "[Call]\r\nCALL=\xC4\r\n");
  SaveCallSign(dir_.path(), "");
  EXPECT_EQ(ReadFile(Settings()), "[Call]\r\nCALL=\r\n");
}

TEST_F(CallSignSettingTest, RefusedCallSignsLeaveTheFileUnchanged) {
  const std::string before = "[Call]\r\nCALL=QQ7ZX\r\n";
  WriteFile(Settings(), before);
  // The first value would add a section of its own if written as it is, the second has 11
  // characters, the third starts with a letter that Windows-1252 lacks, and the last holds a
  // control character.
  for (const char* callSign : {"QQ7ZX\r\n[X]", "DL1ABCDEFGH", "Ł1ABC", "QQ\x01"}) {
    EXPECT_THROW(SaveCallSign(dir_.path(), callSign), PictraError) << callSign;
    EXPECT_EQ(ReadFile(Settings()), before);
  }
}

TEST_F(CallSignSettingTest, WriteThatCannotHappenLosesNothing) {
  // A directory at the file's path makes the write fail for root too, and as it is not empty, a
  // rename cannot replace it.
  fs::create_directories(Settings() / "inside");
  const std::string failure = "nach " + Settings().string() + " kann nicht geschrieben werden: ";
  EXPECT_TRUE(StartsWith(ErrorOf([&] { SaveCallSign(dir_.path(), "DL2XY"); }), failure));
  EXPECT_TRUE(fs::is_directory(Settings() / "inside"));
  // The two entries are the directory at the settings path and "inside"; a leftover temporary file
  // would make three.
  EXPECT_EQ(testing::Tree(dir_.path()).size(), 2u) << "no temporary file left";

  // On first start the failed creation of the file is reported.
  EXPECT_TRUE(StartsWith(ErrorOf([&] { LoadCallSign(dir_.path()); }), failure));
}

// UTF-16LE bytes of an ASCII or Latin-1 text written as UTF-8 (enough for these fixtures).
std::string Utf16Le(const std::string& utf8) {
  std::string bytes;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    unsigned c = static_cast<unsigned char>(utf8[i]);
    // Joins a two-byte UTF-8 sequence into one code point. For "Ä", bytes C3 84, this gives (3 <<
    // 6) | 4 = 0xC4. A three-byte character such as "€" would come out wrong, so fixture texts
    // must stay below U+0800.
    if (c >= 0xC0) c = ((c & 0x1F) << 6) | (static_cast<unsigned char>(utf8[++i]) & 0x3F);
    // The low byte goes first, as little-endian order demands: "A" becomes 41 00 and "Ä" becomes
    // C4 00.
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
  // Literals are split after \xC4 where a hex digit follows, because "\xC41" or "\xC4B" would be
  // read as one longer escape. On reading, one matching pair of quotes is removed, while a lone
  // quote belongs to the value. In the odd-length case the last byte forms no UTF-16 unit and must
  // survive the save behind the rewritten text.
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
           {"UTF-16 LE of odd length: the last byte stays",
            utf16Mark + Utf16Le("[Call]\r\nCALL=DÄ1\r\n") + "\x0A", "DÄ1",
            utf16Mark + Utf16Le("[Call]\r\nCALL=DL2ÄB\r\n") + "\x0A"},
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
    // The shrink option is false here, hence Verkleinern=0 in the expected bytes. It is written if
    // the key already stands in the file or if the third value says the user changed it; otherwise
    // the save leaves the key out.
    SaveRunSettings(dir_.path(), {"DL2ÄB", false, c.shrinkChanged});
    EXPECT_EQ(ReadFile(Settings()), c.after);
  }
}

TEST_F(CallSignSettingTest, AnOverlongCallSignIsReadWholeAndRefusedOnSave) {
  const std::string before = "[Call]\r\nCALL=ABCDEFGHIJKL\r\n";
  WriteFile(Settings(), before);
  EXPECT_EQ(LoadCallSign(dir_.path()), "ABCDEFGHIJKL");
  // Loading does not apply the length rule, so 12 characters come back whole and the refusal falls
  // to the save. It has to come before the write, as the unchanged bytes below show.
  EXPECT_THROW(SaveRunSettings(dir_.path(), {"ABCDEFGHIJKL"}), PictraError);
  EXPECT_EQ(ReadFile(Settings()), before);
}

// The entry as a reader finds it that splits lines at LF only, as the Windows profile functions
// do: a CR before the LF is dropped, a lone CR is part of the line.
std::optional<std::string> ReadSplittingAtLf(const std::string& bytes, const std::string& section,
                                             const std::string& key) {
  std::string current;
  std::size_t begin = 0;
  while (begin < bytes.size()) {
    std::size_t end = bytes.find('\n', begin);
    if (end == std::string::npos) end = bytes.size();
    std::string line = bytes.substr(begin, end - begin);
    if (line.ends_with('\r')) line.pop_back();
    begin = end + 1;
    if (line.starts_with('[')) {
      current = line.substr(1, line.find(']') - 1);
    } else if (current == section && line.starts_with(key + "=")) {
      return line.substr(key.size() + 1);
    }
  }
  return std::nullopt;
}

// A line ends in CR LF, LF or a lone CR, also the file's last line; what a save adds starts on a
// line of its own, also for a reader that splits at LF only: a lone CR before it is completed to
// CR LF, and no other byte of the lines it does not own changes.
TEST_F(CallSignSettingTest, LoneCarriageReturnsEndLines) {
  struct Case {
    std::string before, after;
    bool lfReaderFindsQth;  // a file whose lines end in lone CRs throughout hides QTH from it
  };
  for (const Case& c : std::vector<Case>{
           {"; x\r\n[Station]\r\nQTH=JO62\r",
            "; x\r\n[Station]\r\nQTH=JO62\r\n[Call]\r\nCALL=DL2XY\r\n", true},
           {"; x\r\n[Station]\r\nQTH=JO62",
            "; x\r\n[Station]\r\nQTH=JO62\r\n[Call]\r\nCALL=DL2XY\r\n", true},
           {"[Call]\rx=1\r[Station]\rQTH=JO62\r",
            "[Call]\rx=1\r\nCALL=DL2XY\r\n[Station]\rQTH=JO62\r", false},
           {"[Call]\r\nx=1\r", "[Call]\r\nx=1\r\nCALL=DL2XY\r\n", false},
           {"[Station]\nQTH=JO62\r\r\n", "[Station]\nQTH=JO62\r\r\n[Call]\r\nCALL=DL2XY\r\n",
            false},
           {"[Station]\r\nQTH=JO62\r\n[Call]\r\nx=1\r[Other]\r\n",
            "[Station]\r\nQTH=JO62\r\n[Call]\r\nx=1\r\nCALL=DL2XY\r\n[Other]\r\n", true},
       }) {
    SCOPED_TRACE(c.before);
    WriteFile(Settings(), c.before);
    SaveCallSign(dir_.path(), "DL2XY");
    const std::string after = ReadFile(Settings());
    EXPECT_EQ(after, c.after);
    EXPECT_EQ(LoadCallSign(dir_.path()), "DL2XY");
    EXPECT_EQ(ReadProfileEntry(Settings(), "Station", "QTH").value_or("JO62"), "JO62");
    EXPECT_EQ(ReadSplittingAtLf(after, "Call", "CALL"), "DL2XY");
    if (c.lfReaderFindsQth) {
      EXPECT_EQ(ReadSplittingAtLf(after, "Station", "QTH"), "JO62");
    }
  }
  // An entry replaced in place adds no line: its line end stays as it was.
  WriteFile(Settings(), "[Station]\r\nQTH=JO62\r[Call]\rCALL=QQ7ZX\r");
  SaveCallSign(dir_.path(), "DL2XY");
  EXPECT_EQ(ReadFile(Settings()), "[Station]\r\nQTH=JO62\r[Call]\rCALL=DL2XY\r");
  WriteFile(Settings(), "[Station]\rQTH=JO62\r[Call]\rCALL=DL1ABC\r");
  EXPECT_EQ(LoadCallSign(dir_.path()), "DL1ABC");
  EXPECT_EQ(ReadProfileEntry(Settings(), "Station", "QTH"), "JO62");
}

// What a run saves reads back the same in each of the three encodings: blanks at the ends and
// quotes around a value are kept by quoting it, as the profile functions read it.
TEST_F(CallSignSettingTest, SavedValuesReadBackTheSame) {
  // A file holding nothing but a mark already settles the encoding of the next save. The UTF-16
  // mark must stay last in this list, because the check after the loops builds on the file the
  // last pass leaves behind.
  const std::vector<std::string> starts = {"", "\xEF\xBB\xBF", "\xFF\xFE"};
  const std::vector<std::string> cards = {"/media/karte",
                                          " /media/karte",
                                          "/media/karte ",
                                          "\t/media/karte\t",
                                          "\"/media/karte\"",
                                          "\"",
                                          "\"/media",
                                          "/media\"",
                                          "\" \"",
                                          "/media/a\"b c",
                                          "/media/Kärtchen",
                                          "=",
                                          "[Call]",
                                          ""};
  for (const std::string& start : starts) {
    for (const std::string& card : cards) {
      SCOPED_TRACE(std::to_string(start.size()) + " mark bytes / " + card);
      WriteFile(Settings(), start);
      // The call sign has a blank at each end, so both it and the card path pass through the
      // quoting in one save.
      SaveRunSettings(dir_.path(), {" DL1 ", false, false, card});
      EXPECT_EQ(LoadCardSetting(dir_.path()), card);
      EXPECT_EQ(LoadCallSign(dir_.path()), " DL1 ");
    }
  }
  // The file is still UTF-16 from the last pass of the loops. Reading strips one pair of quotes,
  // so a value that has its own pair gets a second one around it: "DL1" with quotes is stored as
  // ""DL1"".
  SaveRunSettings(dir_.path(), {"\"DL1\"", false, false, " /media/karte"});
  EXPECT_EQ(ReadFile(Settings()),
            "\xFF\xFE" +
                Utf16Le("[Call]\r\nCALL=\"\"DL1\"\"\r\n[Optionen]\r\nKarte=\" /media/karte\"\r\n"));
  // Emptying the file also removes the mark, so the next save is back to single bytes. DL1 needs
  // no quotes and gets none; the card path is quoted for the blank at its end.
  WriteFile(Settings(), "");
  SaveRunSettings(dir_.path(), {"DL1", false, false, "/media/karte "});
  EXPECT_EQ(ReadFile(Settings()),
            "[Call]\r\nCALL=DL1\r\n[Optionen]\r\nKarte=\"/media/karte \"\r\n");
}

// A value that cannot be saved so that it reads back the same is refused, naming the file and
// why, before anything is written; a run checks the same before anything moves.
TEST_F(CallSignSettingTest, ValuesThatWouldNotReadBackAreRefused) {
  const std::string failure = "nach " + Settings().string() + " kann nicht geschrieben werden: ";
  const std::string lineBreak =
      failure +
      "der Wert für „Karte“ enthält einen Zeilenumbruch, der sich dort nicht speichern "
      "lässt";
  struct Case {
    std::string before, card, error;
  };
  // A line break is refused in a file with the UTF-8 mark as well, since no encoding helps: the
  // third value would come back as a second [Call] section. "Łódź" fails for the encoding alone,
  // as the file has no mark and Windows-1252 has neither Ł nor ź.
  for (const Case& c : std::vector<Case>{
           {"[Call]\r\nCALL=QQ7ZX\r\n", "/media/a\nb", lineBreak},
           {"[Call]\r\nCALL=QQ7ZX\r\n", "/media/karte\r", lineBreak},
           {"\xEF\xBB\xBF[Call]\r\nCALL=QQ7ZX\r\n", "\r\n[Call]\r\nCALL=X", lineBreak},
           {"[Call]\r\nCALL=QQ7ZX\r\n", "/media/Łódź",
            failure + "der Wert für „Karte“ enthält ein Zeichen, das die Datei in ihrer Kodierung "
                      "nicht speichern kann"},
       }) {
    SCOPED_TRACE(c.card);
    WriteFile(Settings(), c.before);
    const RunSettings settings{"DL2XY", true, true, c.card};
    // The check and the save must give the same error. The settings also carry a new call sign and
    // a changed shrink option, so unchanged bytes afterwards show that no part of the save went
    // through ahead of the refusal.
    EXPECT_EQ(ErrorOf([&] { CheckSettingsWritable(dir_.path(), settings); }), c.error);
    EXPECT_EQ(ErrorOf([&] { SaveRunSettings(dir_.path(), settings); }), c.error);
    EXPECT_EQ(ReadFile(Settings()), c.before);
  }
  // A call sign with a line break never reaches the file either.
  EXPECT_EQ(ErrorOf([&] { CheckSettingsWritable(dir_.path(), {"DL\n[X]"}); }),
            "Das Rufzeichen „DL\xEF\xBF\xBD[X]“ enthält ein Steuerzeichen.");
  EXPECT_EQ(testing::Tree(dir_.path()).size(), 1u);
}

// Only a regular file of at most 1 MiB is read, opened without blocking. Anything else is named in
// an error at start-up, never read whole, never replaced; the options read as their defaults.
TEST_F(CallSignSettingTest, OnlyARegularFileOfAtMostOneMebibyteIsRead) {
  const std::string atStart =
      "Die Einstellungsdatei " + Settings().string() + " kann nicht gelesen werden: ";
  const std::string onSave = "nach " + Settings().string() + " kann nicht geschrieben werden: ";
  const std::string notRegular =
      "dort steht keine gewöhnliche Datei, sondern etwa ein Verzeichnis, eine Pipe oder ein "
      "Gerät; PICTRA lässt es unverändert";
  const std::string tooLarge = "die Datei ist größer als 1 MiB; PICTRA lässt sie unverändert";
  const std::string entry = "[Call]\r\nCALL=DL1ABC\r\n[Optionen]\r\nVerkleinern=1\r\n";

  struct Case {
    const char* title;
    std::function<void()> make;
    std::string cause;
  };
  std::vector<Case> cases = {
      {"one byte more than 1 MiB",
       [&] {
         WriteFile(Settings(), entry);
         fs::resize_file(Settings(), (1u << 20) + 1);
       },
       tooLarge},
#ifndef _WIN32
      {"a FIFO", [&] { ASSERT_EQ(::mkfifo(Settings().c_str(), 0644), 0); }, notRegular},
      {"a link to /dev/zero", [&] { fs::create_symlink("/dev/zero", Settings()); }, notRegular},
#endif
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    fs::remove(Settings());
    c.make();
    const auto before = fs::symlink_status(Settings()).type();
    const auto size = fs::is_regular_file(Settings()) ? fs::file_size(Settings()) : 0;
    EXPECT_EQ(ErrorOf([&] { LoadCallSign(dir_.path()); }), atStart + c.cause);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(LoadShrinkOption(dir_.path()));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "PICTRA: " + atStart + c.cause + "\n")
        << "the default stands in, and the cause is kept";
    EXPECT_EQ(LoadCardSetting(dir_.path()), "");
    EXPECT_EQ(ErrorOf([&] { CheckSettingsWritable(dir_.path(), {"DL2XY"}); }), onSave + c.cause);
    EXPECT_EQ(ErrorOf([&] { SaveRunSettings(dir_.path(), {"DL2XY"}); }), onSave + c.cause);
    EXPECT_EQ(fs::symlink_status(Settings()).type(), before);
    if (before == fs::file_type::regular) {
      EXPECT_EQ(fs::file_size(Settings()), size);
    }
    // Counted without opening what stands there.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_.path()), fs::directory_iterator()), 1)
        << "no temporary file left";
  }

  // Exactly 1 MiB is read and saved.
  fs::remove(Settings());
  WriteFile(Settings(), entry + std::string((1u << 20) - entry.size() - 2, ';') + "\r\n");
  EXPECT_EQ(LoadCallSign(dir_.path()), "DL1ABC");
  EXPECT_TRUE(LoadShrinkOption(dir_.path()));
  SaveCallSign(dir_.path(), "DL2XY");
  EXPECT_TRUE(ReadFile(Settings()).starts_with("[Call]\r\nCALL=DL2XY\r\n"));
}

// A settings file that is a link is read, but never written through nor replaced by a file: the
// save, and the check a run makes before anything moves, refuse it and name the link; a link
// that leads nowhere is not replaced at the first start either.
TEST_F(CallSignSettingTest, ALinkIsReadButNeverWrittenThroughNorReplaced) {
#ifdef _WIN32
  GTEST_SKIP() << "creating a symbolic link needs administrator rights on Windows";
#else
  TempDir elsewhere;
  const std::string kept = "[Call]\r\nCALL=DL1ABC\r\n[Optionen]\r\nVerkleinern=1\r\n";
  WriteFile(elsewhere / "shared.ini", kept);
  fs::create_symlink(elsewhere / "shared.ini", Settings());
  const std::string refused = "nach " + PathText(Settings()) +
                              " kann nicht geschrieben werden: die Datei ist ein Verweis auf eine "
                              "andere Datei; PICTRA schreibt nicht durch einen Verweis und ersetzt "
                              "ihn auch nicht. Bitte den Verweis durch eine Kopie seines Ziels "
                              "ersetzen";
  EXPECT_EQ(LoadCallSign(dir_.path()), "DL1ABC");
  EXPECT_TRUE(LoadShrinkOption(dir_.path()));
  EXPECT_EQ(ErrorOf([&] { CheckSettingsWritable(dir_.path(), {"DL2XY"}); }), refused);
  EXPECT_EQ(ErrorOf([&] { SaveRunSettings(dir_.path(), {"DL2XY"}); }), refused);
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(Settings())));
  EXPECT_EQ(ReadFile(elsewhere / "shared.ini"), kept);

  fs::remove(Settings());
  fs::create_symlink(elsewhere / "missing.ini", Settings());
  EXPECT_EQ(ErrorOf([&] { LoadCallSign(dir_.path()); }), refused);
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(Settings())));
  EXPECT_FALSE(fs::exists(elsewhere / "missing.ini"));
#endif
}

// A settings file that may not be written is not replaced, although its directory would allow
// the rename: neither one without write permission bits (root included) nor, for a user, one
// whose owner and bits let that user not write it.
TEST_F(CallSignSettingTest, AWriteProtectedFileIsNotReplaced) {
  const std::string before = "[Call]\r\nCALL=QQ7ZX\r\n";
  const std::string failure = "nach " + Settings().string() + " kann nicht geschrieben werden: ";
  WriteFile(Settings(), before);
  fs::permissions(Settings(),
                  fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  EXPECT_TRUE(StartsWith(ErrorOf([&] { CheckSettingsWritable(dir_.path(), {"DL2XY"}); }), failure));
  EXPECT_TRUE(StartsWith(ErrorOf([&] { SaveRunSettings(dir_.path(), {"DL2XY"}); }), failure));
  EXPECT_EQ(ReadFile(Settings()), before);
  EXPECT_EQ(LoadCallSign(dir_.path()), "QQ7ZX") << "read all the same";
  // Adding owner write to 0444 gives the 0644 that the next part needs: there the bits let the
  // owner write, so a refusal must follow from who is asking.
  fs::permissions(Settings(), fs::perms::owner_write, fs::perm_options::add);

#ifdef __linux__
  if (::geteuid() != 0) GTEST_SKIP() << "the other user's file needs root to make";
  // Owned by root with 0644, in a directory everyone may write: the user "nobody" may not.
  fs::permissions(dir_.path(), fs::perms::all);
  // Giving up root cannot be undone within a process, so a child does it and the test itself stays
  // root.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The group must change first, because after setuid the process no longer has the right to do
    // so. Exit code 2 marks a failed switch, apart from 1 for a save that was not refused.
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
    // A failed expectation in the child would not reach the parent's test result, so the outcome
    // travels as the exit code. _exit ends the child without running destructors or exit handlers,
    // which belong to the parent.
    const bool refused =
        StartsWith(ErrorOf([&] { CheckSettingsWritable(dir_.path(), {"DL2XY"}); }), failure) &&
        StartsWith(ErrorOf([&] { SaveRunSettings(dir_.path(), {"DL2XY"}); }), failure);
    ::_exit(refused ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(ReadFile(Settings()), before);
  EXPECT_EQ(testing::Tree(dir_.path()).size(), 1u);
#endif
}

// The [Call] section exists but is empty, so the entry above it must not be counted as part of it.
// The result is nullopt, which is different from an entry with an empty value.
TEST(ProfileTextTest, EntryOutsideAnySectionIsNotRead) {
  EXPECT_EQ(ProfileText("CALL=X\r\n[Call]\r\n").Read("Call", "CALL"), std::nullopt);
}

}  // namespace
}  // namespace pictra
