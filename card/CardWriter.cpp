#include "CardWriter.h"

#include <algorithm>
#include <vector>

#include "DiskFiles.h"
#include "IgnoringCase.h"
#include "Messages.h"
#include "PictraError.h"
#include "PictureName.h"
#include "Platform.h"
#include "SetNames.h"

namespace pictra {

namespace fs = std::filesystem;

namespace {

// The entry of directory called name without regard to case, as FAT finds it; directory / name
// when there is none.
fs::path EntryNamed(const fs::path& directory, std::string_view name) {
  std::error_code error;
  for (fs::directory_iterator it(directory, error), end; !error && it != end; it.increment(error)) {
    if (SameIgnoringCase(PathText(it->path().filename()), name)) return it->path();
  }
  return directory / std::string(name);
}

// A file's path inside a set: "PHOTO/name" or "QSOLOG/name".
std::string InSet(std::string_view directory, std::string_view name) {
  return std::string(directory) + "/" + std::string(name);
}

// One file of a set: where it stands, and its path inside the set ("PHOTO/...", "QSOLOG/...").
struct SetFile {
  fs::path path;
  std::string inSet;
};

// What the card holds of a set: the files of its PHOTO and its three log files.
std::vector<SetFile> CardSet(const fs::path& cardRoot) {
  std::vector<SetFile> files;
  const fs::path photo = EntryNamed(cardRoot, kPictureDirectory);
  std::error_code error;
  if (fs::is_directory(photo, error)) {
    for (fs::directory_iterator it(photo, error), end; !error && it != end; it.increment(error)) {
      std::error_code ignored;
      if (it->is_regular_file(ignored)) {
        files.push_back({it->path(), InSet(kPictureDirectory, PathText(it->path().filename()))});
      }
    }
    if (error) {
      throw PictraError(FileErrorText(msg::kCannotReadDirectory, photo, error));
    }
  }
  const fs::path log = EntryNamed(cardRoot, kLogDirectory);
  if (fs::is_directory(log, error)) {
    for (std::string_view name : kLogFiles) {
      const fs::path file = EntryNamed(log, name);
      std::error_code ignored;
      if (fs::is_regular_file(file, ignored)) files.push_back({file, InSet(kLogDirectory, name)});
    }
  }
  return files;
}

// The start directory's set: pictures 1..pictureCount and the three log files.
std::vector<SetFile> NewSet(const fs::path& startDirectory, int pictureCount) {
  std::vector<SetFile> files;
  for (int n = 1; n <= pictureCount; ++n) {
    files.push_back({startDirectory / kPictureDirectory / PictureName(n),
                     InSet(kPictureDirectory, PictureName(n))});
  }
  for (std::string_view name : kLogFiles) {
    files.push_back({startDirectory / kLogDirectory / name, InSet(kLogDirectory, name)});
  }
  return files;
}

std::uintmax_t SizeOnDisk(const fs::path& file, std::uintmax_t cluster) {
  std::error_code error;
  const std::uintmax_t size = fs::file_size(file, error);
  return error ? 0 : (size + cluster - 1) / cluster * cluster;
}

// Throws when the card is no writable directory with room for the new set.
void CheckCard(const fs::path& startDirectory, const fs::path& cardRoot,
               const std::vector<SetFile>& oldSet, const std::vector<SetFile>& newSet) {
  std::error_code error;
  if (!fs::is_directory(cardRoot, error)) {
    throw PictraError(msg::CardNotReachable(cardRoot));
  }
  for (std::string_view name : {kPictureDirectory, kLogDirectory}) {
    if (fs::equivalent(EntryNamed(cardRoot, name), startDirectory / name, error)) {
      throw PictraError(msg::CardIsThePictureDirectory(cardRoot));
    }
  }
  const fs::path probe = TemporaryPathFor(cardRoot / "PICTRA");
  platform::RemoveFileOrLink(probe);
  if (std::error_code cause = platform::CreateAndFlush(probe, "")) {
    throw PictraError(FileErrorText(msg::kCannotWriteCard, cardRoot, cause));
  }
  platform::RemoveFileOrLink(probe);

  const std::uintmax_t cluster = platform::ClusterSize(cardRoot);
  std::uintmax_t needed = 2 * cluster;  // the two directories, should they be new
  for (const SetFile& file : newSet) needed += SizeOnDisk(file.path, cluster);
  std::uintmax_t room = fs::space(cardRoot, error).available;
  for (const SetFile& file : oldSet) room += SizeOnDisk(file.path, cluster);
  if (!error && needed > room) {
    throw PictraError(msg::CardTooSmall(cardRoot, needed, room));
  }
}

// Reads a file of the set and compares it with what it must hold.
void Verify(const fs::path& file, const std::string& expected, std::string_view failure) {
  if (ReadWholeFile(file) != expected) {
    throw PictraError(FileErrorText(failure, file, std::make_error_code(std::errc::io_error)));
  }
}

// Copies the card's set into a new backup directory and verifies the copy against the card.
fs::path BackUp(const fs::path& startDirectory, const std::vector<SetFile>& oldSet,
                const std::tm& now) {
  const fs::path backup = CreateBackupDirectory(startDirectory, "Karte-Sicherung", now);
  for (const SetFile& file : oldSet) {
    const fs::path target = backup / PathFromUtf8(file.inSet);
    EnsureDirectory(target.parent_path());
    StagedFile(target, ReadWholeFile(file.path), msg::kCannotCreateFile).Commit();
  }
  for (std::string_view directory : {kPictureDirectory, kLogDirectory}) {
    if (fs::exists(backup / directory)) FlushDirectoryOf(backup / directory);
  }
  FlushDirectoryOf(backup);
  for (const SetFile& file : oldSet) {
    Verify(backup / PathFromUtf8(file.inSet), ReadWholeFile(file.path),
           msg::kBackupDiffersFromCard);
  }
  return backup;
}

// Throws when directory is no longer on the card's volume: the card was taken out.
void EnsureOnCard(const fs::path& directory, std::uint64_t cardVolume, const fs::path& cardRoot) {
  platform::FileStamp stamp;
  if (platform::StampOf(directory, stamp) || stamp.volume != cardVolume) {
    throw PictraError(msg::CardNoLongerReachable(cardRoot));
  }
}

void Replace(const fs::path& cardRoot, const std::vector<SetFile>& oldSet,
             const std::vector<SetFile>& newSet, std::uint64_t cardVolume, Reporter& reporter) {
  for (const SetFile& file : oldSet) {
    std::error_code error;
    fs::remove(file.path, error);
    if (error) {
      throw PictraError(FileErrorText(msg::kCannotDeleteFile, file.path, error));
    }
  }
  const fs::path photo = EntryNamed(cardRoot, kPictureDirectory);
  const fs::path log = EntryNamed(cardRoot, kLogDirectory);
  EnsureDirectory(photo);
  EnsureDirectory(log);
  FlushDirectoryOf(photo);
  FlushDirectoryOf(log);

  std::vector<std::pair<fs::path, std::string>> written;
  for (const SetFile& file : newSet) {
    const bool picture = file.inSet.starts_with(InSet(kPictureDirectory, ""));
    const fs::path directory = picture ? photo : log;
    const fs::path target = directory / file.path.filename();
    reporter.AddProgressLine(msg::CardProgress(file.inSet));
    EnsureOnCard(directory, cardVolume, cardRoot);
    std::string bytes = ReadWholeFile(file.path);
    StagedFile(target, bytes, msg::kCannotCreateFile).Commit();
    written.emplace_back(target, std::move(bytes));
  }
  EnsureOnCard(photo, cardVolume, cardRoot);
  FlushDirectoryOf(photo);
  FlushDirectoryOf(log);
  for (const auto& [target, bytes] : written) {
    EnsureOnCard(target.parent_path(), cardVolume, cardRoot);
    Verify(target, bytes, msg::kCardDiffersFromSet);
  }
}

}  // namespace

CardReport WriteSetToCard(const fs::path& startDirectory, const fs::path& cardRoot,
                          int pictureCount, const std::tm& now, Reporter& reporter) {
  const std::vector<SetFile> newSet = NewSet(startDirectory, pictureCount);
  for (const SetFile& file : newSet) {
    std::error_code error;
    if (!fs::is_regular_file(file.path, error)) {
      throw PictraError(FileErrorText(msg::kCannotOpenFile, file.path,
                                      std::make_error_code(std::errc::no_such_file_or_directory)));
    }
  }
  const std::vector<SetFile> oldSet = CardSet(cardRoot);
  CheckCard(startDirectory, cardRoot, oldSet, newSet);
  platform::FileStamp card;
  if (platform::StampOf(cardRoot, card)) {
    throw PictraError(msg::CardNotReachable(cardRoot));
  }

  CardReport report;
  report.pictures = pictureCount;
  report.logFiles = static_cast<int>(std::size(kLogFiles));
  if (!oldSet.empty()) {
    try {
      report.backup = BackUp(startDirectory, oldSet, now);
    } catch (const PictraError& error) {
      throw PictraError(std::string(error.what()) + "\n" + msg::CardUnchanged());
    }
  }
  try {
    Replace(cardRoot, oldSet, newSet, card.volume, reporter);
  } catch (const PictraError& error) {
    throw PictraError(
        std::string(error.what()) + "\n" +
        (report.backup.empty() ? msg::CardHeldNothing() : msg::CardBackupIn(report.backup)));
  }
  return report;
}

}  // namespace pictra
