#include "card/CardSet.h"

#include "base/PictraError.h"
#include "disk/DiskFiles.h"
#include "logset/PictureName.h"
#include "logset/SetNames.h"
#include "text/IgnoringCase.h"
#include "text/Messages.h"

namespace pictra {

namespace fs = std::filesystem;

fs::path EntryNamed(const fs::path& directory, std::string_view name) {
  std::error_code error;
  for (fs::directory_iterator it(directory, error), end; !error && it != end; it.increment(error)) {
    if (SameIgnoringCase(PathText(it->path().filename()), name)) return it->path();
  }
  return directory / std::string(name);
}

std::string InSet(std::string_view directory, std::string_view name) {
  return std::string(directory) + "/" + std::string(name);
}

std::vector<SetEntry> CardSetOf(const fs::path& cardRoot) {
  std::vector<SetEntry> entries;
  const fs::path photo = EntryNamed(cardRoot, kPictureDirectory);
  std::error_code error;
  if (fs::is_directory(photo, error)) {
    for (fs::directory_iterator it(photo, error), end; !error && it != end; it.increment(error)) {
      entries.push_back({it->path(), InSet(kPictureDirectory, PathText(it->path().filename()))});
    }
    if (error) throw PictraError(FileError(MessageId::kCannotReadDirectory, photo, error));
  }
  const fs::path log = EntryNamed(cardRoot, kLogDirectory);
  if (fs::is_directory(log, error)) {
    for (std::string_view name : kLogFiles) {
      const fs::path file = EntryNamed(log, name);
      std::error_code ignored;
      if (fs::exists(fs::symlink_status(file, ignored))) {
        entries.push_back({file, InSet(kLogDirectory, name)});
      }
    }
  }
  return entries;
}

std::vector<SetEntry> LocalSetOf(const fs::path& startDirectory, int pictureCount) {
  std::vector<SetEntry> files;
  for (int n = 1; n <= pictureCount; ++n) {
    files.push_back({startDirectory / kPictureDirectory / PictureName(n),
                     InSet(kPictureDirectory, PictureName(n))});
  }
  for (std::string_view name : kLogFiles) {
    files.push_back({startDirectory / kLogDirectory / name, InSet(kLogDirectory, name)});
  }
  return files;
}

bool WrittenHere(const SetEntry& entry, const std::vector<WrittenFile>& written) {
  std::error_code error;
  platform::FileStamp stamp;
  if (!fs::is_regular_file(fs::symlink_status(entry.path, error)) ||
      platform::StampOf(entry.path, stamp)) {
    return false;
  }
  const std::string name = PathText(entry.path);
  for (const WrittenFile& file : written) {
    if (file.stamp == stamp && SameIgnoringCase(PathText(file.path), name)) return true;
  }
  return false;
}

CardHolding CardHoldingOf(const fs::path& cardRoot, const std::vector<WrittenFile>& writtenHere) {
  CardHolding holding;
  std::error_code error;
  if (!fs::is_directory(cardRoot, error)) return holding;
  for (const SetEntry& entry : CardSetOf(cardRoot)) {
    if (WrittenHere(entry, writtenHere)) continue;
    if (entry.inSet.starts_with(InSet(kLogDirectory, ""))) {
      ++holding.logFiles;
    } else if (fs::is_regular_file(fs::symlink_status(entry.path, error))) {
      ++holding.pictures;
    } else {
      ++holding.others;
    }
  }
  return holding;
}

}  // namespace pictra
