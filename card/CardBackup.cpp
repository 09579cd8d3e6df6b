#include "card/CardBackup.h"

#include <string_view>

#include "base/PictraError.h"
#include "disk/DiskFiles.h"
#include "logset/SetNames.h"
#include "text/Messages.h"

namespace pictra {

namespace fs = std::filesystem;

fs::path BackUpCardEntries(const fs::path& startDirectory, const std::vector<SetEntry>& entries,
                           const std::tm& now, std::string_view table) {
  const fs::path backup = CreateBackupDirectory(startDirectory, kCardBackupPrefix, now);
  try {
    for (const SetEntry& entry : entries) {
      const fs::path target = backup / PathFromUtf8(entry.inSet);
      EnsureDirectory(target.parent_path());
      CopyAs(entry.path, target);
    }
    if (!table.empty()) {
      StagedFile(backup / kPictureTableFile, table, MessageId::kCannotCreateFile).Commit();
    }
    for (std::string_view directory : {kPictureDirectory, kLogDirectory}) {
      std::error_code missing;
      if (fs::is_directory(backup / directory, missing)) FlushDirectoryOf(backup / directory);
    }
    FlushDirectoryOf(backup);
    for (const SetEntry& entry : entries) {
      const fs::path copy = backup / PathFromUtf8(entry.inSet);
      if (!SameContent(entry.path, copy)) {
        throw PictraError(FileError(MessageId::kBackupDiffersFromCard, copy,
                                    std::make_error_code(std::errc::io_error)));
      }
    }
    return FinishBackupDirectory(backup);
  } catch (const std::exception& error) {
    std::error_code ignored;
    // Under its final name when the rename was made and what it holds differs since.
    const bool renamed = !fs::exists(fs::symlink_status(backup, ignored));
    fs::remove_all(renamed ? FinishedBackupPath(backup) : backup, ignored);
    throw AsPictraError(error).Add(Say(MessageId::kIncompleteBackupRemoved));
  }
}

}  // namespace pictra
