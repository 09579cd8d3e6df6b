/*
 * Changes files in an order that leaves a complete old or new file in place, and turns failures
 * into PictraErrors. A StagedFile writes its temporary file beside the target, Commit() renames it
 * over the target, and FlushDirectoryOf then makes the new name durable. ReplaceFileWith runs
 * these steps for one file; MoveInto falls back on them when a rename can't cross devices.
 * TemporaryPathFor sets the naming rule by which the leftovers of an interrupted run are found
 * again.
 */
#include "DiskFiles.h"

#include <utility>

#include "Messages.h"
#include "PictraError.h"
#include "Platform.h"

namespace pictra {

namespace fs = std::filesystem;

namespace {

// Removes a temporary file of ours; never a directory or a link that happens to bear its name.
void RemoveIfRegularFile(const fs::path& path) {
  // If the status can't be read, the type is not regular either, so nothing is removed and no
  // error is raised.
  std::error_code ignored;
  if (fs::symlink_status(path, ignored).type() == fs::file_type::regular) fs::remove(path, ignored);
}

}  // namespace

std::string PathText(const fs::path& path) {
  std::u8string utf8 = path.u8string();
  return std::string(utf8.begin(), utf8.end());
}

std::string FileErrorText(std::string_view pattern, const fs::path& path,
                          const std::error_code& cause) {
  std::string text(pattern);
  auto at = text.find("%s");
  // Only the first "%s" is replaced; a pattern without one is kept as it is, and the path then
  // goes unmentioned.
  if (at != std::string::npos) text.replace(at, 2, PathText(path));
  return text + ": " + platform::ErrorText(cause);
}

fs::path PathFromUtf8(std::string_view name) {
  return fs::path(std::u8string(name.begin(), name.end()));
}

void EnsureDirectory(const fs::path& directory) {
  std::error_code ignored;
  if (fs::is_directory(directory, ignored)) return;
  // The result is ignored because the second is_directory check decides: a directory that another
  // process created in the meantime counts as success. A missing parent ends in the exception.
  fs::create_directory(directory, ignored);
  if (!fs::is_directory(directory, ignored)) {
    throw PictraError(msg::CannotCreateDirectory(directory));
  }
}

std::string ReadWholeFile(const fs::path& path) {
  std::string bytes;
  if (std::error_code cause = platform::ReadAll(path, bytes)) {
    throw PictraError(FileErrorText(msg::kCannotOpenFile, path, cause));
  }
  return bytes;
}

fs::path TemporaryPathFor(const fs::path& target) {
  fs::path temporaryName = ".";
  // += extends the same path component where / would start a new one: "a.jpg" becomes ".a.jpg"
  // plus kTemporarySuffix. Staying in the target's directory keeps the later rename within one
  // file system.
  temporaryName += target.filename();
  temporaryName += kTemporarySuffix;
  return target.parent_path() / temporaryName;
}

// The temporary name is built from the member target_, since the parameter has been moved from by
// then; this needs target_ declared before temporary_.
StagedFile::StagedFile(fs::path target, std::string_view bytes, std::string_view failureText)
    : target_(std::move(target)), temporary_(TemporaryPathFor(target_)), failureText_(failureText) {
  std::error_code ignored;
  const fs::file_status existing = fs::symlink_status(target_, ignored);
  if (fs::is_directory(existing)) Fail(std::make_error_code(std::errc::is_a_directory));
  if (platform::IsWriteProtected(target_)) {
    Fail(std::make_error_code(std::errc::permission_denied));
  }
  // Whatever stands at the temporary name is a leftover, or planted: a link there is removed,
  // never followed, and the new file is created exclusively.
  if (std::error_code cause = platform::RemoveFileOrLink(temporary_)) Fail(cause);
  // The status was read without following links, so a link at the target is not regular and passes
  // on no permissions.
  const fs::path* keepPermissionsOf = fs::is_regular_file(existing) ? &target_ : nullptr;
  if (std::error_code cause = platform::CreateAndFlush(temporary_, bytes, keepPermissionsOf)) {
    Fail(cause);
  }
}

StagedFile::~StagedFile() {
  if (pending_) RemoveIfRegularFile(temporary_);
}

void StagedFile::Commit() {
  if (std::error_code cause = platform::MoveOver(temporary_, target_)) Fail(cause);
  // Cleared only after the move succeeded; from then on the destructor has nothing to remove.
  pending_ = false;
}

void StagedFile::Fail(const std::error_code& cause) {
  // The constructor calls this too, and an exception there means the destructor never runs, so the
  // temporary file has to go here.
  RemoveIfRegularFile(temporary_);
  pending_ = false;
  throw PictraError(FileErrorText(failureText_, target_, cause));
}

fs::path CreateBackupDirectory(const fs::path& parent, std::string_view prefix,
                               const std::tm& time) {
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "-%Y%m%d-%H%M%S", &time);
  const std::string name = std::string(prefix) + stamp;
  for (int attempt = 1;; ++attempt) {
    const fs::path directory =
        parent / (attempt == 1 ? name : name + "-" + std::to_string(attempt));
    std::error_code error;
    // True only for a newly made directory, so an existing backup is never reused. If the name is
    // taken, "-2" is tried next, then "-3", up to "-100"; any other failure, such as a missing
    // parent, throws at once.
    if (fs::create_directory(directory, error)) return directory;
    std::error_code ignored;
    const bool taken = fs::exists(fs::symlink_status(directory, ignored));
    if (!taken || attempt == 100) {
      throw PictraError(msg::CannotCreateDirectory(directory));
    }
  }
}

void MoveInto(const fs::path& source, const fs::path& directory) {
  const fs::path target = directory / source.filename();
  const std::string_view failure = msg::kCannotMoveFile;
  std::error_code error;
  // MoveOver replaces an existing file, so a taken name is refused first; even a dangling link
  // counts as taken.
  if (fs::exists(fs::symlink_status(target, error))) {
    throw PictraError(FileErrorText(failure, source, std::make_error_code(std::errc::file_exists)));
  }
  error = platform::MoveOver(source, target);
  if (!error) return;
  std::error_code ignored;
  if (!platform::IsCrossDevice(error) ||
      !fs::is_regular_file(fs::symlink_status(source, ignored))) {
    throw PictraError(FileErrorText(failure, source, error));
  }
  // The order matters: the copy and its new name are flushed before the source is deleted, so an
  // interruption leaves at least one complete file. If the deletion fails, both remain.
  StagedFile copy(target, ReadWholeFile(source), msg::kCannotCreateFile);
  copy.Commit();
  FlushDirectoryOf(directory);
  fs::remove(source, error);
  if (error) throw PictraError(FileErrorText(msg::kCannotDeleteFile, source, error));
}

// A temporary file is renamed into place only once it is complete and on the disk, and what it
// replaces (or the source it was copied from) is deleted only after that rename. So a temporary
// file still standing is an incomplete copy whose original still stands: removing it loses
// nothing.
void RemoveLeftoverTemporaries(const fs::path& directory) {
  std::error_code error;
  for (fs::directory_iterator it(directory, error), end; !error && it != end; it.increment(error)) {
    const std::string name = PathText(it->path().filename());
    // At least one character must stand between the dot and the suffix. Testing the length first
    // also keeps the subtraction in compare from wrapping around on short names.
    const bool ours = name.size() > kTemporarySuffix.size() + 1 && name.front() == '.' &&
                      name.compare(name.size() - kTemporarySuffix.size(), kTemporarySuffix.size(),
                                   kTemporarySuffix) == 0;
    if (ours) RemoveIfRegularFile(it->path());
  }
}

void RemoveLeftoverTemporaryOf(const fs::path& target) {
  RemoveIfRegularFile(TemporaryPathFor(target));
}

void FlushDirectoryOf(const fs::path& directory) {
  if (std::error_code cause = platform::FlushDirectory(directory)) {
    throw PictraError(FileErrorText(msg::kCannotWriteDirectory, directory, cause));
  }
}

void ReplaceFileWith(const fs::path& target, std::string_view bytes, std::string_view failureText) {
  StagedFile file(target, bytes, failureText);
  file.Commit();
  // If this flush throws, the new content already stands at target; only its durability is
  // uncertain.
  FlushDirectoryOf(target.parent_path());
}

}  // namespace pictra
