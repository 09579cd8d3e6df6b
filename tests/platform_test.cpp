// Where Windows and POSIX systems differ. Each test runs on both and fails if the difference were
// handled wrongly on either.

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cwctype>
#include <optional>
#include <string>
#include <tuple>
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
#include "tests/FatCard.h"
#include "tests/Said.h"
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
  void ShowError(const Message& text) override { ADD_FAILURE() << Render(text); }
  void ShowInformation(const Message& text) override { ADD_FAILURE() << Render(text); }
  bool Ask(const Message& text, bool) override {
    ADD_FAILURE() << Render(text);
    return false;
  }
  void AddProgressLine(const Message&) override {}
};

// Names with characters outside every ANSI code page: paths must be built from wide strings.
TEST(PlatformTest, NamesBeyondTheAnsiCodePage) {
  TempDir dir;
  const std::string name = "Łódź Ωmega ß.jpg";
  WriteFile(dir / name, testing::TinyJpeg("picture"));
  EXPECT_EQ(PathText(dir / name).substr(PathText(dir.path()).size() + 1), name);

  NoReports reporter;
  EXPECT_EQ(TransferPictures({name}, {true}, dir.path(), reporter), 1);
  EXPECT_EQ(
      Tree(dir.path()),
      (testing::Files{{"PHOTO/", ""}, {"PHOTO/MT7HWQ000001.jpg", testing::TinyJpeg("picture")}}));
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

#ifdef _WIN32
// A cause the standard library reports as an errno value reads as the system's own message for
// that cause (in the user's language), not as the C runtime's English.
TEST(PlatformTest, AnErrnoCauseReadsAsTheSystemsOwnMessage) {
  constexpr int kFileNotFound = 2;  // ERROR_FILE_NOT_FOUND
  const std::string text =
      platform::ErrorText(std::make_error_code(std::errc::no_such_file_or_directory));
  EXPECT_EQ(text, platform::ErrorText(std::error_code(kFileNotFound, std::system_category())));
  EXPECT_NE(text, std::generic_category().message(ENOENT));
  EXPECT_TRUE(DecodeUtf8(text)) << text;
}
#endif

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
  WriteFile(dir / "a.jpg", testing::TinyJpeg("new picture"));
  WriteFile(dir / "pictrabilder.ini", "[Call]\r\nCALL=QQ9AA\r\n");

  NoReports reporter;
  ASSERT_EQ(TransferPictures({"a.jpg"}, {true}, dir.path(), reporter), 1);
  EXPECT_EQ(ReadFile(dir / "PHOTO" / "MT7HWQ000001.jpg"), testing::TinyJpeg("new picture"));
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

// A card is the root of a mounted file system: the folder it was mounted on is no card once it is
// pulled, and another card mounted there is told apart from the first.
TEST(PlatformTest, ADriveIsTheRootOfAMountedFileSystem) {
  TempDir dir;
  fs::create_directories(dir / "card" / "PHOTO");
  for (const fs::path& folder :
       {dir.path(), dir / "card", dir / "card" / "PHOTO", dir / "missing"}) {
    EXPECT_FALSE(platform::DriveAt(folder)) << folder;
  }
  const fs::path root = dir.path().root_path();  // "/", or the drive "C:\"
  ASSERT_TRUE(platform::DriveAt(root)) << root;
#ifdef _WIN32
  // As Qt's folder dialog spells a drive: "C:/".
  EXPECT_EQ(platform::DriveAt(fs::path(root.generic_wstring())), platform::DriveAt(root));
#endif

  testing::Card card(dir / "card", true, 4096);
  if (!card.skip().empty()) GTEST_SKIP() << card.skip();
  const std::optional<platform::VolumeId> first = platform::DriveAt(card.root());
  ASSERT_TRUE(first);
  EXPECT_NE(first, platform::DriveAt(root));
  card.Unmount();
  EXPECT_FALSE(platform::DriveAt(card.root())) << "the empty folder of a pulled card";
  const fs::path other = dir / "other.img";
  ASSERT_EQ(testing::Shell("mkfs.vfat -s 64 -C '" + other.string() + "' 8192"), 0);
  ASSERT_EQ(
      testing::Shell("fusefat -o rw+ '" + other.string() + "' '" + card.root().string() + "'"), 0);
  const std::optional<platform::VolumeId> second = platform::DriveAt(card.root());
  testing::Shell("fusermount -u '" + card.root().string() + "'");
  ASSERT_TRUE(second);
  EXPECT_NE(second, first) << "another card pushed in at the same folder";
}

// Two spellings of one place are the same place: a card chosen in the folder dialog is the listed
// card of that path.
TEST(PlatformTest, SamePlaceComparesPathsAsTheSystemDoes) {
  TempDir dir;
  const fs::path card = dir / "card";
  fs::create_directories(card / "PHOTO");
  fs::create_directory(dir / "other");
  struct Case {
    fs::path a, b;
    bool same;
  };
  std::vector<Case> cases = {
      {card, card / "", true},
      {card, card / "PHOTO" / "..", true},
      {card, fs::path(card.generic_string()), true},
      {card, dir / "other", false},
      {dir / "missing", dir / "missing" / "", true},
      {dir / "missing", dir / "missing2", false},
  };
#ifdef _WIN32
  // Names regardless of case, a drive as Qt's folder dialog spells it ("c:/").
  auto lower = [](const fs::path& path) {
    std::wstring text = path.wstring();
    for (wchar_t& c : text) c = static_cast<wchar_t>(std::towlower(c));
    return fs::path(text);
  };
  cases.push_back({card, lower(card), true});
  cases.push_back({dir / "Missing", lower(dir / "Missing"), true});
  cases.push_back({card.root_path(), fs::path(lower(card.root_path()).generic_wstring()), true});
#else
  fs::create_directory_symlink(card, dir / "link");
  cases.push_back({dir / "link", card, true});
  cases.push_back({dir / "CARD", card, false});
#endif
  for (const Case& c : cases) {
    EXPECT_EQ(platform::SamePlace(c.a, c.b), c.same) << c.a << " " << c.b;
  }
}

// The drive list's comparison of roots, from the paths alone: no drive is asked, so a link is
// not the place it leads to.
TEST(PlatformTest, SameSpellingComparesPathsWithoutAskingAnyDrive) {
  TempDir dir;
  const fs::path card = dir / "card";
  std::vector<std::tuple<fs::path, fs::path, bool>> cases = {
      {card, card / "", true},
      {card, card / "PHOTO" / "..", true},
      {card, fs::path(card.generic_string()), true},
      {card, dir / "other", false},
      {card, dir / "card2", false},
  };
#ifdef _WIN32
  auto lower = [](const fs::path& path) {
    std::wstring text = path.wstring();
    for (wchar_t& c : text) c = static_cast<wchar_t>(std::towlower(c));
    return fs::path(text);
  };
  cases.push_back({card, lower(card), true});
  cases.push_back({card.root_path(), fs::path(lower(card.root_path()).generic_wstring()), true});
#else
  fs::create_directory(card);
  fs::create_directory_symlink(card, dir / "link");
  cases.push_back({dir / "link", card, false});
  cases.push_back({dir / "CARD", card, false});
#endif
  for (const auto& [a, b, same] : cases) {
    EXPECT_EQ(platform::SameSpelling(a, b), same) << a << " " << b;
  }
}

// Asking a drive gives its free space (and, off Windows, its mount folder's name for its label);
// one that cannot be read gives nothing. A FAT card mounted is among the drives listed.
TEST(PlatformTest, TheDrivesListedAndWhatEachSays) {
  TempDir dir;
#ifdef _WIN32
  const fs::path asked = dir.path().root_path();  // "C:\": Windows answers for a drive's root
#else
  const fs::path asked = dir.path();
#endif
  const std::optional<platform::Volume> volume = platform::AskVolume(asked);
  ASSERT_TRUE(volume) << asked;
  EXPECT_EQ(volume->root, asked);
  EXPECT_GT(volume->available, 0u);
  EXPECT_FALSE(platform::AskVolume(dir / "missing"));
#ifndef _WIN32
  EXPECT_EQ(volume->label, dir.path().filename().string());
  testing::Card card(dir.path(), true, 4096);
  if (!card.skip().empty()) GTEST_SKIP() << card.skip();
  const std::vector<fs::path> roots = platform::CardMounts();
  EXPECT_NE(std::find(roots.begin(), roots.end(), card.root()), roots.end());
  const std::optional<platform::Volume> fat = platform::AskVolume(card.root());
  ASSERT_TRUE(fat);
  EXPECT_EQ(fat->label, "card");
  EXPECT_GT(fat->available, 3'000'000u);
  EXPECT_LT(fat->available, 4096u * 1024);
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
