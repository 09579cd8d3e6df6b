#include "transfer/EarlierSet.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/PictraError.h"
#include "disk/DiskFiles.h"
#include "logset/LogLayouts.h"
#include "logset/PictureName.h"
#include "logset/SetNames.h"
#include "platform/Platform.h"
#include "text/Messages.h"
#include "transfer/TransferPictures.h"

namespace pictra {

namespace fs = std::filesystem;

namespace {

// The entries of PHOTO; none when it is missing.
std::vector<fs::path> EntriesOf(const fs::path& pictureDirectory) {
  std::vector<fs::path> entries;
  std::error_code error;
  if (!fs::is_directory(pictureDirectory, error)) return entries;
  for (fs::directory_iterator it(pictureDirectory, error), end; !error && it != end;
       it.increment(error)) {
    entries.push_back(it->path());
  }
  if (error) {
    throw PictraError(FileErrorText(msg::kCannotReadDirectory, pictureDirectory, error));
  }
  return entries;
}

std::uintmax_t SizeOf(const fs::path& file) {
  std::error_code error;
  const std::uintmax_t size = fs::file_size(file, error);
  return error ? static_cast<std::uintmax_t>(-1) : size;
}

// Whether QSOLOG holds a log set for exactly count pictures.
bool LogSetFor(const fs::path& logDirectory, int count) {
  std::string management;
  if (platform::ReadAll(logDirectory / kManagementFile, management)) return false;
  const auto n = static_cast<std::uintmax_t>(count);
  return management == ManagementRecord(count) &&
         SizeOf(logDirectory / kPictureIndexFile) == 4 * n &&
         SizeOf(logDirectory / kPictureLogFile) == kPictureLogRecordSize * n;
}

// Copies entries into backup, flushes it, and compares each of entries and alsoCompared with its
// copy there. Throws PictraError.
void CopyAndCompare(const std::vector<fs::path>& entries, const fs::path& backup,
                    const std::vector<fs::path>& alsoCompared = {}) {
  for (const fs::path& entry : entries) CopyInto(entry, backup);
  FlushDirectoryOf(backup);
  for (const std::vector<fs::path>* list : {&entries, &alsoCompared}) {
    for (const fs::path& entry : *list) {
      const fs::path copy = backup / entry.filename();
      if (!SameContent(entry, copy)) {
        throw PictraError(
            FileErrorText(msg::kCopyDiffers, copy, std::make_error_code(std::errc::io_error)));
      }
    }
  }
}

// Removes entries, each verified in its backup, from directory, and flushes it.
void RemoveBackedUp(const std::vector<fs::path>& entries, const fs::path& directory) {
  for (const fs::path& entry : entries) RemoveEntry(entry);
  FlushDirectoryOf(directory);
}

// The prefix of the backup directory's name when path is an unfinished backup of the start
// directory (a directory, no link); empty otherwise.
std::string_view BackupPrefixOf(const fs::path& path) {
  const std::string name = PathText(path.filename());
  std::error_code error;
  if (!name.ends_with(kUnfinishedSuffix) ||
      fs::symlink_status(path, error).type() != fs::file_type::directory) {
    return {};
  }
  for (std::string_view prefix : kBackupPrefixes) {
    if (name.starts_with(prefix) && name.size() > prefix.size() + kUnfinishedSuffix.size() &&
        name[prefix.size()] == '-') {
      return prefix;
    }
  }
  return {};
}

}  // namespace

int NumberedPicturesIn(const fs::path& startDirectory) {
  const std::vector<fs::path> entries = EntriesOf(startDirectory / kPictureDirectory);
  const int count = static_cast<int>(entries.size());
  if (count == 0 || count > kMaxPictures) return 0;
  for (int n = 1; n <= count; ++n) {
    const fs::path picture = startDirectory / kPictureDirectory / PictureName(n);
    std::error_code error;
    if (!fs::is_regular_file(fs::symlink_status(picture, error))) return 0;
  }
  return count;
}

int UnfinishedSetIn(const fs::path& startDirectory) {
  const int count = NumberedPicturesIn(startDirectory);
  if (count == 0) return 0;
  return LogSetFor(startDirectory / kLogDirectory, count) ? 0 : count;
}

SetAside SetAsideEarlierSet(const fs::path& startDirectory, const std::tm& now) {
  const fs::path pictureDirectory = startDirectory / kPictureDirectory;
  std::error_code error;
  if (!fs::is_directory(pictureDirectory, error)) return {};
  RefusePictureDirectoryLeadingBack(pictureDirectory, startDirectory);
  // A set-aside that failed part-way in this process, or was cut off, is finished first: what it
  // left in PHOTO belongs to its backup, not to a new one.
  SetAside setAside;
  const BackupsLeft pending = FinishUnfinishedBackups(startDirectory);
  for (const BackupLeft& left : pending.left) {
    if (left.holdsPhoto) throw PictraError(msg::BackupLeftUnfinished(left.directory, left.cause));
  }
  setAside.completed = pending.completed;
  const std::vector<fs::path> earlier = EntriesOf(pictureDirectory);
  if (earlier.empty()) return setAside;

  // The log files that described the earlier set: the next log set replaces them.
  std::vector<fs::path> logFiles;
  for (std::string_view name : kLogFiles) {
    const fs::path file = startDirectory / kLogDirectory / name;
    if (fs::exists(fs::symlink_status(file, error))) logFiles.push_back(file);
  }

  // Both backups are written under their unfinished names. QSOLOG's gets its final name once it
  // is verified; PHOTO's only once PHOTO is empty, so that a cut during the removal leaves a name
  // that tells the next start to finish it (FinishUnfinishedBackups).
  fs::path photoBackup = CreateBackupDirectory(startDirectory, kPhotoBackupPrefix, now);
  fs::path logBackup;
  try {
    if (!logFiles.empty()) logBackup = CreateBackupDirectory(startDirectory, kLogBackupPrefix, now);
    CopyAndCompare(earlier, photoBackup);
    if (!logFiles.empty()) {
      CopyAndCompare(logFiles, logBackup);
      logBackup = FinishBackupDirectory(logBackup);
    }
  } catch (const PictraError&) {
    // Only what this step made; PHOTO and QSOLOG are untouched.
    std::error_code ignored;
    fs::remove_all(photoBackup, ignored);
    if (!logBackup.empty()) fs::remove_all(logBackup, ignored);
    throw;
  }
  setAside.logDirectory = logBackup;
  setAside.logFiles = static_cast<int>(logFiles.size());
  setAside.files = static_cast<int>(earlier.size());
  RemoveBackedUp(earlier, pictureDirectory);
  setAside.directory = FinishBackupDirectory(photoBackup);
  return setAside;
}

BackupsLeft FinishUnfinishedBackups(const fs::path& startDirectory) {
  BackupsLeft found;
  std::vector<fs::path> unfinished;
  std::error_code error;
  for (fs::directory_iterator it(startDirectory, error), end; !error && it != end;
       it.increment(error)) {
    if (!BackupPrefixOf(it->path()).empty()) unfinished.push_back(it->path());
  }
  // QSOLOG's first, as a set-aside finishes it before it empties PHOTO.
  std::sort(unfinished.begin(), unfinished.end(), [](const fs::path& a, const fs::path& b) {
    const bool aLog = BackupPrefixOf(a) == kLogBackupPrefix;
    const bool bLog = BackupPrefixOf(b) == kLogBackupPrefix;
    return aLog != bLog ? aLog : a < b;
  });
  for (const fs::path& backup : unfinished) {
    const std::string_view prefix = BackupPrefixOf(backup);
    std::error_code ignored;
    if (fs::exists(fs::symlink_status(FinishedBackupPath(backup), ignored))) {
      // Its final name stands already, maybe on the same clusters (a rename cut on FAT): both
      // stay as they are.
      found.left.push_back(
          {backup, msg::BackupBesideItsFinalName(FinishedBackupPath(backup)), false});
      continue;
    }
    if (prefix == kCardBackupPrefix) {
      found.left.push_back({backup, msg::CardBackupUnfinished(), false});
      continue;
    }
    try {
      const bool photo = prefix == kPhotoBackupPrefix;
      const fs::path source = startDirectory / (photo ? kPictureDirectory : kLogDirectory);
      if (fs::symlink_status(source, ignored).type() != fs::file_type::directory) {
        throw PictraError(msg::BackupSourceGone(source));
      }
      std::vector<fs::path> entries;
      if (photo) {
        entries = EntriesOf(source);
      } else {
        for (std::string_view name : kLogFiles) {
          if (fs::exists(fs::symlink_status(source / name, ignored))) entries.push_back(source / name);
        }
        if (entries.empty()) throw PictraError(msg::BackupSourceGone(source));
      }
      RemoveLeftoverTemporaries(backup);
      for (const fs::path& entry : entries) {
        const fs::path copy = backup / entry.filename();
        if (!fs::exists(fs::symlink_status(copy, ignored))) continue;
        bool same = false;
        try {
          same = SameContent(entry, copy);
        } catch (const PictraError&) {
          // A copy that cannot be read is made again.
        }
        if (!same) RemoveEntry(copy);
      }
      std::vector<fs::path> missing;
      for (const fs::path& entry : entries) {
        if (!fs::exists(fs::symlink_status(backup / entry.filename(), ignored))) {
          missing.push_back(entry);
        }
      }
      CopyAndCompare(missing, backup);
      CopyAndCompare({}, backup, entries);
      if (photo) RemoveBackedUp(entries, source);
      found.completed.push_back(FinishBackupDirectory(backup));
    } catch (const PictraError& failure) {
      found.left.push_back({backup, failure.what(), prefix == kPhotoBackupPrefix});
    }
  }
  return found;
}

}  // namespace pictra
