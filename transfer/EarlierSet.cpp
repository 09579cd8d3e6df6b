#include "transfer/EarlierSet.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/PictraError.h"
#include "disk/DiskFiles.h"
#include "disk/EntryItself.h"
#include "logset/LogLayouts.h"
#include "logset/PictureName.h"
#include "logset/SetNames.h"
#include "platform/Platform.h"
#include "text/Messages.h"
#include "transfer/TransferPictures.h"

namespace pictra {

namespace fs = std::filesystem;

namespace {

// The entries of PHOTO or QSOLOG; none when it is missing or no directory.
std::vector<fs::path> EntriesOf(const fs::path& directory) {
  std::vector<fs::path> entries;
  std::error_code error;
  if (!fs::is_directory(directory, error)) return entries;
  for (fs::directory_iterator it(directory, error), end; !error && it != end; it.increment(error)) {
    entries.push_back(it->path());
  }
  if (error) throw PictraError(FileError(MessageId::kCannotReadDirectory, directory, error));
  return entries;
}

// A failed query gives the largest value, which matches no expected size, so a missing log file
// counts as a mismatch.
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
  // The management file must match in content, the other two in size: for 3 pictures the index
  // must hold 12 bytes.
  return management == ManagementRecord(count) &&
         SizeOf(logDirectory / kPictureIndexFile) == 4 * n &&
         SizeOf(logDirectory / kPictureLogFile) == kPictureLogRecordSize * n;
}

// The bytes of a file to copy; a directory or anything else counts none.
std::uint64_t BytesOf(const fs::path& path) {
  std::error_code error;
  const std::uintmax_t size =
      fs::is_regular_file(fs::symlink_status(path, error)) ? fs::file_size(path, error) : 0;
  return error ? 0 : size;
}

// How far a set-aside's copies have come, told to its reporter; each copy a safe point.
class SetAsideProgress {
 public:
  SetAsideProgress(Reporter* reporter, std::uint64_t files, std::uint64_t bytes)
      : reporter_(reporter), files_(files), bytes_(bytes) {}
  // Before entry is copied: throws WorkStopped when the user asked to stop.
  void Before(const fs::path& entry) {
    if (!reporter_) return;
    StopPoint(*reporter_, Work::kSettingAsideEarlierSet);
    reporter_->ReportProgress({Work::kSettingAsideEarlierSet, done_, files_, bytesDone_, bytes_});
    ++done_;
    bytesDone_ += BytesOf(entry);
  }
  void End() {
    if (reporter_ && files_ > 0) {
      reporter_->ReportProgress({Work::kSettingAsideEarlierSet, files_, files_, bytes_, bytes_});
    }
  }

 private:
  Reporter* reporter_;
  std::uint64_t files_;
  std::uint64_t bytes_;
  std::uint64_t done_ = 0;
  std::uint64_t bytesDone_ = 0;
};

// Copies entries into backup, flushes it, and compares each of entries and alsoCompared with its
// copy there. Throws PictraError, or WorkStopped from progress before a copy.
void CopyAndCompare(const std::vector<fs::path>& entries, const fs::path& backup,
                    const std::vector<fs::path>& alsoCompared = {},
                    SetAsideProgress* progress = nullptr) {
  for (const fs::path& entry : entries) {
    if (progress) progress->Before(entry);
    CopyInto(entry, backup);
  }
  FlushDirectoryOf(backup);
  for (const std::vector<fs::path>* list : {&entries, &alsoCompared}) {
    for (const fs::path& entry : *list) {
      const fs::path copy = backup / entry.filename();
      if (!SameContent(entry, copy)) {
        throw PictraError(
            FileError(MessageId::kCopyDiffers, copy, std::make_error_code(std::errc::io_error)));
      }
    }
  }
}

// Removes entries, each verified in its backup, from directory, and flushes it.
void RemoveBackedUp(const std::vector<fs::path>& entries, const fs::path& directory) {
  for (const fs::path& entry : entries) RemoveEntry(entry);
  FlushDirectoryOf(directory);
}

constexpr std::string_view kSetAsideFirstLine = "PICTRA-Leerung 1";

// Notes, before PHOTO's backup gets its final name, that PHOTO is emptied into finalBackup.
void MarkRemoval(const fs::path& startDirectory, const fs::path& finalBackup) {
  ReplaceFileWith(startDirectory / kSetAsideFile,
                  std::string(kSetAsideFirstLine) + "\n" + PathText(finalBackup.filename()) + "\n",
                  MessageId::kCannotCreateFile);
}

// The backup that a removal noted and not ended empties PHOTO into; nullopt when none is noted.
std::optional<fs::path> MarkedRemoval(const fs::path& startDirectory) {
  std::string text;
  if (platform::ReadStart(startDirectory / kSetAsideFile, 4096, text)) return std::nullopt;
  const std::string first = std::string(kSetAsideFirstLine) + "\n";
  if (!text.starts_with(first) || !text.ends_with('\n')) return std::nullopt;
  const std::string name = text.substr(first.size(), text.size() - first.size() - 1);
  // A backup of the start directory, nothing that leads elsewhere.
  if (!name.starts_with(std::string(kPhotoBackupPrefix) + "-") ||
      name.find_first_of(std::string("/\\\n\0", 4)) != std::string::npos ||
      name.find("..") != std::string::npos) {
    return std::nullopt;
  }
  return startDirectory / PathFromUtf8(name);
}

void Unmark(const fs::path& startDirectory) {
  std::error_code error;
  const bool removed = fs::remove(startDirectory / kSetAsideFile, error);
  // A note that stayed would end a removal again at a later start, in a PHOTO that holds a new
  // set by then: it may not outlive its set-aside.
  if (error) {
    throw PictraError(FileError(MessageId::kCannotDeleteFile, startDirectory / kSetAsideFile,
                                error));
  }
  if (removed) {
    try {
      FlushDirectoryOf(startDirectory);
    } catch (const PictraError&) {
      // A note that stays ends nothing more at the next start: PHOTO holds nothing of its backup.
    }
  }
}

// Ends the removal into the final backup: each entry of PHOTO whose copy there is the same goes.
void EndRemoval(const fs::path& startDirectory, const fs::path& finalBackup) {
  const fs::path pictureDirectory = startDirectory / kPictureDirectory;
  std::vector<fs::path> backedUp;
  for (const fs::path& entry : EntriesOf(pictureDirectory)) {
    std::error_code missing;
    if (!fs::exists(fs::symlink_status(finalBackup / entry.filename(), missing))) continue;
    try {
      if (SameContent(entry, finalBackup / entry.filename())) backedUp.push_back(entry);
    } catch (const PictraError&) {
      // What cannot be compared stays.
    }
  }
  RemoveBackedUp(backedUp, pictureDirectory);
  Unmark(startDirectory);
}

// Appended to the name of an unfinished backup that cannot be completed, its source holding
// something else now: still unfinished by its name, and never completed from that.
constexpr std::string_view kAbandonedSuffix = "-verwaist";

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
  // With as many entries as names, finding every name leaves no place for a foreign entry.
  // Pictures 1, 2 and 4 give count 3, and the missing third name gives 0.
  for (int n = 1; n <= count; ++n) {
    const fs::path picture = startDirectory / kPictureDirectory / PictureName(n);
    std::error_code error;
    // symlink_status does not follow links, so a link to a picture is not taken for one.
    if (!fs::is_regular_file(fs::symlink_status(picture, error))) return 0;
  }
  return count;
}

int UnfinishedSetIn(const fs::path& startDirectory) {
  const int count = NumberedPicturesIn(startDirectory);
  if (count == 0) return 0;
  return LogSetFor(startDirectory / kLogDirectory, count) ? 0 : count;
}

SetAside SetAsideEarlierSet(const fs::path& startDirectory, const std::tm& now,
                            Reporter* reporter) {
  const fs::path pictureDirectory = EntryItself(startDirectory / kPictureDirectory).Checked();
  const fs::path logDirectory = EntryItself(startDirectory / kLogDirectory).Checked();
  std::error_code error;
  const bool photoPresent = fs::is_directory(pictureDirectory, error);
  if (photoPresent) RefusePictureDirectoryLeadingBack(pictureDirectory, startDirectory);
  // A set-aside that failed part-way in this process, or was cut off, is finished first: what it
  // left in PHOTO or QSOLOG belongs to its backup, not to a new one.
  SetAside setAside;
  const BackupsLeft pending = FinishUnfinishedBackups(startDirectory);
  for (const BackupLeft& left : pending.left) {
    if (left.holdsPhoto) {
      throw PictraError(Say(MessageId::kBackupLeftUnfinished, {left.directory, left.cause}));
    }
  }
  setAside.completed = pending.completed;
  const std::vector<fs::path> earlier =
      photoPresent ? EntriesOf(pictureDirectory) : std::vector<fs::path>{};
  // Whatever QSOLOG holds is kept before the next log set replaces its log files, whatever PHOTO
  // holds: the log files of a set whose pictures went elsewhere by hand among them.
  const std::vector<fs::path> logEntries = EntriesOf(logDirectory);
  if (earlier.empty() && logEntries.empty()) return setAside;

  // Both backups are written under their unfinished names and get their final names once
  // verified. PHOTO is emptied only then, under a note beside it (kSetAsideFile) that names its
  // backup, written before that backup's rename: a start after a cut anywhere finishes what was
  // begun (FinishUnfinishedBackups).
  fs::path photoBackup;
  fs::path logBackup;
  std::uint64_t bytes = 0;
  if (reporter) {
    for (const auto* list : {&earlier, &logEntries}) {
      for (const fs::path& entry : *list) bytes += BytesOf(entry);
    }
  }
  SetAsideProgress progress(reporter, earlier.size() + logEntries.size(), bytes);
  try {
    if (!earlier.empty()) {
      photoBackup = CreateBackupDirectory(startDirectory, kPhotoBackupPrefix, now);
    }
    if (!logEntries.empty()) {
      logBackup = CreateBackupDirectory(startDirectory, kLogBackupPrefix, now);
    }
    if (!earlier.empty()) CopyAndCompare(earlier, photoBackup, {}, &progress);
    if (!logEntries.empty()) CopyAndCompare(logEntries, logBackup, {}, &progress);
    progress.End();
    // No stop from here on: the backups get their final names, and PHOTO is emptied.
    if (!logEntries.empty()) setAside.logDirectory = FinishBackupDirectory(logBackup);
    if (!earlier.empty()) {
      MarkRemoval(startDirectory, FinishedBackupPath(photoBackup));
      setAside.directory = FinishBackupDirectory(photoBackup);
    }
  } catch (const WorkStopped&) {
    // Stopped during the copies: both backups still under their unfinished names, nothing noted.
    std::error_code ignored;
    for (const fs::path& backup : {photoBackup, logBackup}) {
      if (!backup.empty()) fs::remove_all(backup, ignored);
    }
    throw;
  } catch (const PictraError&) {
    // Only what this step made; PHOTO and QSOLOG are untouched.
    std::error_code ignored;
    for (const fs::path& backup : {photoBackup, logBackup}) {
      if (backup.empty()) continue;
      // Under its final name when the rename was made and what it holds differs since.
      const bool renamed = !fs::exists(fs::symlink_status(backup, ignored));
      fs::remove_all(renamed ? FinishedBackupPath(backup) : backup, ignored);
    }
    if (!earlier.empty()) {
      try {
        Unmark(startDirectory);
      } catch (const PictraError&) {
        // The error at hand is the one to tell; a note left here names a backup that is gone,
        // which the next start only removes.
      }
    }
    throw;
  }
  setAside.logFiles = static_cast<int>(logEntries.size());
  setAside.files = static_cast<int>(earlier.size());
  if (!earlier.empty()) {
    RemoveBackedUp(earlier, pictureDirectory);
    Unmark(startDirectory);
  }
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
          {backup, Say(MessageId::kBackupBesideItsFinalName, {FinishedBackupPath(backup)}), false});
      continue;
    }
    if (prefix == kCardBackupPrefix) {
      found.left.push_back({backup, Say(MessageId::kCardBackupUnfinished), false});
      continue;
    }
    const bool photo = prefix == kPhotoBackupPrefix;
    const fs::path source = startDirectory / (photo ? kPictureDirectory : kLogDirectory);
    std::vector<fs::path> entries;
    // What a set-aside copied: every entry of PHOTO, or of QSOLOG.
    if (fs::symlink_status(source, ignored).type() == fs::file_type::directory) {
      try {
        entries = EntriesOf(source);
      } catch (const PictraError& failure) {
        found.left.push_back({backup, failure.Whole(), true});
        continue;
      }
    }
    // What the backup holds already must stand there still, the same: else its source holds
    // something else now (another set, other log files), which never goes into it.
    RemoveLeftoverTemporaries(backup);
    bool sourceHoldsIt = !entries.empty();
    for (fs::directory_iterator it(backup, ignored), end; sourceHoldsIt && it != end;
         it.increment(ignored)) {
      const fs::path original = source / it->path().filename();
      if (IsTemporaryName(PathText(it->path().filename()))) continue;  // kept as its file's twin
      try {
        sourceHoldsIt = fs::exists(fs::symlink_status(original, ignored)) &&
                        (it->is_directory(ignored) || SameContent(original, it->path()));
      } catch (const PictraError&) {
        sourceHoldsIt = false;
      }
    }
    if (!sourceHoldsIt) {
      // Named apart, so that no later start takes it for one it may complete.
      fs::path abandoned = backup;
      abandoned += kAbandonedSuffix;
      std::error_code renamed;
      fs::rename(backup, abandoned, renamed);
      found.left.push_back(
          {renamed ? backup : abandoned, Say(MessageId::kBackupSourceGone, {source}), false});
      continue;
    }
    try {
      for (const fs::path& entry : entries) {
        // A directory copied part-way is copied again; a file's copy is whole or a leftover.
        const fs::path copy = backup / entry.filename();
        if (fs::is_directory(fs::symlink_status(copy, ignored)) && !SameContent(entry, copy)) {
          RemoveEntry(copy);
        }
      }
      std::vector<fs::path> missing;
      for (const fs::path& entry : entries) {
        if (!fs::exists(fs::symlink_status(backup / entry.filename(), ignored))) {
          missing.push_back(entry);
        }
      }
      CopyAndCompare(missing, backup);
      CopyAndCompare({}, backup, entries);
      if (photo) MarkRemoval(startDirectory, FinishedBackupPath(backup));
      const fs::path final = FinishBackupDirectory(backup);
      if (photo) EndRemoval(startDirectory, final);
      found.completed.push_back(final);
    } catch (const PictraError& failure) {
      found.left.push_back({backup, failure.Whole(), true});
    }
  }
  // A removal from PHOTO cut off after its backup got its final name.
  if (const auto marked = MarkedRemoval(startDirectory)) {
    std::error_code ignored;
    if (fs::symlink_status(*marked, ignored).type() == fs::file_type::directory) {
      try {
        EndRemoval(startDirectory, *marked);
        found.completed.push_back(*marked);
      } catch (const PictraError& failure) {
        found.left.push_back({*marked, failure.Whole(), true});
      }
    } else {
      Unmark(startDirectory);  // noted before a rename that never came: nothing was removed
    }
  }
  return found;
}

Message BackupCompletedMessage(const fs::path& backup) {
  const bool ofLogs = backup.filename().string().starts_with(kLogBackupPrefix);
  return Say(ofLogs ? MessageId::kLogBackupCompleted : MessageId::kBackupCompleted, {backup});
}

}  // namespace pictra
