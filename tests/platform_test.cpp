// Where Windows and POSIX systems differ. Each test runs on both and fails if the difference were
// handled wrongly on either.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#endif

#include "disk/DiskFiles.h"
#include "pictures/PictureList.h"
#include "platform/Platform.h"
#include "settings/SettingsFile.h"
#include "tests/TempDir.h"
#include "tests/TransferOnce.h"
#include "text/TextCodecs.h"
#include "transfer/TransferPictures.h"

namespace pictra {
namespace {

namespace fs = std::filesystem;
using testing::ReadFile;
using testing::TempDir;
using testing::TransferPictures;
using testing::Tree;
using testing::WriteFile;

class NoReports : public Reporter {
 public:
  void ShowError(const std::string& text) override { ADD_FAILURE() << text; }
  void ShowInformation(const std::string& text) override { ADD_FAILURE() << text; }
  bool Ask(const std::string& text, bool) override {
    ADD_FAILURE() << text;
    return false;
  }
  void AddProgressLine(const std::string&) override {}
};

// Names with characters outside every ANSI code page: paths must be built from wide strings.
TEST(PlatformTest, NamesBeyondTheAnsiCodePage) {
  TempDir dir;
  const std::string name = "Łódź Ωmega ß.jpg";
  WriteFile(dir / name, "picture");
  EXPECT_EQ(PathText(dir / name).substr(PathText(dir.path()).size() + 1), name);

  NoReports reporter;
  EXPECT_EQ(TransferPictures({name}, {true}, dir.path(), reporter), 1);
  EXPECT_EQ(Tree(dir.path()),
            (testing::Files{{"PHOTO/", ""}, {"PHOTO/MT7HWQ000001.jpg", "picture"}}));
}

// The picture list leaves out what the user does not normally see: files with the hidden or
// system attribute on Windows, dot files elsewhere.
TEST(PlatformTest, HiddenAndSystemFilesAreNotListed) {
  TempDir dir;
  for (const char* name : {"visible.jpg", ".dot.jpg", "hidden.jpg", "system.jpg"}) {
    WriteFile(dir / name, "x");
  }
  std::vector<std::string> listed;
#ifdef _WIN32
  SetFileAttributesW((dir / "hidden.jpg").c_str(), FILE_ATTRIBUTE_HIDDEN);
  SetFileAttributesW((dir / "system.jpg").c_str(), FILE_ATTRIBUTE_SYSTEM);
  // A dot file is left unasserted here: Windows shows it, while Wine, which runs these tests,
  // gives it the hidden attribute.
  const std::vector<std::string> expected = {"visible.jpg"};
  ASSERT_FALSE(platform::ForEachVisibleFile(dir.path(), [&](std::string_view name) {
    if (name != ".dot.jpg") listed.emplace_back(name);
  }));
#else
  const std::vector<std::string> expected = {"hidden.jpg", "system.jpg", "visible.jpg"};
  ASSERT_FALSE(platform::ForEachVisibleFile(
      dir.path(), [&](std::string_view name) { listed.emplace_back(name); }));
  std::sort(listed.begin(), listed.end());
#endif
  EXPECT_EQ(listed, expected);
}

TEST(PlatformTest, CreateAndFlushWritesEveryByteOrSaysWhy) {
  TempDir dir;
  std::string large(1 << 20, '\0');
  for (std::size_t i = 0; i < large.size(); ++i) large[i] = static_cast<char>(i * 7 % 251);
  int n = 0;
  for (const std::string& bytes : {std::string(), std::string("\0\xFF\r\n", 4), large}) {
    const fs::path file = dir / ("file" + std::to_string(++n) + ".dat");
    ASSERT_FALSE(platform::CreateAndFlush(file, bytes));
    std::string back;
    ASSERT_FALSE(platform::ReadAll(file, back));
    EXPECT_EQ(back, bytes);
    EXPECT_TRUE(platform::CreateAndFlush(file, "again")) << "an existing file is never reused";
    EXPECT_EQ(ReadFile(file), bytes);
  }
  EXPECT_TRUE(platform::CreateAndFlush(dir / "missing" / "file.dat", "x"));
  std::string ignored;
  const std::error_code error = platform::ReadAll(dir / "missing.dat", ignored);
  ASSERT_TRUE(error);
  EXPECT_TRUE(platform::IsMissing(error));
  // The system's text, as UTF-8 even where the system speaks in another code page.
  const std::string text = platform::ErrorText(error);
  EXPECT_FALSE(text.empty());
  EXPECT_TRUE(DecodeUtf8(text)) << text;
  EXPECT_NE(text.back(), '\n');
}

TEST(PlatformTest, MoveOverReplacesAnExistingFile) {
  TempDir dir;
  WriteFile(dir / "new.tmp", "new");
  WriteFile(dir / "target.dat", "old");
  ASSERT_FALSE(platform::MoveOver(dir / "new.tmp", dir / "target.dat"));
  EXPECT_FALSE(platform::FlushDirectory(dir.path()));
  EXPECT_EQ(Tree(dir.path()), (testing::Files{{"target.dat", "new"}}));
}

// On Windows, names that differ only in case name the same file.
TEST(PlatformTest, NamesDifferingOnlyInCase) {
  TempDir dir;
  fs::create_directory(dir / "PHOTO");
  WriteFile(dir / "PHOTO" / "mt7hwq000001.JPG", "old picture");
  WriteFile(dir / "a.jpg", "new picture");
  WriteFile(dir / "pictrabilder.ini", "[Call]\r\nCALL=QQ9AA\r\n");

  NoReports reporter;
  ASSERT_EQ(TransferPictures({"a.jpg"}, {true}, dir.path(), reporter), 1);
  EXPECT_EQ(ReadFile(dir / "PHOTO" / "MT7HWQ000001.jpg"), "new picture");
  const std::string callSign = LoadCallSign(dir.path());
#ifdef _WIN32
  EXPECT_EQ(Tree(dir / "PHOTO").size(), 1u) << "the old picture is replaced";
  EXPECT_EQ(callSign, "QQ9AA");
  EXPECT_EQ(Tree(dir.path()).count("PICTRABilder.ini"), 0u) << "no second settings file";
#else
  EXPECT_EQ(ReadFile(dir / "PHOTO" / "mt7hwq000001.JPG"), "old picture");
  EXPECT_EQ(callSign, "QQ7ZX");
  EXPECT_EQ(ReadFile(dir / "pictrabilder.ini"), "[Call]\r\nCALL=QQ9AA\r\n");
#endif
}

// Which lines of a mount table offer a card, on every system: the rule is the same everywhere,
// though only POSIX systems have the table.
TEST(PlatformTest, MountTableLinesThatAreCards) {
  struct Line {
    const char* mountPoint;  // as getmntent gives it: "\040" already a blank
    const char* type;
    bool card;
  };
  for (const Line& line : std::vector<Line>{
           {"/media/anna/KARTE", "vfat", true},
           {"/media/anna/EOS_DIGITAL", "exfat", true},
           {"/media/anna/Daten", "ext4", true},
           {"/media/anna/Mein Stick", "ntfs3", true},
           {"/run/media/anna/KARTE", "vfat", true},
           {"/run/media/anna/Daten", "btrfs", true},
           {"/mnt/sd", "vfat", true},
           {"/mnt/sd", "msdos", true},
           {"/mnt/sd", "exfat", true},
           {"/tmp/pictra-test-1/card", "fuse.fusefat", true},
           {"/boot/efi", "vfat", true},
           {"/", "ext4", false},
           {"/media", "ext4", false},
           {"/run/media", "tmpfs", false},
           {"/mediathek/film", "ext4", false},
           {"/run/mediathek", "ext4", false},
           {"/home/anna/media/x", "ext4", false},
           {"/run/user/1000", "tmpfs", false},
           {"/proc", "proc", false},
           {"/mnt/nas", "nfs4", false},
           {"/mnt/windows", "ntfs3", false},
           {"/mnt/stick", "fuseblk", false},
           {"/mnt/sd", "fat", false},
           {"/mnt/sd", "", false},
           {"", "ext4", false},
       }) {
    EXPECT_EQ(platform::IsCardMount(line.mountPoint, line.type), line.card)
        << line.mountPoint << " " << line.type;
  }
}

}  // namespace
}  // namespace pictra
