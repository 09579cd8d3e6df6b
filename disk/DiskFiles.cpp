/*
 * Writes, copies, compares and removes files so that a target name holds either its old content or
 * the whole new one. StagedFile carries the writes: its constructor fills and flushes a temporary
 * file beside the target, Commit moves it into place, and FlushDirectoryOf then makes the new name
 * last. Backup directories follow the same pattern one level up: they are created under an
 * unfinished name, and FinishBackupDirectory renames them once they are filled. Entry types are
 * mostly read with symlink_status, so that a link counts as itself and not as what it points to.
 * After a stop, the leftover functions clear away temporary files that were never committed.
 */
#include "disk/DiskFiles.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "base/PictraError.h"
#include "disk/EntryItself.h"
#include "platform/Platform.h"
#include "text/Messages.h"

namespace pictra {

namespace fs = std::filesystem;

namespace {

// Removes a temporary file of ours; never a directory or a link that happens to bear its name.
void RemoveIfRegularFile(const fs::path& path) {
  // When the status cannot be read, its type is not regular, so nothing is removed.
  std::error_code ignored;
  if (fs::symlink_status(path, ignored).type() == fs::file_type::regular) fs::remove(path, ignored);
}

}  // namespace

void EnsureDirectory(const fs::path& directory) {
  EntryItself(directory).Checked();  // a link to a directory elsewhere is no directory of ours
  std::error_code error;
  if (fs::is_directory(directory, error)) return;
  // The outcome is judged by looking again, not by the return value: a directory that another
  // process created in the meantime is as good as ours.
  fs::create_directory(directory, error);
  // A separate variable for the second look keeps the cause of the failed creation for the
  // message.
  std::error_code ignored;
  if (!fs::is_directory(directory, ignored)) {
    // A name that is taken by no directory: creating it said nothing, but there is none.
    if (!error) error = std::make_error_code(std::errc::not_a_directory);
    throw PictraError(FileError(MessageId::kCannotCreateDirectory, directory, error));
  }
  // The new directory's entry in its parent reaches the disk before anything relies on it.
  FlushDirectoryOf(directory.parent_path());
}

std::string ReadWholeFile(const fs::path& path) {
  std::string bytes;
  if (std::error_code cause = platform::ReadAll(path, bytes)) {
    throw PictraError(FileError(MessageId::kCannotOpenFile, path, cause));
  }
  return bytes;
}

// For "a.jpg" this gives ".a.jpg.pictra-tmp". Staying in the target's directory keeps both names
// on one file system, where the move can be a plain rename.
fs::path TemporaryPathFor(const fs::path& target) {
  fs::path temporaryName = ".";
  temporaryName += target.filename();
  temporaryName += kTemporarySuffix;
  return target.parent_path() / temporaryName;
}

bool IsTemporaryName(std::string_view name) {
  // The suffix has 11 characters, so a name needs at least 13: ".a.pictra-tmp" passes,
  // "..pictra-tmp" with nothing between the dot and the suffix does not.
  return name.size() > kTemporarySuffix.size() + 1 && name.starts_with('.') &&
         name.ends_with(kTemporarySuffix);
}

// The destructor does not run when a constructor throws, so each refusal here goes through Fail,
// which removes the temporary file itself. temporary_ is computed from target_, not from the moved
// parameter, and so relies on target_ being declared before it.
StagedFile::StagedFile(fs::path target, std::string_view bytes, MessageId failureText)
    : target_(std::move(target)), temporary_(TemporaryPathFor(target_)), failureText_(failureText) {
  std::error_code ignored;
  const fs::file_status existing = fs::symlink_status(target_, ignored);
  // Both refusals come before the temporary file is created, so a target that cannot be replaced
  // costs no writing.
  if (fs::is_directory(existing)) Fail(std::make_error_code(std::errc::is_a_directory));
  if (platform::IsWriteProtected(target_)) {
    Fail(std::make_error_code(std::errc::permission_denied));
  }
  // Whatever stands at the temporary name is a leftover, or planted: a link there is removed,
  // never followed, and the new file is created exclusively.
  if (std::error_code cause = platform::RemoveFileOrLink(temporary_)) Fail(cause);
  // A new name or a link at the target passes null: there is no regular file whose permission bits
  // could be kept.
  const fs::path* keepPermissionsOf = fs::is_regular_file(existing) ? &target_ : nullptr;
  if (std::error_code cause = platform::CreateAndFlush(temporary_, bytes, keepPermissionsOf)) {
    Fail(cause);
  }
}

StagedFile::~StagedFile() {
  // After Commit or Fail the temporary name is no longer ours, and whatever stands there by then
  // is left alone.
  if (pending_) RemoveIfRegularFile(temporary_);
}

// To be called once: after a successful move there is no temporary file left to move. A failed
// move removes it, so a retry needs a new StagedFile.
void StagedFile::Commit() {
  if (std::error_code cause = platform::MoveOver(temporary_, target_)) Fail(cause);
  pending_ = false;
}

void StagedFile::Fail(const std::error_code& cause) {
  RemoveIfRegularFile(temporary_);
  // Fail can also be reached from Commit, where the destructor still runs afterwards; clearing the
  // flag keeps it from removing the name a second time.
  pending_ = false;
  throw PictraError(FileError(failureText_, target_, cause));
}

namespace {

// A new directory in parent: prefix + "-JJJJMMTT-hhmmss" (or with "-2", ...) + suffix, where that
// name without the suffix is not taken either.
fs::path CreateDated(const fs::path& parent, std::string_view prefix, const std::tm& time,
                     std::string_view suffix) {
  // The stamp takes 16 characters, such as "-20250314-091530", and its closing zero.
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "-%Y%m%d-%H%M%S", &time);
  const std::string name = std::string(prefix) + stamp;
  for (int attempt = 1;; ++attempt) {
    // The attempt number goes before the suffix, as in "Karte-20250314-091530-2-unvollstaendig",
    // so that cutting off the ending leaves the numbered final name.
    const fs::path final = parent / (attempt == 1 ? name : name + "-" + std::to_string(attempt));
    fs::path directory = final;
    directory += suffix;
    std::error_code error, ignored;
    // The final name is checked as well, since a finished backup of the same second would block
    // the rename later. Even a link that points nowhere counts as taken.
    const bool finalTaken = fs::exists(fs::symlink_status(final, ignored));
    // create_directory returns false without an error when the directory exists already, so a
    // directory is returned only if this call made it.
    if (!finalTaken && fs::create_directory(directory, error)) {
      FlushDirectoryOf(parent);
      return directory;
    }
    // Another number helps only against a taken name; a missing parent or a lack of rights would
    // fail each time and is reported at once. After the name ending in "-100" the search gives up.
    const bool taken = finalTaken || fs::exists(fs::symlink_status(directory, ignored));
    if (!taken || attempt == 100) {
      if (!error) error = std::make_error_code(std::errc::file_exists);
      throw PictraError(FileError(MessageId::kCannotCreateDirectory, directory, error));
    }
  }
}

}  // namespace

fs::path CreateBackupDirectory(const fs::path& parent, std::string_view prefix,
                               const std::tm& time) {
  return CreateDated(parent, prefix, time, kUnfinishedSuffix);
}

fs::path CreateDatedDirectory(const fs::path& parent, std::string_view prefix,
                              const std::tm& time) {
  // With an empty suffix, the directory created and the final name are the same, and no rename is
  // due.
  return CreateDated(parent, prefix, time, {});
}

fs::path FinishedBackupPath(const fs::path& unfinished) {
  const std::string name = PathText(unfinished.filename());
  // A name that consists of the ending alone is refused too, as nothing would be left for the
  // final name.
  if (name.size() <= kUnfinishedSuffix.size() || !name.ends_with(kUnfinishedSuffix)) return {};
  return unfinished.parent_path() /
         PathFromUtf8(name.substr(0, name.size() - kUnfinishedSuffix.size()));
}

namespace {

// What a directory holds, as names and sizes at every depth. Throws when it cannot be read: a
// listing that is not known never equals another.
std::vector<std::pair<std::string, std::uintmax_t>> ListingOf(const fs::path& directory) {
  std::vector<std::pair<std::string, std::uintmax_t>> listing;
  std::error_code error;
  for (fs::recursive_directory_iterator it(directory, error), end; !error && it != end;
       it.increment(error)) {
    std::error_code noSize;
    // Entries other than regular files are listed with size 0. The bytes are not read, so the
    // listing shows a lost name or a changed size, not changed content.
    const std::uintmax_t size = it->is_regular_file(noSize) ? it->file_size(noSize) : 0;
    if (noSize) {
      error = noSize;
      break;
    }
    // Relative paths make listings comparable across a rename: "PHOTO/a.jpg" reads the same under
    // the unfinished and the final name.
    listing.emplace_back(PathText(it->path().lexically_relative(directory)), size);
  }
  if (error) throw PictraError(FileError(MessageId::kCannotReadDirectory, directory, error));
  // Directory iteration has no fixed order, so without sorting two equal directories could compare
  // as different.
  std::sort(listing.begin(), listing.end());
  return listing;
}

}  // namespace

fs::path FinishBackupDirectory(const fs::path& unfinished) {
  const fs::path final = FinishedBackupPath(unfinished);
  std::error_code error;
  // A rename can silently replace an existing file or empty directory on some systems, so a taken
  // name is refused first.
  if (fs::exists(fs::symlink_status(final, error))) {
    throw PictraError(FileError(MessageId::kCannotCreateDirectory, final,
                                std::make_error_code(std::errc::file_exists)));
  }
  // Must be taken before the rename, as the old path is gone afterwards.
  const auto before = ListingOf(unfinished);
  fs::rename(unfinished, final, error);
  if (error) throw PictraError(FileError(MessageId::kCannotCreateDirectory, final, error));
  FlushDirectoryOf(final.parent_path());
  // A file system that renames a directory without what it holds (fusefat does) is caught here,
  // before anything relies on the backup.
  if (ListingOf(final) != before) {
    // The directory already bears its final name at this point and is not renamed back.
    throw PictraError(
        FileError(MessageId::kCopyDiffers, final, std::make_error_code(std::errc::io_error)));
  }
  return final;
}

// cluster must not be 0, since sizes are divided by it. Errors are not reported: what cannot be
// read adds nothing, so the result can be lower than the true size.
std::uintmax_t SizeOnDisk(const fs::path& path, std::uintmax_t cluster) {
  std::error_code error;
  const fs::file_status status = fs::symlink_status(path, error);
  if (fs::is_directory(status)) {
    std::uintmax_t size = cluster;
    for (fs::directory_iterator it(path, error), end; !error && it != end; it.increment(error)) {
      size += SizeOnDisk(it->path(), cluster);
    }
    return size;
  }
  if (!fs::is_regular_file(status)) return 0;
  const std::uintmax_t size = fs::file_size(path, error);
  // Rounds up to whole clusters: with clusters of 4096 bytes, 1 byte takes 4096, 4096 bytes take
  // 4096, 4097 take 8192, and an empty file takes none.
  return error ? 0 : (size + cluster - 1) / cluster * cluster;
}

void CheckRoomForBackup(const fs::path& startDirectory, std::uintmax_t needed) {
  std::error_code error;
  // available is what this process may use, which can be less than the free space where the system
  // holds back a reserve. A need of exactly that size passes.
  const std::uintmax_t available = fs::space(startDirectory, error).available;
  if (!error && needed > available) {
    throw PictraError(
        Say(MessageId::kNoRoomForBackup, {startDirectory, Grouped(needed), Grouped(available)}));
  }
}

// source must not end in a separator: its filename would then be empty and the target would be
// directory itself, which is refused as taken.
void CopyInto(const fs::path& source, const fs::path& directory) {
  CopyAs(source, directory / source.filename());
}

void CopyAs(const fs::path& source, const fs::path& target) {
  std::error_code error;
  // StagedFile would replace an existing file, and EnsureDirectory would accept an existing
  // directory and mix the contents, so a taken name is refused before either runs.
  if (fs::exists(fs::symlink_status(target, error))) {
    throw PictraError(FileError(MessageId::kCannotCreateFile, target,
                                std::make_error_code(std::errc::file_exists)));
  }
  const fs::file_status status = fs::symlink_status(source, error);
  if (error) throw PictraError(FileError(MessageId::kCannotOpenFile, source, error));
  if (fs::is_symlink(status)) {
    // A link is copied as a link, never followed out of the directory.
    const fs::path to = fs::read_symlink(source, error);
    if (!error) fs::create_symlink(to, target, error);
    if (error) throw PictraError(FileError(MessageId::kCannotCreateFile, target, error));
  } else if (fs::is_directory(status)) {
    EnsureDirectory(target);
    // The entries are gathered first, so that no directory stays open during the recursion and a
    // read error shows before the first entry is copied.
    std::vector<fs::path> entries;
    for (fs::directory_iterator it(source, error), end; !error && it != end; it.increment(error)) {
      entries.push_back(it->path());
    }
    if (error) throw PictraError(FileError(MessageId::kCannotReadDirectory, source, error));
    for (const fs::path& entry : entries) CopyInto(entry, target);
    // One flush covers the names of the entries copied above, as Commit does not flush the
    // directory.
    FlushDirectoryOf(target);
  } else if (fs::is_regular_file(status)) {
    // The whole file is held in memory; the string lives until the end of this statement, so the
    // view given to StagedFile stays valid.
    StagedFile(target, ReadWholeFile(source), MessageId::kCannotCreateFile).Commit();
  } else {
    throw PictraError(FileError(MessageId::kCannotCopyFile, source,
                                std::make_error_code(std::errc::operation_not_supported)));
  }
}

namespace {

fs::file_status StatusOf(const fs::path& path) {
  std::error_code error;
  const fs::file_status status = fs::symlink_status(path, error);
  if (error) throw PictraError(FileError(MessageId::kCannotOpenFile, path, error));
  return status;
}

fs::path LinkTarget(const fs::path& link) {
  std::error_code error;
  fs::path target = fs::read_symlink(link, error);
  if (error) throw PictraError(FileError(MessageId::kCannotOpenFile, link, error));
  return target;
}

std::vector<fs::path> NamesIn(const fs::path& directory) {
  std::vector<fs::path> names;
  std::error_code error;
  for (fs::directory_iterator it(directory, error), end; !error && it != end; it.increment(error)) {
    // Bare names, because the full paths in two compared directories always differ.
    names.push_back(it->path().filename());
  }
  if (error) throw PictraError(FileError(MessageId::kCannotReadDirectory, directory, error));
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

bool SameContent(const fs::path& a, const fs::path& b) {
  const fs::file_status first = StatusOf(a);
  const fs::file_status second = StatusOf(b);
  // Types come first: a link does not equal a regular file, even one with the bytes it points to.
  if (first.type() != second.type()) return false;
  if (fs::is_symlink(first)) return LinkTarget(a) == LinkTarget(b);
  if (fs::is_regular_file(first)) return ReadWholeFile(a) == ReadWholeFile(b);
  // Special files such as devices or pipes have no content to compare here and count as different.
  if (!fs::is_directory(first)) return false;
  const std::vector<fs::path> names = NamesIn(a);
  // Once the sorted names agree, each name in a is also in b, so the recursion below does not meet
  // an entry that one side lacks. It stops at the first difference.
  if (names != NamesIn(b)) return false;
  return std::all_of(names.begin(), names.end(),
                     [&](const fs::path& name) { return SameContent(a / name, b / name); });
}

// A path that does not exist counts as removed. When a directory fails partway, what was deleted
// before stays deleted.
void RemoveEntry(const fs::path& path) {
  std::error_code error;
  fs::remove_all(path, error);
  if (error) throw PictraError(FileError(MessageId::kCannotDeleteFile, path, error));
}

fs::path FinalPathOf(const fs::path& temporary) {
  const std::string name = PathText(temporary.filename());
  if (!IsTemporaryName(name)) return {};
  // Undoes TemporaryPathFor: ".a.jpg.pictra-tmp" has 17 characters, and 17 - 1 - 11 leaves the 5
  // of "a.jpg".
  return temporary.parent_path() /
         PathFromUtf8(name.substr(1, name.size() - 1 - kTemporarySuffix.size()));
}

bool LeftoverEqualsFinal(const fs::path& temporary) {
  const fs::path final = FinalPathOf(temporary);
  std::error_code error;
  if (final.empty() || fs::symlink_status(final, error).type() != fs::file_type::regular ||
      fs::symlink_status(temporary, error).type() != fs::file_type::regular) {
    return false;
  }
  // Comparing sizes first spares reading two files that cannot be equal.
  const std::uintmax_t size = fs::file_size(temporary, error);
  if (error || fs::file_size(final, error) != size || error) return false;
  std::string leftover, kept;
  // One byte more than the size is asked for, so that a file that has grown since then fails the
  // length check.
  return !platform::ReadStart(temporary, size + 1, leftover) &&
         !platform::ReadStart(final, size + 1, kept) && leftover.size() == size && leftover == kept;
}

// A temporary file is renamed into place only once it is complete and on the disk, and what it
// replaces (or the source it was copied from) is deleted only after that rename. So a temporary
// file still standing is an incomplete copy whose original still stands: removing it loses
// nothing, unless it shares the clusters of the file it became (LeftoverEqualsFinal).
std::vector<fs::path> RemoveLeftoverTemporaries(const fs::path& directory) {
  std::vector<fs::path> kept;
  std::error_code error;
  for (fs::directory_iterator it(directory, error), end; !error && it != end; it.increment(error)) {
    if (!IsTemporaryName(PathText(it->path().filename()))) continue;
    if (LeftoverEqualsFinal(it->path())) {
      kept.push_back(it->path());
    } else {
      RemoveIfRegularFile(it->path());
    }
  }
  // Sorted, so that the result does not depend on the order of the directory.
  std::sort(kept.begin(), kept.end());
  return kept;
}

// An empty result means that no leftover was kept: there was none, or its removal was attempted.
std::optional<fs::path> RemoveLeftoverTemporaryOf(const fs::path& target) {
  const fs::path temporary = TemporaryPathFor(target);
  if (LeftoverEqualsFinal(temporary)) return temporary;
  RemoveIfRegularFile(temporary);
  return std::nullopt;
}

void FlushDirectoryOf(const fs::path& directory) {
  if (std::error_code cause = platform::FlushDirectory(directory)) {
    throw PictraError(FileError(MessageId::kCannotWriteDirectory, directory, cause));
  }
}

void ReplaceFileWith(const fs::path& target, std::string_view bytes, MessageId failureText) {
  StagedFile file(target, bytes, failureText);
  file.Commit();
  // When this flush throws, the target already holds the new content; the failure concerns whether
  // the new name has reached the disk.
  FlushDirectoryOf(target.parent_path());
}

}  // namespace pictra
