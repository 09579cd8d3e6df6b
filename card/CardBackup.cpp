/*
 * Copies the entries of a card's set into a new directory, flushes it, and reads every copy back
 * against the card before the directory gets its final name. A finished name therefore stands for
 * a compared backup. When anything throws on the way, the directory is removed and the exception
 * goes on to the caller. With a reporter, both passes show progress and can be stopped before each
 * entry.
 */
#include "card/CardBackup.h"

#include <string_view>

#include "base/PictraError.h"
#include "disk/DiskFiles.h"
#include "logset/SetNames.h"
#include "text/Messages.h"

namespace pictra {

namespace fs = std::filesystem;

namespace {

// The bytes of a file to copy; a directory or anything else counts none.
std::uint64_t BytesOf(const fs::path& path) {
  std::error_code error;
  const std::uintmax_t size = fs::is_regular_file(fs::symlink_status(path, error))
                                  ? fs::file_size(path, error)
                                  : 0;
  return error ? 0 : size;
}

}  // namespace

fs::path BackUpCardEntries(const fs::path& startDirectory, const std::vector<SetEntry>& entries,
                           const std::tm& now, std::string_view table, Reporter* reporter,
                           Work work) {
  // Filled only with a reporter, one size for each entry at the same index; without one it stays
  // empty and must not be indexed.
  std::vector<std::uint64_t> sizes;
  std::uint64_t totalBytes = 0;
  if (reporter) {
    for (const SetEntry& entry : entries) totalBytes += sizes.emplace_back(BytesOf(entry.path));
  }
  // Outside the try block: if creating the directory fails, there is nothing to remove.
  const fs::path backup = CreateBackupDirectory(startDirectory, kCardBackupPrefix, now);
  try {
    std::uint64_t bytes = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
      if (reporter) {
        StopPoint(*reporter, work);
        // Reports what is done before this entry: with sizes 100 and 50 it shows 0, then 100 of
        // 150.
        reporter->ReportProgress({work, i, entries.size(), bytes, totalBytes, true});
        bytes += sizes[i];
      }
      const SetEntry& entry = entries[i];
      const fs::path target = backup / PathFromUtf8(entry.inSet);
      EnsureDirectory(target.parent_path());
      CopyAs(entry.path, target);
    }
    if (!table.empty()) {
      StagedFile(backup / kPictureTableFile, table, MessageId::kCannotCreateFile).Commit();
    }
    for (std::string_view directory : {kPictureDirectory, kLogDirectory}) {
      std::error_code missing;
      // A set without entries in one of these directories never creates it, so it is skipped.
      if (fs::is_directory(backup / directory, missing)) FlushDirectoryOf(backup / directory);
    }
    FlushDirectoryOf(backup);
    // The comparison counts through the same total again, from zero.
    bytes = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
      if (reporter) {
        StopPoint(*reporter, work);
        reporter->ReportProgress(
            {Work::kComparingBackup, i, entries.size(), bytes, totalBytes, true});
        bytes += sizes[i];
      }
      const SetEntry& entry = entries[i];
      const fs::path copy = backup / PathFromUtf8(entry.inSet);
      if (!SameContent(entry.path, copy)) {
        throw PictraError(FileError(MessageId::kBackupDiffersFromCard, copy,
                                    std::make_error_code(std::errc::io_error)));
      }
    }
    // A stop asked while the last file was compared still comes before anything is replaced.
    if (reporter) StopPoint(*reporter, work);
    return FinishBackupDirectory(backup);
  } catch (const WorkStopped&) {
    // The stop points all come before the rename, so the unfinished name is the one to remove. The
    // stop is passed on as it is, not turned into an error.
    std::error_code ignored;
    fs::remove_all(backup, ignored);
    throw;
  } catch (const std::exception& error) {
    std::error_code ignored;
    // Under its final name when the rename was made and what it holds differs since.
    const bool renamed = !fs::exists(fs::symlink_status(backup, ignored));
    // The removal's own error is ignored so that the caller gets the reason the backup failed.
    fs::remove_all(renamed ? FinishedBackupPath(backup) : backup, ignored);
    throw AsPictraError(error).Add(Say(MessageId::kIncompleteBackupRemoved));
  }
}

}  // namespace pictra
