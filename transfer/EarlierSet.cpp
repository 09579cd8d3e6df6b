#include "transfer/EarlierSet.h"

#include <algorithm>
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
  const fs::path pictureDirectory = EntryItself(startDirectory / kPictureDirectory).Checked();
  const fs::path logDirectory = EntryItself(startDirectory / kLogDirectory).Checked();
  std::error_code error;
  std::vector<fs::path> earlier;
  if (fs::is_directory(pictureDirectory, error)) {
    RefusePictureDirectoryLeadingBack(pictureDirectory, startDirectory);
    earlier = EntriesOf(pictureDirectory);
  }
  // Whatever QSOLOG holds is kept before the next log set replaces its log files, whatever PHOTO
  // holds: the log files of a set whose pictures went elsewhere by hand among them.
  const std::vector<fs::path> logEntries = EntriesOf(logDirectory);
  if (earlier.empty() && logEntries.empty()) return {};

  SetAside setAside;
  try {
    if (!earlier.empty()) {
      setAside.directory = CreateBackupDirectory(startDirectory, kPhotoBackupPrefix, now);
    }
    if (!logEntries.empty()) {
      setAside.logDirectory = CreateBackupDirectory(startDirectory, kLogBackupPrefix, now);
    }
    auto copyAndCompare = [](const std::vector<fs::path>& entries, const fs::path& backup) {
      for (const fs::path& entry : entries) CopyInto(entry, backup);
      FlushDirectoryOf(backup);
      for (const fs::path& entry : entries) {
        const fs::path copy = backup / entry.filename();
        if (!SameContent(entry, copy)) {
          throw PictraError(
              FileError(MessageId::kCopyDiffers, copy, std::make_error_code(std::errc::io_error)));
        }
      }
    };
    if (!earlier.empty()) copyAndCompare(earlier, setAside.directory);
    if (!logEntries.empty()) copyAndCompare(logEntries, setAside.logDirectory);
  } catch (const PictraError&) {
    // Only what this step made; PHOTO and QSOLOG are untouched.
    std::error_code ignored;
    if (!setAside.directory.empty()) fs::remove_all(setAside.directory, ignored);
    if (!setAside.logDirectory.empty()) fs::remove_all(setAside.logDirectory, ignored);
    throw;
  }
  setAside.logFiles = static_cast<int>(logEntries.size());
  for (const fs::path& entry : earlier) {
    RemoveEntry(entry);
    ++setAside.files;
  }
  if (!earlier.empty()) FlushDirectoryOf(pictureDirectory);
  return setAside;
}

}  // namespace pictra
