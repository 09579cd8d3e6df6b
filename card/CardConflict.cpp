#include "card/CardConflict.h"

#include <string_view>
#include <vector>

#include "card/CardSet.h"
#include "disk/DiskFiles.h"
#include "logset/SetNames.h"
#include "text/Messages.h"

namespace pictra {

namespace fs = std::filesystem;

namespace {

// The path with links and "." and ".." resolved, as far as it exists.
fs::path Resolved(const fs::path& path) {
  std::error_code error;
  fs::path resolved = fs::weakly_canonical(fs::absolute(path, error), error);
  return error ? fs::absolute(path, error).lexically_normal() : resolved;
}

// Whether a and b are the same directory: the same file where both exist, else the same path.
bool Same(const fs::path& a, const fs::path& b) {
  std::error_code error;
  const bool equivalent = fs::equivalent(a, b, error);
  return error ? a == b : equivalent;
}

// Whether inner lies inside outer (both resolved), at any depth.
bool Inside(const fs::path& inner, const fs::path& outer) {
  for (fs::path up = inner.parent_path(); !up.empty(); up = up.parent_path()) {
    if (Same(up, outer)) return true;
    if (up == up.parent_path()) break;
  }
  return false;
}

// The backup folder of startDirectory that directory lies in or is; empty when none.
fs::path BackupHolding(const fs::path& directory, const fs::path& startDirectory) {
  for (fs::path at = directory; !at.empty(); at = at.parent_path()) {
    const std::string name = PathText(at.filename());
    for (std::string_view prefix : kBackupPrefixes) {
      const bool backupName =
          name.starts_with(prefix) && name.size() > prefix.size() && name[prefix.size()] == '-';
      if (backupName && Same(at.parent_path(), startDirectory)) return at;
    }
    if (at == at.parent_path()) break;
  }
  return {};
}

}  // namespace

std::optional<Message> CardConflict(const fs::path& startDirectory, const fs::path& cardRoot) {
  const fs::path start = Resolved(startDirectory);
  const std::vector<fs::path> guarded = {start / kPictureDirectory, start / kLogDirectory, start};
  for (std::string_view name : {kPictureDirectory, kLogDirectory}) {
    const fs::path onCard = Resolved(EntryNamed(cardRoot, name));
    for (const fs::path& directory : guarded) {
      if (Same(onCard, directory)) {
        return directory == start ? Say(MessageId::kCardDirectoryIsStart, {cardRoot, onCard})
                                  : Say(MessageId::kCardIsThePictureDirectory, {cardRoot});
      }
    }
    for (const fs::path& directory : guarded) {
      if (Inside(directory, onCard))
        return Say(MessageId::kCardDirectoryHolds, {cardRoot, onCard, directory});
      if (Inside(onCard, directory) && directory != start) {
        return Say(MessageId::kCardDirectoryLiesIn, {cardRoot, onCard, directory});
      }
    }
    if (const fs::path backup = BackupHolding(onCard, start); !backup.empty()) {
      return Say(MessageId::kCardDirectoryLiesIn, {cardRoot, onCard, backup});
    }
    if (Inside(onCard, start))
      return Say(MessageId::kCardDirectoryLiesIn, {cardRoot, onCard, start});
  }
  return std::nullopt;
}

}  // namespace pictra
