#include "card/CardWriter.h"

#include <algorithm>
#include <vector>

#include "base/PictraError.h"
#include "card/CardBackup.h"
#include "card/CardConflict.h"
#include "card/CardSet.h"
#include "card/CardSetReader.h"
#include "card/PictureTable.h"
#include "disk/DiskFiles.h"
#include "disk/EntryItself.h"
#include "logset/SetNames.h"
#include "platform/Platform.h"
#include "text/Messages.h"

namespace pictra {

namespace fs = std::filesystem;

namespace {

// The device of the files on the card at cardRoot, for EnsureOnCard.
std::uint64_t CardDevice(const fs::path& cardRoot) {
  platform::FileStamp card;
  if (platform::StampOf(cardRoot, card))
    throw PictraError(Say(MessageId::kCardNotReachable, {cardRoot}));
  return card.volume;
}

// Throws when the card, a directory that can be reached, cannot be written or has no room for the
// new set.
void CheckCard(const fs::path& cardRoot, const std::vector<SetEntry>& held,
               const std::vector<SetEntry>& newSet) {
  CheckCardWritable(cardRoot);
  const std::uintmax_t cluster = platform::ClusterSize(cardRoot);
  std::uintmax_t needed = 2 * cluster;  // the two directories, should they be new
  for (const SetEntry& file : newSet) needed += SizeOnDisk(file.path, cluster);
  std::error_code error;
  std::uintmax_t room = fs::space(cardRoot, error).available;
  // A card whose free space cannot be told is not taken to have room.
  if (error) throw PictraError(FileError(MessageId::kCannotWriteCard, cardRoot, error));
  for (const SetEntry& entry : held) room += SizeOnDisk(entry.path, cluster);
  if (needed > room)
    throw PictraError(Say(MessageId::kCardTooSmall, {cardRoot, Grouped(needed), Grouped(room)}));
}

// Reads a file of the set and compares it with what it must hold.
void Verify(const fs::path& file, const std::string& expected, MessageId failure) {
  if (ReadWholeFile(file) != expected) {
    throw PictraError(FileError(failure, file, std::make_error_code(std::errc::io_error)));
  }
}

// Throws when directory is no longer on the card's volume: the card was taken out.
void EnsureOnCard(const fs::path& directory, std::uint64_t cardDevice, const fs::path& cardRoot) {
  platform::FileStamp stamp;
  if (platform::StampOf(directory, stamp) || stamp.volume != cardDevice) {
    throw PictraError(Say(MessageId::kCardNoLongerReachable, {cardRoot}));
  }
}

// Forgets what this process wrote at path: it is gone, or about to be written anew.
void Forget(std::vector<WrittenFile>& written, const fs::path& path) {
  std::erase_if(written, [&](const WrittenFile& file) { return file.path == path; });
}

void Replace(const fs::path& cardRoot, const std::vector<SetEntry>& held,
             const std::vector<SetEntry>& newSet, std::uint64_t cardDevice, Reporter& reporter,
             std::vector<WrittenFile>& written) {
  for (const SetEntry& entry : held) {
    RemoveEntry(entry.path);
    Forget(written, entry.path);
  }
  const fs::path photo = EntryNamed(cardRoot, kPictureDirectory);
  const fs::path log = EntryNamed(cardRoot, kLogDirectory);
  EnsureDirectory(photo);
  EnsureDirectory(log);
  FlushDirectoryOf(photo);
  FlushDirectoryOf(log);

  std::vector<std::pair<fs::path, std::string>> toVerify;
  const auto pictures = static_cast<std::uint64_t>(
      std::count_if(newSet.begin(), newSet.end(), [](const SetEntry& file) {
        return file.inSet.starts_with(InSet(kPictureDirectory, ""));
      }));
  std::uint64_t picturesWritten = 0;
  for (const SetEntry& file : newSet) {
    const bool picture = file.inSet.starts_with(InSet(kPictureDirectory, ""));
    const fs::path directory = picture ? photo : log;
    const fs::path target = directory / file.path.filename();
    // Once the card's set is being replaced, the write runs to its end.
    if (picture) {
      reporter.ReportProgress({Work::kWritingCard, picturesWritten++, pictures, 0, 0, false});
    } else {
      reporter.ReportProgress({Work::kWritingCardLogs, 0, 0, 0, 0, false});
    }
    reporter.AddProgressLine(Say(MessageId::kCardProgress, {file.inSet}));
    EnsureOnCard(directory, cardDevice, cardRoot);
    std::string bytes = ReadWholeFile(file.path);
    Forget(written, target);
    StagedFile(target, bytes, MessageId::kCannotCreateFile).Commit();
    platform::FileStamp stamp;
    if (!platform::StampOf(target, stamp)) written.push_back({target, stamp});
    toVerify.emplace_back(target, std::move(bytes));
  }
  EnsureOnCard(photo, cardDevice, cardRoot);
  FlushDirectoryOf(photo);
  FlushDirectoryOf(log);
  std::uint64_t readBack = 0;
  for (const auto& [target, bytes] : toVerify) {
    reporter.ReportProgress({Work::kReadingCardBack, readBack++, toVerify.size(), 0, 0, false});
    EnsureOnCard(target.parent_path(), cardDevice, cardRoot);
    Verify(target, bytes, MessageId::kCardDiffersFromSet);
  }
}

}  // namespace

void RefuseLinkedPlaces(const fs::path& cardRoot) {
  for (std::string_view name : {kPictureDirectory, kLogDirectory}) {
    EntryItself(EntryNamed(cardRoot, name)).Checked();
  }
}

std::uintmax_t BackupSize(const fs::path& startDirectory, const std::vector<SetEntry>& entries) {
  const std::uintmax_t cluster = platform::ClusterSize(startDirectory);
  std::uintmax_t size = 3 * cluster;  // the backup's directory and its PHOTO and QSOLOG
  for (const SetEntry& entry : entries) size += SizeOnDisk(entry.path, cluster);
  return size;
}

void CheckCardWritable(const fs::path& cardRoot) {
  const fs::path probe = TemporaryPathFor(cardRoot / "PICTRA");
  platform::RemoveFileOrLink(probe);
  if (std::error_code cause = platform::CreateAndFlush(probe, "")) {
    throw PictraError(FileError(MessageId::kCannotWriteCard, cardRoot, cause));
  }
  platform::RemoveFileOrLink(probe);
}

void WriteSetToCard(const fs::path& startDirectory, const fs::path& cardRoot, int pictureCount,
                    const std::tm& now, Reporter& reporter, CardReport& report,
                    const CardVolumes& volumes) {
  const std::vector<SetEntry> newSet = LocalSetOf(startDirectory, pictureCount);
  for (const SetEntry& file : newSet) {
    // The system's own cause; what stands there and is no file is said as a directory or as
    // missing.
    std::error_code error;
    const fs::file_status status = fs::status(file.path, error);
    if (!fs::is_regular_file(status)) {
      if (!error) {
        error =
            std::make_error_code(fs::is_directory(status) ? std::errc::is_a_directory
                                                          : std::errc::no_such_file_or_directory);
      }
      throw PictraError(FileError(MessageId::kCannotOpenFile, file.path, error));
    }
  }
  if (const auto conflict = CardConflict(startDirectory, cardRoot)) throw PictraError(*conflict);
  const std::optional<platform::VolumeId> volume = volumes(cardRoot);
  if (!volume) throw PictraError(CardNotThere(cardRoot));
  if (report.volume && *report.volume != *volume) {
    throw PictraError(Say(MessageId::kCardExchanged, {cardRoot}))
        .Add(Say(MessageId::kCardUnchanged));
  }
  report.volume = volume;
  const std::uint64_t cardDevice = CardDevice(cardRoot);
  RefuseLinkedPlaces(cardRoot);
  const std::vector<SetEntry> held = CardSetOf(cardRoot);
  CheckCard(cardRoot, held, newSet);

  report.pictures = pictureCount;
  report.logFiles = static_cast<int>(kLogFiles.size());
  // All the card held before this process touched it; what this process wrote is its own.
  std::vector<SetEntry> toBackUp;
  for (const SetEntry& entry : held) {
    if (!WrittenHere(entry, report.written)) toBackUp.push_back(entry);
  }
  if (!toBackUp.empty()) {
    try {
      CheckRoomForBackup(startDirectory, BackupSize(startDirectory, toBackUp));
      // Beside the backup's PHOTO, whose each picture is: who sent it, to whom, when.
      auto backedUp = [&](const std::string& inSet) {
        return std::any_of(toBackUp.begin(), toBackUp.end(),
                           [&](const SetEntry& entry) { return entry.inSet == inSet; });
      };
      const FoundSet found = ReadCardSet(cardRoot);
      // A backup whose pictures no record names has nothing to tell.
      const bool told = std::any_of(found.photo.begin(), found.photo.end(), [&](const auto& e) {
        return e.kind == EntryKind::kFile && backedUp(InSet(kPictureDirectory, e.name)) &&
               RecordNaming(found, e.name).first != nullptr;
      });
      const std::string table = told ? PictureTableOfSet(found, backedUp) : std::string();
      report.backups.push_back(BackUpCardEntries(startDirectory, toBackUp, now, table, &reporter));
    } catch (const WorkStopped&) {
      throw;  // the backup is removed, the card unchanged
    } catch (const std::exception& error) {
      throw AsPictraError(error).Add(Say(MessageId::kCardUnchanged));
    }
  }
  try {
    Replace(cardRoot, held, newSet, cardDevice, reporter, report.written);
  } catch (const std::exception& error) {
    throw AsPictraError(error).Add(report.backups.empty()
                                       ? Say(MessageId::kCardHeldNothing)
                                       : Say(MessageId::kCardBackupIn, {Listed(report.backups)}));
  }
}

}  // namespace pictra
