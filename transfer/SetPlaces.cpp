#include "transfer/SetPlaces.h"

#include <algorithm>
#include <string>
#include <utility>

#include "base/PictraError.h"
#include "disk/DiskFiles.h"
#include "disk/EntryItself.h"
#include "logset/SetNames.h"
#include "platform/Platform.h"
#include "text/Messages.h"

namespace pictra {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void Refuse(Message why) {
  throw PictraError(std::move(why)).Add(Say(MessageId::kNothingChangedYet));
}

// Whether a new file can be made in directory: probe is created and removed again.
void ProbeWritable(const fs::path& directory, const fs::path& probe) {
  platform::RemoveFileOrLink(probe);
  if (std::error_code cause = platform::CreateAndFlush(probe, "")) {
    Refuse(FileError(MessageId::kCannotWriteDirectory, directory, cause));
  }
  platform::RemoveFileOrLink(probe);
}

// A directory of the set: missing, or a directory of its own that can be written.
bool CheckDirectoryPlace(const fs::path& directory) {
  if (auto refusal = EntryItself(directory).Refusal()) throw PictraError(*refusal);
  std::error_code error;
  const fs::file_status status = fs::symlink_status(directory, error);
  if (!fs::exists(status)) return false;
  if (!fs::is_directory(status)) {
    Refuse(Say(MessageId::kNotADirectoryInTheWay, {directory, KindInWords(status.type())}));
  }
  // The temporary name of a file of ours: removed at the next start should a crash leave it.
  ProbeWritable(directory, TemporaryPathFor(directory / "PICTRA"));
  return true;
}

std::uintmax_t SizeOf(const fs::path& directory, std::uintmax_t cluster) {
  std::error_code error;
  if (!fs::is_directory(fs::symlink_status(directory, error))) return 0;
  std::uintmax_t size = 0;
  for (fs::directory_iterator it(directory, error), end; !error && it != end; it.increment(error)) {
    size += SizeOnDisk(it->path(), cluster);
  }
  return size;
}

}  // namespace

void CheckSetPlaces(const fs::path& startDirectory) {
  // The set record's temporary name: removed at the next start should a crash leave it.
  ProbeWritable(startDirectory, TemporaryPathFor(startDirectory / kSetRecordFile));
  CheckDirectoryPlace(startDirectory / kPictureDirectory);
  const fs::path log = startDirectory / kLogDirectory;
  if (!CheckDirectoryPlace(log)) return;
  for (std::string_view name : kLogFiles) {
    const fs::path file = log / name;
    std::error_code error;
    const fs::file_status status = fs::symlink_status(file, error);
    // A link there is replaced by the new file, never written through.
    if (!fs::exists(status) || fs::is_symlink(status)) continue;
    if (!fs::is_regular_file(status)) {
      Refuse(Say(MessageId::kNotAFileInTheWay, {file, KindInWords(status.type())}));
    }
    if (platform::IsWriteProtected(file)) {
      Refuse(FileError(MessageId::kCannotWriteFile, file,
                       std::make_error_code(std::errc::permission_denied)));
    }
  }
}

std::uintmax_t BytesForSetAside(const fs::path& startDirectory, std::uintmax_t newPictureBytes) {
  const std::uintmax_t cluster = platform::ClusterSize(startDirectory);
  const std::uintmax_t photo = SizeOf(startDirectory / kPictureDirectory, cluster);
  const std::uintmax_t log = SizeOf(startDirectory / kLogDirectory, cluster);
  if (photo == 0 && log == 0) return 0;
  // PHOTO's copy stands beside it until its entries are removed; then the new pictures come.
  const std::uintmax_t pictures = (newPictureBytes + cluster - 1) / cluster * cluster;
  return 2 * cluster + log + std::max(photo, pictures);
}

}  // namespace pictra
