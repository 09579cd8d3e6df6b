// The file helpers: safe replacement, leftovers of a crash, moving files aside.

#include <gtest/gtest.h>

#include <ctime>
#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/PictraError.h"
#include "disk/DiskFiles.h"
#include "disk/EntryItself.h"
#include "platform/Platform.h"
#include "tests/Expect.h"
#include "tests/Faults.h"
#include "tests/TempDir.h"
#include "text/Messages.h"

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
using testing::SaysWhy;
using testing::StartsWith;
using testing::TempDir;
using testing::Tree;
using testing::WriteFile;

// Two links are planted. Writing through the first would overwrite victim.txt, and writing through
// the second would create absent.txt, so both ways of leaving the directory show up in the tree of
// outside.
TEST(FilesTest, ALinkPlantedAtTheTemporaryNameIsNeverFollowed) {
#ifdef _WIN32
  GTEST_SKIP() << "creating a symbolic link needs administrator rights on Windows";
#else
  TempDir dir, outside;
  WriteFile(outside / "victim.txt", "must stay");
  WriteFile(dir / "QSOMNG.dat", "old");
  fs::create_symlink(outside / "victim.txt", TemporaryPathFor(dir / "QSOMNG.dat"));
  // QSOPCTFAT.dat itself does not exist yet, so this half also covers a first write, with no old
  // file to replace.
  fs::create_symlink(outside / "absent.txt", TemporaryPathFor(dir / "QSOPCTFAT.dat"));

  ReplaceFileWith(dir / "QSOMNG.dat", "new", MessageId::kCannotWriteFile);
  ReplaceFileWith(dir / "QSOPCTFAT.dat", "index", MessageId::kCannotWriteFile);

  // Whole trees are compared, not single files: an additional file outside, or a temporary name
  // still standing in dir, fails the test as well.
  EXPECT_EQ(Tree(outside.path()), (Files{{"victim.txt", "must stay"}}));
  EXPECT_EQ(Tree(dir.path()), (Files{{"QSOMNG.dat", "new"}, {"QSOPCTFAT.dat", "index"}}));
#endif
}

// The leftover is longer than the new content, 24 bytes against 5. Writing over it without
// truncating would leave its tail behind "whole", and refusing an existing temporary would block
// each later write of a.dat after one crash.
TEST(FilesTest, ALeftoverTemporaryFileIsReplaced) {
  TempDir dir;
  WriteFile(TemporaryPathFor(dir / "a.dat"), "half a file from a crash");
  ReplaceFileWith(dir / "a.dat", "whole", MessageId::kCannotWriteFile);
  EXPECT_EQ(Tree(dir.path()), (Files{{"a.dat", "whole"}}));
}

// On POSIX systems a rename over a file asks for rights on the directory, not on the file, so a
// replacement by rename would succeed on a read-only target. The refusal therefore has to come
// from a look at the target itself.
TEST(FilesTest, WriteProtectedTargetsAreRefusedAndKeepTheirBytes) {
  TempDir dir;
  WriteFile(dir / "QSOMNG.dat", "protected");
  MakeWriteProtected(dir / "QSOMNG.dat");
  const std::string error =
      ErrorOf([&] { ReplaceFileWith(dir / "QSOMNG.dat", "new", MessageId::kCannotWriteFile); });
  // rfind with position 0 can match at the very start and nowhere else, so 0 means that the text
  // begins with this sentence. What follows the colon is the reason, which is left open here and
  // printed if the check fails.
  EXPECT_EQ(
      error.rfind("Datei " + PathText(dir / "QSOMNG.dat") + " kann nicht geschrieben werden: ", 0),
      0u)
      << error;
  EXPECT_EQ(ReadFile(dir / "QSOMNG.dat"), "protected");
  // A refusal must also leave no temporary file next to the target.
  EXPECT_FALSE(fs::exists(TemporaryPathFor(dir / "QSOMNG.dat")));
}

// The new content arrives in another file than the one whose bits were set, so the bits survive
// only if they are carried over to it.
TEST(FilesTest, AReplacedFileKeepsItsPermissionBits) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows files have no permission bits";
#else
  TempDir dir;
  WriteFile(dir / "PICTRABilder.ini", "old");
  // This is mode 0640. Under the common umask of 022 a newly created file gets 0644, so bits that
  // were merely left at their default would be noticed.
  const fs::perms kept = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
  fs::permissions(dir / "PICTRABilder.ini", kept);
  ReplaceFileWith(dir / "PICTRABilder.ini", "new", MessageId::kCannotWriteSettings);
  EXPECT_EQ(fs::status(dir / "PICTRABilder.ini").permissions(), kept);
  EXPECT_EQ(ReadFile(dir / "PICTRABilder.ini"), "new");
#endif
}

// The directory holds two real leftovers among near misses, each of which breaks one part of the
// naming rule or is no regular file. Only the two may go when the directory is swept.
TEST(FilesTest, LeftoverTemporariesAreRemovedAndNothingElse) {
  TempDir dir;
  WriteFile(dir / ".MT7HWQ000001.jpg.pictra-tmp", "incomplete copy");
  WriteFile(dir / ".QSOMNG.dat.pictra-tmp", "incomplete");
  WriteFile(dir / "a.jpg.pictra-tmp", "not ours: no leading dot");
  WriteFile(dir / ".pictra-tmp", "not ours: no name");
  WriteFile(dir / "a.jpg", "a picture");
  WriteFile(dir / ".a.jpg.PICTRA-TMP", "not ours: another spelling");
  // The name fits the rule, but the entry is a directory, and the sweep has to leave it standing.
  fs::create_directory(dir / ".dir.pictra-tmp");
#ifndef _WIN32
  fs::create_symlink("a.jpg", dir / ".link.pictra-tmp");  // ours by name, but not a file
#endif
  WriteFile(dir / ".PICTRABilder.ini.pictra-tmp", "half a settings file");
  // The argument is the final file's path, not the temporary's. This call has to come before the
  // sweep below, which would remove the same leftover and make the next check prove nothing.
  RemoveLeftoverTemporaryOf(dir / "PICTRABilder.ini");
  EXPECT_FALSE(fs::exists(dir / ".PICTRABilder.ini.pictra-tmp"));
  RemoveLeftoverTemporaries(dir.path());
  RemoveLeftoverTemporaries(dir / "missing");  // no error
#ifndef _WIN32
  // The temporary name belonging to "link" is ".link.pictra-tmp", where the symbolic link stands.
  // It has now met both the sweep and the removal by name. It is removed by hand afterwards so
  // that the expected tree is the same on every platform.
  RemoveLeftoverTemporaryOf(dir / "link");
  EXPECT_TRUE(fs::is_symlink(dir / ".link.pictra-tmp")) << "a link is never ours";
  fs::remove(dir / ".link.pictra-tmp");
#endif
  // Tree lists a directory with a slash after its name and with empty content.
  EXPECT_EQ(Tree(dir.path()), (Files{{".a.jpg.PICTRA-TMP", "not ours: another spelling"},
                                     {".dir.pictra-tmp/", ""},
                                     {".pictra-tmp", "not ours: no name"},
                                     {"a.jpg", "a picture"},
                                     {"a.jpg.pictra-tmp", "not ours: no leading dot"}}));
}

TEST(FilesTest, TemporaryNamesAreThoseOfStagedFileOnly) {
  // Only the last part of the path is changed: a dot goes before the name and the suffix after it,
  // so the temporary stands in the same directory as its target.
  EXPECT_EQ(PathText(TemporaryPathFor(fs::path("QSOLOG") / "QSOMNG.dat").filename()),
            ".QSOMNG.dat.pictra-tmp");
  // A name counts when at least one character stands between the leading dot and the suffix
  // ".pictra-tmp". In ".pictra-tmp" the single dot already belongs to the suffix, and in
  // "..pictra-tmp" nothing is left between the two dots.
  for (const auto& [name, temporary] : std::vector<std::pair<std::string, bool>>{
           {".QSOMNG.dat.pictra-tmp", true},
           {".x.pictra-tmp", true},
           {".pictra-tmp", false},        // no name
           {"..pictra-tmp", false},       // none either
           {"x.pictra-tmp", false},       // no leading dot
           {".x.PICTRA-TMP", false},      // another spelling
           {".x.pictra-tmp.jpg", false},  // not at the end
       }) {
    EXPECT_EQ(IsTemporaryName(name), temporary) << name;
  }
}

// A backup directory is new and dated, and says that it is unfinished until it is given its final
// name; a name is taken when either its final or its unfinished form stands.
TEST(FilesTest, BackupDirectoriesAreNewAndDated) {
  TempDir dir;
  // The same fixed time goes into each call, so the names collide on purpose. The one-digit month
  // day, hour, minute and second show that they are padded: 4 becomes 04, and 9:05:07 becomes
  // 090507.
  const std::tm time = testing::CalendarTime(2026, 12, 4, 9, 5, 7);
  const fs::path first = CreateBackupDirectory(dir.path(), "PHOTO-Sicherung", time);
  EXPECT_EQ(first, dir / "PHOTO-Sicherung-20261204-090507-unvollstaendig");
  // The first directory stands under its unfinished name only, yet its number is taken. The
  // counter goes before the unfinished suffix, so it is kept when the suffix is dropped.
  EXPECT_EQ(CreateBackupDirectory(dir.path(), "PHOTO-Sicherung", time),
            dir / "PHOTO-Sicherung-20261204-090507-2-unvollstaendig");
  // This file shows that finishing brings the content along under the final name.
  WriteFile(first / "a.jpg", "a");
  EXPECT_EQ(FinishBackupDirectory(first), dir / "PHOTO-Sicherung-20261204-090507");
  EXPECT_EQ(ReadFile(dir / "PHOTO-Sicherung-20261204-090507" / "a.jpg"), "a");
  EXPECT_FALSE(fs::exists(first));
  // The plain name is now taken by a finished backup and number 2 by an unfinished one, so the
  // next free number is 3.
  EXPECT_EQ(CreateBackupDirectory(dir.path(), "PHOTO-Sicherung", time),
            dir / "PHOTO-Sicherung-20261204-090507-3-unvollstaendig");
  // The entry in the way need not be a directory. Another prefix also counts for itself: numbering
  // starts again and reaches 2 because of this file alone.
  WriteFile(dir / "Karte-Sicherung-20261204-090507", "a file in the way");
  EXPECT_EQ(CreateBackupDirectory(dir.path(), "Karte-Sicherung", time),
            dir / "Karte-Sicherung-20261204-090507-2-unvollstaendig");
  // A final name taken since: the unfinished backup keeps its name.
  const fs::path unfinished = CreateBackupDirectory(dir.path(), "QSOLOG-Sicherung", time);
  // The final name was free when the unfinished directory was created, so the clash can first be
  // seen while finishing.
  fs::create_directory(dir / "QSOLOG-Sicherung-20261204-090507");
  // The message names the final directory, the one that could not be made, and not the unfinished
  // one.
  EXPECT_TRUE(SaysWhy(ErrorOf([&] { FinishBackupDirectory(unfinished); }),
                      "Verzeichnis " + PathText(dir / "QSOLOG-Sicherung-20261204-090507") +
                          " kann nicht erstellt werden",
                      std::errc::file_exists));
  // After the failure the backup is still there under the name that calls it unfinished, so
  // nothing copied into it is lost.
  EXPECT_TRUE(fs::is_directory(unfinished));
}

// PHOTO, QSOLOG, the backups and the settings file are used as the entries themselves: a link at
// such a name, to a directory, a file or nowhere, is told and refused, and EnsureDirectory never
// takes a linked directory for its own.
TEST(FilesTest, AnEntryReachedThroughALinkIsRefused) {
#ifdef _WIN32
  GTEST_SKIP() << "creating a symbolic link needs administrator rights on Windows";
#else
  TempDir dir;
  TempDir elsewhere;
  WriteFile(elsewhere / "file", "elsewhere");
  fs::create_directory(dir / "PHOTO");
  WriteFile(dir / "PICTRABilder.ini", "[Call]\r\n");
  fs::create_directory_symlink(elsewhere.path(), dir / "QSOLOG");
  fs::create_symlink(elsewhere / "file", dir / "linked.ini");
  fs::create_symlink(elsewhere / "missing", dir / "dangling");
  // A directory, a file and a name where nothing stands are all accepted. The absent one matters
  // because such a path is checked before the entry is created.
  for (const char* name : {"PHOTO", "PICTRABilder.ini", "absent"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(EntryItself(dir / name).IsLink());
    EXPECT_FALSE(EntryItself(dir / name).Refusal());
    // Checked hands the path back unchanged or throws the refusal, so it can be used in the middle
    // of an expression.
    EXPECT_EQ(EntryItself(dir / name).Checked(), dir / name);
  }
  // A link to a directory, one to a file and one to nothing get the same text, word for word,
  // whether it is asked for with Refusal or thrown by Checked.
  for (const char* name : {"QSOLOG", "linked.ini", "dangling"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(EntryItself(dir / name).IsLink());
    const std::string said =
        PathText(dir / name) +
        " ist ein Verweis auf einen anderen Ort (eine symbolische Verknüpfung oder ein "
        "Verbindungspunkt). PICTRA schreibt, löscht und verschiebt nichts durch einen Verweis und "
        "hat nichts verändert. Bitte den Verweis entfernen oder umbenennen (sein Ziel bleibt, wie "
        "es ist); dann legt PICTRA an seiner Stelle ein eigenes Verzeichnis an.";
    EXPECT_EQ(Render(*EntryItself(dir / name).Refusal()), said);
    EXPECT_EQ(ErrorOf([&] { EntryItself(dir / name).Checked(); }), said);
  }
  // QSOLOG leads to an existing directory, so a test that follows links would report that all is
  // well and later writes would land elsewhere.
  EXPECT_EQ(ErrorOf([&] { EnsureDirectory(dir / "QSOLOG"); }),
            Render(*EntryItself(dir / "QSOLOG").Refusal()));
  // A test that follows links would call this name free, although an entry stands there.
  EXPECT_EQ(ErrorOf([&] { EnsureDirectory(dir / "dangling"); }),
            Render(*EntryItself(dir / "dangling").Refusal()));
  // A link standing at a backup's name is passed over: the backup is a directory of its own.
  const std::tm time = testing::CalendarTime(2026, 12, 4, 9, 5, 7);
  // The two links take the plain name and number 2. The second leads nowhere, so an existence test
  // that follows links would miss it and hand out number 2 instead of 3.
  fs::create_directory_symlink(elsewhere.path(), dir / "PHOTO-Sicherung-20261204-090507");
  fs::create_symlink(elsewhere / "missing", dir / "PHOTO-Sicherung-20261204-090507-2");
  const fs::path backup = CreateBackupDirectory(dir.path(), "PHOTO-Sicherung", time);
  EXPECT_EQ(FinishedBackupPath(backup), dir / "PHOTO-Sicherung-20261204-090507-3");
  EXPECT_FALSE(EntryItself(backup).IsLink());
  // Nothing was added to the links' target by any of the calls above.
  EXPECT_EQ(Tree(elsewhere.path()), (Files{{"file", "elsewhere"}}));
#endif
}

// A directory that cannot be created: the text says why, in the operating system's words.
TEST(FilesTest, ADirectoryThatCannotBeCreatedSaysWhy) {
  TempDir dir;
  WriteFile(dir / "plain", "a file, no directory");
  const std::tm time = testing::CalendarTime(2026, 12, 4, 9, 5, 7);
  const std::string cannot = " kann nicht erstellt werden";
  // A file at the wanted name gives file_exists, while a file in the place of the parent, as in
  // the next two checks, gives not_a_directory. The reason has to tell these apart.
  EXPECT_TRUE(SaysWhy(ErrorOf([&] { EnsureDirectory(dir / "plain"); }),
                      "Verzeichnis " + PathText(dir / "plain") + cannot, std::errc::file_exists));
  EXPECT_TRUE(SaysWhy(ErrorOf([&] { EnsureDirectory(dir / "plain" / "PHOTO"); }),
                      "Verzeichnis " + PathText(dir / "plain" / "PHOTO") + cannot,
                      std::errc::not_a_directory));
  // The path in the text is the unfinished name, since that is the directory whose creation
  // failed.
  EXPECT_TRUE(SaysWhy(
      ErrorOf([&] { CreateBackupDirectory(dir / "plain", "PHOTO-Sicherung", time); }),
      "Verzeichnis " + PathText(dir / "plain" / "PHOTO-Sicherung-20261204-090507-unvollstaendig") +
          cannot,
      std::errc::not_a_directory));
#ifdef __linux__
  // A card that is read-only: no new entry in it.
  fs::create_directory(dir / "card");
  // A process running as root is not bound by permission bits, and the checks below would then
  // fail for no fault of the helpers. The hold lives to the end of the test, and checks that
  // failed before the skip still count as failures.
  testing::PermissionBitsHold hold;
  if (!hold.held()) GTEST_SKIP() << "permission bits cannot be made to hold here";
  // The directory can be listed and entered but takes no new entry. The bits need no resetting: it
  // stays empty, and removing an empty directory asks for write permission on its parent.
  fs::permissions(dir / "card", fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_TRUE(SaysWhy(ErrorOf([&] { EnsureDirectory(dir / "card" / "PHOTO"); }),
                      "Verzeichnis " + PathText(dir / "card" / "PHOTO") + cannot,
                      std::errc::permission_denied));
  EXPECT_TRUE(SaysWhy(
      ErrorOf([&] { CreateBackupDirectory(dir / "card", "Karte-Sicherung", time); }),
      "Verzeichnis " + PathText(dir / "card" / "Karte-Sicherung-20261204-090507-unvollstaendig") +
          cannot,
      std::errc::permission_denied));
#endif
}

// What cannot be read is said as such, never taken for a difference: two entries that cannot be
// read are no match either.
TEST(FilesTest, SameContentSaysWhatCannotBeRead) {
  TempDir dir;
  WriteFile(dir / "a", "same");
  WriteFile(dir / "b", "same");
  WriteFile(dir / "plain", "a file, no directory");
  EXPECT_TRUE(SameContent(dir / "a", dir / "b"));
  const std::string cannot = " kann nicht geöffnet werden";
  // The first file is readable and the second is not, so the error has to name the second.
  EXPECT_TRUE(SaysWhy(ErrorOf([&] { SameContent(dir / "a", dir / "plain" / "b"); }),
                      "Datei " + PathText(dir / "plain" / "b") + cannot,
                      std::errc::not_a_directory));
  // Both sides are the same missing path. Treating a failed read as empty content would call them
  // equal.
  EXPECT_TRUE(SaysWhy(ErrorOf([&] { SameContent(dir / "missing", dir / "missing"); }),
                      "Datei " + PathText(dir / "missing") + cannot,
                      std::errc::no_such_file_or_directory));
#ifndef _WIN32
  // Links that lead nowhere compare by where they point; they are not followed.
  fs::create_symlink("nowhere", dir / "x");
  fs::create_symlink("nowhere", dir / "y");
  fs::create_symlink("elsewhere", dir / "z");
  EXPECT_TRUE(SameContent(dir / "x", dir / "y"));
  EXPECT_FALSE(SameContent(dir / "x", dir / "z"));
#endif
#ifdef __linux__
  // Everything inside has to be created now, because the bits taken away further down would
  // prevent it.
  fs::create_directories(dir / "closed" / "inside");
  fs::create_symlink("nowhere", dir / "closed" / "x");
  fs::create_symlink("nowhere", dir / "closed" / "y");
  testing::PermissionBitsHold hold;
  if (!hold.held()) GTEST_SKIP() << "permission bits cannot be made to hold here";
  fs::permissions(dir / "a", fs::perms::none);
  // With read but without execute permission the names can be listed, but no entry can be looked
  // up by its path, so not even the target of a link inside can be read.
  fs::permissions(dir / "closed", fs::perms::owner_read);  // listed, not entered
  EXPECT_TRUE(SaysWhy(ErrorOf([&] { SameContent(dir / "a", dir / "b"); }),
                      "Datei " + PathText(dir / "a") + cannot, std::errc::permission_denied));
  EXPECT_TRUE(SaysWhy(ErrorOf([&] { SameContent(dir / "closed" / "x", dir / "closed" / "y"); }),
                      "Datei " + PathText(dir / "closed" / "x") + cannot,
                      std::errc::permission_denied));
  fs::permissions(dir / "closed", fs::perms::owner_exec);  // entered, not listed
  // The directory is compared with itself, so equal paths are no shortcut around reading it. The
  // text speaks of a directory here, not of a file.
  EXPECT_TRUE(SaysWhy(ErrorOf([&] { SameContent(dir / "closed", dir / "closed"); }),
                      "Verzeichnis " + PathText(dir / "closed") + " kann nicht gelesen werden",
                      std::errc::permission_denied));
  fs::permissions(dir / "closed", fs::perms::owner_all);  // for the removal of dir
#endif
}

TEST(FilesTest, CopyIntoKeepsNamesCopiesTreesAndNeverReplaces) {
  TempDir dir;
  fs::create_directories(dir / "from" / "sub" / "deeper");
  fs::create_directory(dir / "to");
  WriteFile(dir / "from" / "MT7HWQ000001.jpg", "one");
  WriteFile(dir / "from" / "sub" / "x", "in a directory");
  WriteFile(dir / "from" / "sub" / "deeper" / "y", "deeper");
  // "taken" stands on both sides with different content, so the copy must fail and the tree below
  // must still show "old".
  WriteFile(dir / "from" / "taken", "new");
  WriteFile(dir / "to" / "taken", "old");
  CopyInto(dir / "from" / "MT7HWQ000001.jpg", dir / "to");
  CopyInto(dir / "from" / "sub", dir / "to");
  EXPECT_TRUE(
      StartsWith(ErrorOf([&] { CopyInto(dir / "from" / "taken", dir / "to"); }),
                 "Datei " + PathText(dir / "to" / "taken") + " kann nicht erstellt werden: "));
  EXPECT_EQ(Tree(dir / "to"), (Files{{"MT7HWQ000001.jpg", "one"},
                                     {"sub/", ""},
                                     {"sub/deeper/", ""},
                                     {"sub/deeper/y", "deeper"},
                                     {"sub/x", "in a directory"},
                                     {"taken", "old"}}));
  EXPECT_TRUE(SameContent(dir / "from" / "sub", dir / "to" / "sub"));
  EXPECT_TRUE(SameContent(dir / "from" / "MT7HWQ000001.jpg", dir / "to" / "MT7HWQ000001.jpg"));
  EXPECT_FALSE(SameContent(dir / "from" / "taken", dir / "to" / "taken"));

  // Any difference below a directory is found.
  WriteFile(dir / "to" / "sub" / "deeper" / "y", "changed");
  EXPECT_FALSE(SameContent(dir / "from" / "sub", dir / "to" / "sub"));
  // The old content is put back so that the extra file is the one remaining difference.
  WriteFile(dir / "to" / "sub" / "deeper" / "y", "deeper");
  // The extra file is empty and stands on the second side only. Comparing just the entries of the
  // first side, or just the bytes, would miss it.
  WriteFile(dir / "to" / "sub" / "extra", "");
  EXPECT_FALSE(SameContent(dir / "from" / "sub", dir / "to" / "sub"));

  // RemoveEntry takes a whole directory tree as well as a single file.
  RemoveEntry(dir / "from" / "sub");
  RemoveEntry(dir / "from" / "MT7HWQ000001.jpg");
  EXPECT_EQ(Tree(dir / "from"), (Files{{"taken", "new"}}));
}

TEST(FilesTest, CopyIntoCopiesALinkAsALink) {
#ifdef _WIN32
  GTEST_SKIP() << "links need rights a Windows user rarely has";
#else
  TempDir dir;
  fs::create_directories(dir / "from");
  fs::create_directory(dir / "to");
  fs::create_directory(dir / "elsewhere");
  WriteFile(dir / "elsewhere" / "secret", "not to be copied");
  fs::create_directory_symlink(dir / "elsewhere", dir / "from" / "link");
  CopyInto(dir / "from" / "link", dir / "to");
  // A copy that followed the link would have made a real directory here, with the secret file
  // inside.
  EXPECT_TRUE(fs::is_symlink(dir / "to" / "link"));
  EXPECT_EQ(fs::read_symlink(dir / "to" / "link"), dir / "elsewhere");
  EXPECT_TRUE(SameContent(dir / "from" / "link", dir / "to" / "link"));
  // Only the link may go. A removal that went through it would delete the file at its target,
  // which the next line reads.
  RemoveEntry(dir / "from" / "link");
  EXPECT_EQ(ReadFile(dir / "elsewhere" / "secret"), "not to be copied");
#endif
}

// Opening a FIFO for reading normally waits until someone opens it for writing, which nobody does
// here. Going wrong would therefore show as a test that does not end rather than as a failed
// check.
TEST(FilesTest, SnapshotOfAFifoDoesNotHang) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows has no FIFOs in the file system";
#else
  TempDir dir;
  // This is an assertion because without the FIFO the snapshot would fail for another reason, a
  // missing file, and the test would seem to pass.
  ASSERT_EQ(::mkfifo((dir / "a.jpg").c_str(), 0644), 0);
  platform::FileSnapshot snapshot;
  EXPECT_FALSE(platform::Snapshot(dir / "a.jpg", 40500, snapshot));
  EXPECT_FALSE(snapshot.regular);
  EXPECT_FALSE(snapshot.bytes);
#endif
}

// What reaches the error box: German always, never the standard library's English. That English
// text goes to standard error, where it is not lost; a PictraError's text is the box's alone.
TEST(FilesTest, ErrorsAreShownInGerman) {
  const fs::path file = fs::path("dir") / "x.jpg";
  // The exception is built once, ahead of the table, because its English text depends on the
  // standard library: the expected trace is taken from what() of this same object.
  const fs::filesystem_error denied("status", file,
                                    std::make_error_code(std::errc::permission_denied));
  // fail throws the error, text is what the user has to see, and trace is the exact standard error
  // output, empty when nothing may be written there.
  struct Case {
    std::function<void()> fail;
    std::string text;
    std::string trace;  // on standard error
  };
  for (const Case& c : std::vector<Case>{
           {[] { throw PictraError(Say(MessageId::kPictureTooLarge, {"x.jpg"})); },
            "Bild x.jpg zu groß", ""},
           {[] { throw std::bad_alloc(); },
            "Nicht genug Arbeitsspeicher; der Lauf wurde abgebrochen.",
            "PICTRA: unerwarteter Fehler: " + std::string(std::bad_alloc().what()) + "\n"},
           {[] { throw std::invalid_argument("one mark per entry"); },
            "Interner Fehler; der Lauf wurde abgebrochen.",
            "PICTRA: unerwarteter Fehler: one mark per entry\n"},
           {[&] { throw denied; },
            "Zugriff auf " + PathText(file) + " fehlgeschlagen: " +
                platform::ErrorText(std::make_error_code(std::errc::permission_denied)),
            "PICTRA: unerwarteter Fehler: " + std::string(denied.what()) + "\n"},
       }) {
    try {
      c.fail();
      // ADD_FAILURE records the failure without throwing, so the catch block is not entered and
      // the loop goes on.
      ADD_FAILURE() << "no error";
    } catch (const std::exception& error) {
      ::testing::internal::CaptureStderr();
      // Capturing starts inside the catch block, so it holds just what TextForUser writes. The
      // next line ends the capture, which has to happen before the next case starts another one.
      EXPECT_EQ(TextForUser(error), c.text);
      EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.trace) << c.text;
    }
  }
}

}  // namespace
}  // namespace pictra
