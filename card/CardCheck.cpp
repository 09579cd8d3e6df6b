#include "card/CardCheck.h"

#include <algorithm>

#include "base/PictraError.h"
#include "card/CardBackup.h"
#include "disk/DiskFiles.h"
#include "logset/LogLayouts.h"
#include "logset/PictureName.h"
#include "logset/SetNames.h"
#include "pictures/PictureCheck.h"
#include "platform/Platform.h"
#include "text/IgnoringCase.h"
#include "text/Messages.h"

namespace pictra {

namespace fs = std::filesystem;

namespace {

using Kind = PhotoEntryFound::Kind;

// Pictures larger than this are only reported as too large, not read.
constexpr std::uintmax_t kMostPictureBytesRead = 64 << 20;

std::string PhotoEntry(std::string_view name) {
  return InSet(kPictureDirectory, name);
}

std::string LogEntry(std::string_view name) {
  return InSet(kLogDirectory, name);
}

std::optional<std::string> DamageOf(const fs::path& file, const PictureDamage& damage) {
  std::string bytes;
  if (std::error_code cause = platform::ReadStart(file, kMostPictureBytesRead, bytes)) {
    return msg::JpegUnreadable(cause);
  }
  return PictureFault(bytes, damage);
}

class Checker {
 public:
  Checker(CardCheck& check, const PictureDamage& damage) : check_(check), damage_(damage) {}

  void Run() {
    const FoundSet& set = check_.set;
    if (!set.photoPresent && !set.logPresent) return;  // no set on it at all
    if (!set.photoReadError.empty()) Add(msg::CheckUnreadable(set.photoReadError));
    CheckLogFiles();
    CheckRecordsAndPictures();
    CheckPhotoEntries();
  }

 private:
  void Add(std::string text, int record = 0, std::string entry = {}, bool mendable = false) {
    check_.findings.push_back({std::move(text), record, std::move(entry), mendable});
  }

  void CheckLogFiles() {
    const FoundSet& set = check_.set;
    for (const LogFileFound& file : set.logFiles) {
      if (!file.present) Add(msg::CheckLogFileMissing(LogEntry(file.name)));
      if (!file.readError.empty()) Add(msg::CheckUnreadable(file.readError));
    }
    const LogFileFound& management = set.logFiles[0];
    const LogFileFound& index = set.logFiles[1];
    const LogFileFound& log = set.logFiles[2];
    const ManagementFound& numbers = set.management;

    if (management.present && management.size != kManagementRecordSize) {
      Add(msg::CheckManagementSize(LogEntry(management.name), management.size));
    }
    if (management.present && !numbers.differences.empty()) {
      Add(msg::CheckLayout(LogEntry(management.name), numbers.differences));
    }
    if (numbers.count && numbers.nextNumber && *numbers.nextNumber != *numbers.count + 1) {
      Add(msg::CheckNextNumber(LogEntry(management.name), *numbers.count, *numbers.nextNumber));
    }
    if (numbers.count && *numbers.count > kMaxPictures) {
      Add(msg::CheckTooManyPictures(LogEntry(management.name), *numbers.count));
    }

    if (index.present && index.size % kPictureIndexEntrySize != 0) {
      Add(msg::CheckPartialEntry(LogEntry(index.name), index.size, kPictureIndexEntrySize));
    }
    if (log.present && log.size % kPictureLogRecordSize != 0) {
      Add(msg::CheckPartialEntry(LogEntry(log.name), log.size, kPictureLogRecordSize));
    }
    // The count of the management record rules; without one the index does.
    const std::string countFile = LogEntry(numbers.count ? management.name : index.name);
    const std::optional<std::size_t> count =
        numbers.count   ? std::optional<std::size_t>(*numbers.count)
        : index.present ? std::optional<std::size_t>(set.index.size())
                        : std::nullopt;
    if (numbers.count && index.present && set.index.size() != *count) {
      Add(msg::CheckCountsDisagree(LogEntry(index.name), set.index.size(), countFile, *count));
    }
    if (count && log.present && set.records.size() != *count) {
      Add(msg::CheckCountsDisagree(LogEntry(log.name), set.records.size(), countFile, *count));
    }
    for (std::size_t i = 0; i < set.index.size(); ++i) {
      const IndexEntryFound& entry = set.index[i];
      const std::uint32_t expected = static_cast<std::uint32_t>(i * kPictureLogRecordSize);
      const bool pointsAtARecord = entry.offset % kPictureLogRecordSize == 0 &&
                                   entry.offset / kPictureLogRecordSize < set.records.size();
      if (entry.flag != kPictureIndexFlag || entry.offset != expected || !pointsAtARecord) {
        Add(msg::CheckIndexEntry(LogEntry(index.name), static_cast<int>(i + 1), entry.flag,
                                 entry.offset, expected, pointsAtARecord));
      }
    }
  }

  // Each record's picture, found by its name without regard to case; each picture checked once.
  void CheckRecordsAndPictures() {
    const FoundSet& set = check_.set;
    std::vector<bool> named(set.photo.size(), false);
    for (std::size_t r = 0; r < set.records.size(); ++r) {
      const LogRecordFound& record = set.records[r];
      const int number = static_cast<int>(r + 1);
      if (!record.differences.empty()) {
        Add(msg::CheckRecordLayout(LogEntry(kPictureLogFile), number, record.differences), number);
      }
      const auto found = std::find_if(set.photo.begin(), set.photo.end(), [&](const auto& entry) {
        return entry.kind == Kind::kFile && SameIgnoringCase(entry.name, record.pictureName);
      });
      if (found == set.photo.end()) {
        check_.pictureOfRecord.push_back(std::nullopt);
        Add(msg::CheckPictureMissing(LogEntry(kPictureLogFile), number,
                                     PhotoEntry(record.pictureName)),
            number, PhotoEntry(record.pictureName));
        continue;
      }
      const std::size_t at = static_cast<std::size_t>(found - set.photo.begin());
      check_.pictureOfRecord.push_back(at);
      if (named[at]) continue;
      named[at] = true;
      CheckPicture(*found, number);
    }
    for (std::size_t at = 0; at < set.photo.size(); ++at) {
      if (!named[at]) check_.unnamed.push_back(at);
    }
  }

  void CheckPicture(const PhotoEntryFound& picture, int number) {
    const std::string entry = PhotoEntry(picture.name);
    if (picture.size == 0) {
      Add(msg::CheckPictureEmpty(entry), number, entry);
    } else if (picture.size > kMaxPictureBytes) {
      Add(msg::CheckPictureTooLarge(entry, picture.size, kMaxPictureBytes), number, entry);
      if (picture.size > kMostPictureBytesRead) return;
    }
    if (picture.size == 0) return;
    if (auto damage = DamageOf(picture.path, damage_)) {
      Add(msg::CheckPictureDamaged(entry, *damage), number, entry);
    }
  }

  void CheckPhotoEntries() {
    const FoundSet& set = check_.set;
    for (std::size_t at : check_.unnamed) {
      const PhotoEntryFound& found = set.photo[at];
      const std::string entry = PhotoEntry(found.name);
      if (IsLeftoverTemporary(found)) {
        Add(msg::CheckLeftoverTemporary(entry), 0, entry, true);
      } else if (found.kind == Kind::kDirectory) {
        Add(msg::CheckDirectoryInPhoto(entry), 0, entry, true);
      } else {
        Add(msg::CheckUnnamedFile(entry, LogEntry(kPictureLogFile)), 0, entry, true);
      }
    }
    for (const PhotoEntryFound& found : set.logTemporaries) {
      Add(msg::CheckLeftoverTemporary(LogEntry(found.name)), 0, LogEntry(found.name), true);
    }
  }

  CardCheck& check_;
  const PictureDamage& damage_;
};

fs::path PathOfEntry(const FoundSet& set, std::string_view entry) {
  for (const PhotoEntryFound& found : set.photo) {
    if (PhotoEntry(found.name) == entry) return found.path;
  }
  for (const PhotoEntryFound& found : set.logTemporaries) {
    if (LogEntry(found.name) == entry) return found.path;
  }
  return {};
}

}  // namespace

int CardCheck::Pictures() const {
  return static_cast<int>(std::count_if(set.photo.begin(), set.photo.end(), [](const auto& entry) {
    return entry.kind == Kind::kFile && !IsLeftoverTemporary(entry);
  }));
}

int CardCheck::LogFiles() const {
  return static_cast<int>(std::count_if(set.logFiles.begin(), set.logFiles.end(),
                                        [](const LogFileFound& file) { return file.present; }));
}

std::string CardCheck::Summary() const {
  return msg::CheckSummary(Pictures(), LogFiles(), static_cast<int>(findings.size()));
}

std::vector<SetEntry> CardCheck::Mendable() const {
  std::vector<SetEntry> entries;
  for (const Finding& finding : findings) {
    if (finding.mendable) entries.push_back({PathOfEntry(set, finding.entry), finding.entry});
  }
  return entries;
}

bool CardCheck::NeedsNewSet() const {
  return std::any_of(findings.begin(), findings.end(),
                     [](const Finding& finding) { return !finding.mendable; });
}

CardCheck CheckCardSet(const fs::path& root, const PictureDamage& damage) {
  CardCheck check;
  check.set = ReadCardSet(root);
  Checker(check, damage).Run();
  return check;
}

CardMend MendCardSet(const fs::path& root, const fs::path& startDirectory, const std::tm& now,
                     const PictureDamage& damage) {
  CardMend mend;
  for (std::string_view directory : {kPictureDirectory, kLogDirectory}) {
    const fs::path path = EntryNamed(root, directory);
    std::error_code error;
    if (fs::is_symlink(path, error)) throw PictraError(msg::MendRefusedThroughLink(path));
  }
  const std::vector<SetEntry> entries = CheckCardSet(root, damage).Mendable();
  if (entries.empty()) return mend;
  mend.backup = BackUpCardEntries(startDirectory, entries, now);
  try {
    for (const SetEntry& entry : entries) {
      RemoveEntry(entry.path);
      mend.moved.push_back(entry.inSet);
    }
    for (std::string_view directory : {kPictureDirectory, kLogDirectory}) {
      const fs::path path = EntryNamed(root, directory);
      std::error_code error;
      if (fs::is_directory(path, error)) FlushDirectoryOf(path);
    }
  } catch (const PictraError& error) {
    throw PictraError(std::string(error.what()) + "\n" + msg::MendBackupIn(mend.backup));
  }
  return mend;
}

}  // namespace pictra
