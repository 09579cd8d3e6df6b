// The file helpers: safe replacement, leftovers of a crash, moving files aside.

#include <gtest/gtest.h>

#include <ctime>
#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "DiskFiles.h"
#include "Expect.h"
#include "Faults.h"
#include "Messages.h"
#include "PictraError.h"
#include "Platform.h"
#include "TempDir.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace pictra {
namespace {

namespace fs = std::filesystem;
using testing::ErrorOf;
using testing::Files;
using testing::MakeWriteProtected;
using testing::ReadFile;
using testing::StartsWith;
using testing::TempDir;
using testing::Tree;
using testing::WriteFile;

TEST(FilesTest, ALinkPlantedAtTheTemporaryNameIsNeverFollowed) {
#ifdef _WIN32
  GTEST_SKIP() << "creating a symbolic link needs administrator rights on Windows";
#else
  TempDir dir, outside;
  WriteFile(outside / "victim.txt", "must stay");
  WriteFile(dir / "QSOMNG.dat", "old");
  fs::create_symlink(outside / "victim.txt", TemporaryPathFor(dir / "QSOMNG.dat"));
  fs::create_symlink(outside / "absent.txt", TemporaryPathFor(dir / "QSOPCTFAT.dat"));

  ReplaceFileWith(dir / "QSOMNG.dat", "new", "Datei %s kann nicht geschrieben werden");
  ReplaceFileWith(dir / "QSOPCTFAT.dat", "index", "Datei %s kann nicht geschrieben werden");

  EXPECT_EQ(Tree(outside.path()), (Files{{"victim.txt", "must stay"}}));
  EXPECT_EQ(Tree(dir.path()), (Files{{"QSOMNG.dat", "new"}, {"QSOPCTFAT.dat", "index"}}));
#endif
}

TEST(FilesTest, ALeftoverTemporaryFileIsReplaced) {
  TempDir dir;
  WriteFile(TemporaryPathFor(dir / "a.dat"), "half a file from a crash");
  ReplaceFileWith(dir / "a.dat", "whole", "Datei %s kann nicht geschrieben werden");
  EXPECT_EQ(Tree(dir.path()), (Files{{"a.dat", "whole"}}));
}

TEST(FilesTest, WriteProtectedTargetsAreRefusedAndKeepTheirBytes) {
  TempDir dir;
  WriteFile(dir / "QSOMNG.dat", "protected");
  MakeWriteProtected(dir / "QSOMNG.dat");
  const std::string error = ErrorOf([&] {
    ReplaceFileWith(dir / "QSOMNG.dat", "new", "Datei %s kann nicht geschrieben werden");
  });
  EXPECT_EQ(
      error.rfind("Datei " + PathText(dir / "QSOMNG.dat") + " kann nicht geschrieben werden: ", 0),
      0u)
      << error;
  EXPECT_EQ(ReadFile(dir / "QSOMNG.dat"), "protected");
  EXPECT_FALSE(fs::exists(TemporaryPathFor(dir / "QSOMNG.dat")));
}

TEST(FilesTest, AReplacedFileKeepsItsPermissionBits) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows files have no permission bits";
#else
  TempDir dir;
  WriteFile(dir / "PICTRABilder.ini", "old");
  const fs::perms kept = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
  fs::permissions(dir / "PICTRABilder.ini", kept);
  ReplaceFileWith(dir / "PICTRABilder.ini", "new", "nach %s kann nicht geschrieben werden");
  EXPECT_EQ(fs::status(dir / "PICTRABilder.ini").permissions(), kept);
  EXPECT_EQ(ReadFile(dir / "PICTRABilder.ini"), "new");
#endif
}

TEST(FilesTest, LeftoverTemporariesAreRemovedAndNothingElse) {
  TempDir dir;
  WriteFile(dir / ".MT7HWQ000001.jpg.pictra-tmp", "incomplete copy");
  WriteFile(dir / ".QSOMNG.dat.pictra-tmp", "incomplete");
  WriteFile(dir / "a.jpg.pictra-tmp", "not ours: no leading dot");
  WriteFile(dir / ".pictra-tmp", "not ours: no name");
  WriteFile(dir / "a.jpg", "a picture");
  WriteFile(dir / ".a.jpg.PICTRA-TMP", "not ours: another spelling");
  fs::create_directory(dir / ".dir.pictra-tmp");
#ifndef _WIN32
  fs::create_symlink("a.jpg", dir / ".link.pictra-tmp");  // ours by name, but not a file
#endif
  WriteFile(dir / ".PICTRABilder.ini.pictra-tmp", "half a settings file");
  RemoveLeftoverTemporaryOf(dir / "PICTRABilder.ini");
  EXPECT_FALSE(fs::exists(dir / ".PICTRABilder.ini.pictra-tmp"));
  RemoveLeftoverTemporaries(dir.path());
  RemoveLeftoverTemporaries(dir / "missing");  // no error
#ifndef _WIN32
  RemoveLeftoverTemporaryOf(dir / "link");
  EXPECT_TRUE(fs::is_symlink(dir / ".link.pictra-tmp")) << "a link is never ours";
  fs::remove(dir / ".link.pictra-tmp");
#endif
  EXPECT_EQ(Tree(dir.path()), (Files{{".a.jpg.PICTRA-TMP", "not ours: another spelling"},
                                     {".dir.pictra-tmp/", ""},
                                     {".pictra-tmp", "not ours: no name"},
                                     {"a.jpg", "a picture"},
                                     {"a.jpg.pictra-tmp", "not ours: no leading dot"}}));
}

TEST(FilesTest, BackupDirectoriesAreNewAndDated) {
  TempDir dir;
  const std::tm time = testing::CalendarTime(2026, 12, 4, 9, 5, 7);
  EXPECT_EQ(CreateBackupDirectory(dir.path(), "PHOTO-Sicherung", time),
            dir / "PHOTO-Sicherung-20261204-090507");
  EXPECT_EQ(CreateBackupDirectory(dir.path(), "PHOTO-Sicherung", time),
            dir / "PHOTO-Sicherung-20261204-090507-2");
  WriteFile(dir / "Karte-Sicherung-20261204-090507", "a file in the way");
  EXPECT_EQ(CreateBackupDirectory(dir.path(), "Karte-Sicherung", time),
            dir / "Karte-Sicherung-20261204-090507-2");
}

TEST(FilesTest, MoveIntoKeepsNamesAndNeverReplaces) {
  TempDir dir;
  fs::create_directories(dir / "from" / "sub");
  fs::create_directory(dir / "to");
  WriteFile(dir / "from" / "MT7HWQ000001.jpg", "one");
  WriteFile(dir / "from" / "sub" / "x", "in a directory");
  WriteFile(dir / "from" / "taken", "new");
  WriteFile(dir / "to" / "taken", "old");
  MoveInto(dir / "from" / "MT7HWQ000001.jpg", dir / "to");
  MoveInto(dir / "from" / "sub", dir / "to");
  const std::string error = ErrorOf([&] { MoveInto(dir / "from" / "taken", dir / "to"); });
  EXPECT_EQ(error.rfind(
                "Datei " + PathText(dir / "from" / "taken") + " kann nicht verschoben werden: ", 0),
            0u)
      << error;
  EXPECT_EQ(Tree(dir.path()), (Files{{"from/", ""},
                                     {"from/taken", "new"},
                                     {"to/", ""},
                                     {"to/MT7HWQ000001.jpg", "one"},
                                     {"to/sub/", ""},
                                     {"to/sub/x", "in a directory"},
                                     {"to/taken", "old"}}));
}

// PHOTO on another file system than the start directory: a copy that reaches the disk, then the
// delete.
TEST(FilesTest, MoveIntoAcrossFileSystemsCopiesThenDeletes) {
#ifdef _WIN32
  GTEST_SKIP() << "no second file system to be had here";
#else
  const fs::path shm = "/dev/shm";
  TempDir dir;
  std::error_code error;
  if (!fs::is_directory(shm, error)) GTEST_SKIP() << "no /dev/shm";
  const fs::path from = shm / dir.path().filename();
  fs::create_directory(from);
  WriteFile(from / "MT7HWQ000001.jpg", "picture on another file system");
  struct stat a, b;
  ::stat(from.c_str(), &a);
  ::stat(dir.path().c_str(), &b);
  if (a.st_dev == b.st_dev) {
    fs::remove_all(from);
    GTEST_SKIP() << "/dev/shm and the temporary directory share a file system";
  }
  MoveInto(from / "MT7HWQ000001.jpg", dir.path());
  EXPECT_EQ(Tree(dir.path()), (Files{{"MT7HWQ000001.jpg", "picture on another file system"}}));
  EXPECT_TRUE(fs::is_empty(from));
  fs::remove_all(from);
#endif
}

TEST(FilesTest, SnapshotOfAFifoDoesNotHang) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows has no FIFOs in the file system";
#else
  TempDir dir;
  ASSERT_EQ(::mkfifo((dir / "a.jpg").c_str(), 0644), 0);
  platform::FileSnapshot snapshot;
  EXPECT_FALSE(platform::Snapshot(dir / "a.jpg", 40500, snapshot));
  EXPECT_FALSE(snapshot.regular);
  EXPECT_FALSE(snapshot.bytes);
#endif
}

// What reaches the error box: German always, never the standard library's English.
TEST(FilesTest, ErrorsAreShownInGerman) {
  const fs::path file = fs::path("dir") / "x.jpg";
  struct Case {
    std::function<void()> fail;
    std::string text;
  };
  for (const Case& c : std::vector<Case>{
           {[] { throw PictraError("Bild x.jpg zu groß"); }, "Bild x.jpg zu groß"},
           {[] { throw std::bad_alloc(); },
            "Nicht genug Arbeitsspeicher; der Lauf wurde abgebrochen."},
           {[] { throw std::invalid_argument("one mark per entry"); },
            "Interner Fehler; der Lauf wurde abgebrochen."},
           {[&] {
              throw fs::filesystem_error("status", file,
                                         std::make_error_code(std::errc::permission_denied));
            },
            "Zugriff auf " + PathText(file) + " fehlgeschlagen: " +
                platform::ErrorText(std::make_error_code(std::errc::permission_denied))},
       }) {
    try {
      c.fail();
      ADD_FAILURE() << "no error";
    } catch (const std::exception& error) {
      EXPECT_EQ(msg::TextForUser(error), c.text);
    }
  }
}

}  // namespace
}  // namespace pictra
