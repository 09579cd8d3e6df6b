#include "EarlierSet.h"

#include <vector>

#include "DiskFiles.h"
#include "Messages.h"
#include "PictraError.h"
#include "SetNames.h"
#include "TransferPictures.h"

namespace pictra {

namespace fs = std::filesystem;

SetAside SetAsideEarlierSet(const fs::path& startDirectory, const std::tm& now) {
  const fs::path pictureDirectory = startDirectory / kPictureDirectory;
  std::error_code error;
  if (!fs::is_directory(pictureDirectory, error)) return {};
  RefusePictureDirectoryLeadingBack(pictureDirectory, startDirectory);
  std::vector<fs::path> earlier;
  for (fs::directory_iterator it(pictureDirectory, error), end; !error && it != end;
       it.increment(error)) {
    earlier.push_back(it->path());
  }
  if (error) {
    throw PictraError(FileErrorText(msg::kCannotReadDirectory, pictureDirectory, error));
  }
  if (earlier.empty()) return {};

  SetAside setAside{0, CreateBackupDirectory(startDirectory, "PHOTO-Sicherung", now)};
  auto flushBoth = [&] {
    FlushDirectoryOf(setAside.directory);
    FlushDirectoryOf(pictureDirectory);
  };
  try {
    for (const fs::path& file : earlier) {
      MoveInto(file, setAside.directory);
      ++setAside.files;
    }
  } catch (const PictraError&) {
    try {
      flushBoth();
    } catch (const PictraError&) {
      // The failed move is the one to report.
    }
    throw;
  }
  flushBoth();
  return setAside;
}

}  // namespace pictra
