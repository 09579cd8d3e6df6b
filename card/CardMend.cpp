#include "card/CardMend.h"

#include <algorithm>

#include "base/PictraError.h"
#include "card/CardBackup.h"
#include "card/CardSetReader.h"
#include "card/KeptRecords.h"
#include "disk/DiskFiles.h"
#include "disk/EntryItself.h"
#include "logset/CallSign.h"
#include "logset/LogLayouts.h"
#include "logset/LogSetWriter.h"
#include "logset/SetNames.h"
#include "platform/Platform.h"
#include "text/Messages.h"
#include "text/PathText.h"

namespace pictra {

namespace fs = std::filesystem;

namespace {

// What stands at path, without following a link: not_found when nothing does. Any other error of
// the system refuses the mend; it is never taken for "nothing there".
fs::file_status StatusOrRefuse(const fs::path& path) {
  std::error_code error;
  const fs::file_status status = fs::symlink_status(path, error);
  if (error && status.type() != fs::file_type::not_found) {
    throw PictraError(FileError(MessageId::kAccessFailed, path, error));
  }
  return status;
}

// Whether name is one of the three log files' names, in their case.
bool IsLogFileName(std::string_view name) {
  return std::find(kLogFiles.begin(), kLogFiles.end(), name) != kLogFiles.end();
}

// Why the mend cannot back up the entry at path; nullopt when it can.
std::optional<Message> WhyNotBackedUp(const fs::path& path) {
  std::error_code error;
  auto why = [](const fs::path& file, const fs::file_status& status) -> std::optional<Message> {
    const EntryKind kind = KindOf(status);
    if (!CanBackUp(kind)) return Say(MessageId::kKindCannotBeBackedUp, {file, KindName(kind)});
    std::string bytes;
    if (kind != EntryKind::kFile) return std::nullopt;
    if (std::error_code cause = platform::ReadStart(file, 1, bytes)) {
      return FileError(MessageId::kCannotOpenFile, file, cause);
    }
    return std::nullopt;
  };
  const fs::file_status status = fs::symlink_status(path, error);
  if (error) return FileError(MessageId::kCannotOpenFile, path, error);
  if (auto reason = why(path, status)) return reason;
  if (!fs::is_directory(status)) return std::nullopt;
  for (fs::recursive_directory_iterator it(path, error), end; !error && it != end;
       it.increment(error)) {
    const fs::file_status inside = it->symlink_status(error);
    if (error) return FileError(MessageId::kCannotOpenFile, it->path(), error);
    if (auto reason = why(it->path(), inside)) return reason;
  }
  if (error) return FileError(MessageId::kCannotReadDirectory, path, error);
  return std::nullopt;
}

// A link (or junction) standing as PHOTO or QSOLOG: the mend takes nothing out of it (EntryItself).
void RefuseLinkedDirectory(const fs::path& path) {
  if (fs::is_symlink(StatusOrRefuse(path)) || EntryItself(path).IsLink()) {
    throw PictraError(Say(MessageId::kMendRefusedThroughLink, {path}));
  }
}

void RefuseLinkedSetDirectories(const fs::path& root) {
  for (std::string_view directory : {kPictureDirectory, kLogDirectory}) {
    RefuseLinkedDirectory(EntryNamed(root, directory));
  }
}

// Makes the removals of the entries at paths reach the disk: each directory they stood in once.
void FlushDirectoriesOf(std::vector<fs::path> paths) {
  for (fs::path& path : paths) path = path.parent_path();
  std::sort(paths.begin(), paths.end());
  paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
  for (const fs::path& directory : paths) FlushDirectoryOf(directory);
}

// The entries of directory that stand at one of old's places under a name other than a log
// file's own spelling: on a file system that tells case apart, such an old file stays beside the
// new one and might be read instead of it. A directory that cannot be read refuses.
std::vector<fs::path> StaleNames(const fs::path& directory, const std::vector<SetEntry>& old) {
  std::vector<fs::path> stale;
  std::error_code error;
  for (fs::directory_iterator it(directory, error), end; !error && it != end; it.increment(error)) {
    const std::string name = PathText(it->path().filename());
    for (const SetEntry& entry : old) {
      if (entry.path == it->path() && !IsLogFileName(name)) stale.push_back(it->path());
    }
  }
  if (error) throw PictraError(FileError(MessageId::kCannotReadDirectory, directory, error));
  return stale;
}

}  // namespace

Message MendSummary(const CardMend& mend, const fs::path& root) {
  std::vector<Message> parts;
  if (!mend.moved.empty()) {
    parts.push_back(SayCounted(MessageId::kMendedMoved, static_cast<long long>(mend.moved.size()),
                               {mend.backup, root, IndentedLines(Plain(mend.moved))}));
  }
  if (!mend.skipped.empty()) {
    parts.push_back(SayCounted(MessageId::kMendedSkipped,
                               static_cast<long long>(mend.skipped.size()),
                               {root, IndentedLines(mend.skipped)}));
  }
  return Lines(std::move(parts));
}

CardMend MendCardEntries(const fs::path& root, const fs::path& startDirectory, const std::tm& now,
                         const std::vector<SetEntry>& entries, Reporter* reporter) {
  RefuseLinkedSetDirectories(root);
  CardMend mend;
  std::vector<SetEntry> movable;
  for (const SetEntry& entry : entries) {
    if (auto why = WhyNotBackedUp(entry.path)) {
      mend.skipped.push_back(Say(MessageId::kErrorWithCause, {entry.inSet, *why}));
    } else {
      movable.push_back(entry);
    }
  }
  if (movable.empty()) return mend;
  mend.backup = BackUpCardEntries(startDirectory, movable, now, {}, reporter, Work::kBackingUpEntries);
  std::vector<fs::path> removed;
  for (const SetEntry& entry : movable) {
    try {
      RemoveEntry(entry.path);
      mend.moved.push_back(entry.inSet);
      removed.push_back(entry.path);
    } catch (const PictraError& error) {
      mend.skipped.push_back(Say(MessageId::kErrorWithCause, {entry.inSet, error.Whole()}));
    }
  }
  try {
    FlushDirectoriesOf(removed);
  } catch (const PictraError& error) {
    throw error.With(Say(MessageId::kMendBackupIn, {mend.backup}));
  }
  return mend;
}

fs::path RewriteLogFiles(const fs::path& root, const fs::path& startDirectory, const std::tm& now,
                         std::string_view callSign, int count, Reporter* reporter) {
  CallSignBytes(callSign);  // a call sign the records cannot hold changes nothing
  const fs::path log = EntryNamed(root, kLogDirectory);
  const fs::file_status logStatus = StatusOrRefuse(log);
  RefuseLinkedDirectory(log);
  // What stands in the places of QSOLOG and its three files, before the new ones replace it.
  std::vector<SetEntry> old;
  std::vector<SetEntry> inTheWay;  // no regular file: removed before the write
  const bool logIsDirectory = fs::is_directory(logStatus);
  if (!logIsDirectory && fs::exists(logStatus)) {
    old.push_back({log, std::string(kLogDirectory)});
    inTheWay.push_back(old.back());
  }
  if (logIsDirectory) {
    for (std::string_view name : kLogFiles) {
      const fs::path file = EntryNamed(log, name);
      const fs::file_status status = StatusOrRefuse(file);
      if (!fs::exists(status)) continue;
      old.push_back({file, InSet(kLogDirectory, name)});
      if (!fs::is_regular_file(status)) inTheWay.push_back(old.back());
    }
  }
  // Each picture's readable record stays as it stands: the radio's records say who sent it.
  const KeptRecords kept = ReadableRecordsOf(ReadCardSet(root), count);
  fs::path backup;
  if (!old.empty()) {
    backup = BackUpCardEntries(startDirectory, old, now, {}, reporter, Work::kBackingUpLogFiles);
  }
  try {
    for (const SetEntry& entry : inTheWay) RemoveEntry(entry.path);
    WriteLogSet(root, callSign, count, {now.tm_year + 1900, now.tm_mon + 1, now.tm_mday}, kept);
    // An old file named in another case is backed up, so it goes.
    for (const fs::path& path : StaleNames(root / kLogDirectory, old)) RemoveEntry(path);
  } catch (const PictraError& error) {
    if (backup.empty()) throw;
    throw error.With(Say(MessageId::kMendBackupIn, {backup}));
  }
  return backup;
}

}  // namespace pictra
