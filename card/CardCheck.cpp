#include "card/CardCheck.h"

#include <algorithm>
#include <array>
#include <unordered_map>

#include "card/CardBackup.h"
#include "disk/DiskFiles.h"
#include "logset/LogFields.h"
#include "logset/LogLayouts.h"
#include "logset/PictureName.h"
#include "logset/SetNames.h"
#include "pictures/PictureCheck.h"
#include "platform/Platform.h"
#include "text/IgnoringCase.h"
#include "text/Messages.h"
#include "text/TextCodecs.h"

namespace pictra {

namespace fs = std::filesystem;

namespace {

using Kind = PhotoEntryFound::Kind;

std::string PhotoEntry(std::string_view name) {
  return InSet(kPictureDirectory, name);
}

std::string LogEntry(std::string_view name) {
  return InSet(kLogDirectory, name);
}

std::optional<Message> DamageOf(const fs::path& file, const PictureDamage& damage) {
  std::string bytes;
  // Only pictures the listing found small enough are read, and no further than the radio reads: a
  // file that grew since it was listed reads as cut short.
  if (std::error_code cause = platform::ReadStart(file, kMaxPictureBytes, bytes)) {
    return Say(MessageId::kJpegUnreadable, {cause});
  }
  return PictureFault(bytes, damage);
}

// The number n when name is PictureName(n) (1 <= n <= 30), without regard to case; 0 otherwise.
int SetNumberOf(std::string_view name) {
  constexpr std::size_t kDigitsAt = 1 + kRadioId.size();
  if (name.size() != kPictureNameSize) return 0;
  int n = 0;
  for (std::size_t i = kDigitsAt; i < kDigitsAt + 6; ++i) {
    if (name[i] < '0' || name[i] > '9') return 0;
    n = n * 10 + (name[i] - '0');
  }
  return n >= 1 && n <= kMaxPictures && SameIgnoringCase(name, PictureName(n)) ? n : 0;
}

// The name field of record as found.
std::string_view NameFieldOf(const LogRecordFound& record) {
  for (const LogField& field : kPictureLogRecordFields) {
    if (field.kind == FieldKind::kPictureName) return FieldIn(record.bytes, field);
  }
  return {};
}

// Whether record's name field names a picture: characters up to its trailing blanks, 0x00 or
// 0xFF, none of which a name in PHOTO cannot hold, ending in ".jpg" in any case.
bool NamesAPicture(const LogRecordFound& record) {
  const std::string_view field = NameFieldOf(record);
  const std::size_t last = field.find_last_not_of(std::string_view(" \0\xFF", 3));
  if (last == std::string_view::npos) return false;
  const std::string_view name = field.substr(0, last + 1);
  constexpr std::string_view kEnding = ".jpg";
  return name.size() > kEnding.size() &&
         SameIgnoringCase(name.substr(name.size() - kEnding.size()), kEnding) &&
         std::all_of(name.begin(), name.end(), [](char c) {
           return PrintableInWindows1252(static_cast<unsigned char>(c)) &&
                  std::string_view("/\\").find(c) == std::string_view::npos;
         });
}

// A finding and what the radio does about it, as sentences.
Message WithRadio(Message finding, MessageId radio) {
  return Sentences({std::move(finding), Say(radio)});
}

// A finding about an entry PICTRA cannot back up: the user must remove it.
Message ByHandIf(bool byHand, Message finding) {
  return byHand ? WithRadio(std::move(finding), MessageId::kRemoveByHand) : finding;
}

// An entry of PHOTO that is no picture file: the radio fails on it.
Message NoPictureFile(const std::string& entry, Kind kind) {
  return WithRadio(Say(MessageId::kCheckNoPictureFile, {entry, KindName(kind)}),
                   MessageId::kRadioFails);
}

Message EachAfterSemicolon(std::vector<Message> parts) {
  return Message::Joined(std::move(parts), "; ");
}

// differing of the read entries differ from the layout; whole counts the file's entries, of
// which only those in the first bytesRead bytes were read.
Message EntriesDiffer(std::size_t differing, std::size_t read, std::uintmax_t whole,
                      std::uintmax_t bytesRead) {
  const auto count = static_cast<long long>(differing);
  if (read == whole) return SayCounted(MessageId::kEntriesDiffer, count, {read});
  return SayCounted(MessageId::kEntriesDifferOfFirst, count, {read, whole, Grouped(bytesRead)});
}

// One index entry's fields that differ.
Message IndexEntryDiffers(int number, int flag, std::uint32_t offset, std::uint32_t expected) {
  std::vector<Message> parts;
  if (flag != kPictureIndexFlag) {
    parts.push_back(
        Say(MessageId::kIndexEntryBegins, {HexOf(std::string(1, static_cast<char>(flag)))}));
  }
  if (offset != expected) parts.push_back(Say(MessageId::kIndexEntryPoints, {offset, expected}));
  return Say(MessageId::kIndexEntryDiffers, {number, Joined(parts)});
}

std::string Lowered(std::string_view name) {
  std::string lowered(name);
  std::transform(lowered.begin(), lowered.end(), lowered.begin(), LowerAscii);
  return lowered;
}

class Checker {
 public:
  Checker(CardCheck& check, const PictureDamage& damage) : check_(check), damage_(damage) {}

  void Run() {
    const FoundSet& set = check_.set;
    if (!set.photoPresent && !set.logPresent && !set.photoInstead && !set.logInstead &&
        !set.photoReadError && !set.logReadError) {
      return;  // no set on it at all
    }
    checked_.assign(set.photo.size(), false);
    showable_.assign(set.photo.size(), false);
    for (std::size_t at = 0; at < set.photo.size(); ++at) {
      auto& names = set.photo[at].kind == Kind::kFile ? files_ : others_;
      names.emplace(Lowered(set.photo[at].name), at);
    }
    CheckSetDirectories();
    CheckLogFiles();
    CheckRecordsAndPictures();
    CheckPhotoEntries();
    FindRewrite();
    AddSetPicturesNotDescribed();
  }

 private:
  Finding& Add(Message text, int record = 0, std::string entry = {}) {
    Finding& finding = check_.findings.emplace_back();
    finding.text = std::move(text);
    finding.record = record;
    finding.entry = std::move(entry);
    return finding;
  }

  // A finding about an entry that the mend backs up and removes, or, when it cannot, the user.
  void AddAbout(Message text, std::string entry, const fs::path& path, bool movable) {
    Finding& finding = Add(std::move(text), 0, std::move(entry));
    finding.path = path;
    finding.mendable = movable;
    finding.byHand = !movable;
  }

  // A leftover temporary: backed up and removed by the mend, unless it holds the same bytes as its
  // file beside it, whose clusters it may share (LeftoverEqualsFinal): only the user may take
  // that one away, after a check of the drive.
  void AddLeftover(const std::string& entry, const std::string& finalEntry, const fs::path& path) {
    if (LeftoverEqualsFinal(path)) {
      AddAbout(Say(MessageId::kCheckLeftoverEqualsItsFile, {entry, finalEntry}), entry, path,
               false);
    } else {
      AddAbout(Say(MessageId::kCheckLeftoverTemporary, {entry}), entry, path, true);
    }
  }

  // "<entry> ist beschädigt: " and what makes it so, in words; the fields that differ go below
  // it as details.
  void AddDamaged(std::string_view entry, std::vector<Message> what,
                  const std::vector<Message>& details) {
    Add(WithRadio(
            Say(MessageId::kCheckLogFileDamaged, {entry, EachAfterSemicolon(std::move(what))}),
            MessageId::kRadioMisreads),
        0, std::string(entry))
        .details = AScreenfulOf(details);
  }

  void CheckSetDirectories() {
    const FoundSet& set = check_.set;
    for (const std::optional<PhotoEntryFound>* instead : {&set.photoInstead, &set.logInstead}) {
      if (!*instead) continue;
      const PhotoEntryFound& found = **instead;
      // A file is moved aside; a link there the mend refuses to work through.
      const bool movable = found.kind == Kind::kFile;
      AddAbout(ByHandIf(!movable, WithRadio(Say(MessageId::kCheckNotADirectory,
                                                {found.name, KindName(found.kind)}),
                                            MessageId::kRadioFindsNoSet)),
               found.name, found.path, movable);
    }
    // A link to a directory elsewhere is read through; only the user can put the directory itself
    // in its place.
    for (const fs::path* link : {&set.photoLink, &set.logLink}) {
      if (!link->empty())
        AddAbout(Say(MessageId::kReachedThroughLink, {*link}), link->filename().string(), *link,
                 false);
    }
    if (set.photoReadError) AddUnreadable(*set.photoReadError);
    if (set.logReadError) AddUnreadable(*set.logReadError);
  }

  void AddUnreadable(const Message& error) {
    Add(WithRadio(Say(MessageId::kCheckUnreadable, {error}), MessageId::kRadioShowsError));
  }

  void AddLogFileMissing(const std::string& entry) {
    Add(WithRadio(Say(MessageId::kCheckLogFileMissing, {entry}), MessageId::kRadioFindsNoSet));
  }

  // Each log file that is not what the radio writes gets one finding: what is wrong in words,
  // the fields that differ below it.
  void CheckLogFiles() {
    const FoundSet& set = check_.set;
    if (!set.logPresent) {
      // A QSOLOG the system cannot look at has that for its finding.
      if (!set.logInstead && !set.logReadError) {
        for (const LogFileFound& file : set.logFiles) {
          AddLogFileMissing(LogEntry(file.name));
        }
      }
      return;
    }
    const std::size_t before = check_.findings.size();
    bool complete = true;  // all three stand and were read
    for (const LogFileFound& file : set.logFiles) {
      const std::string entry = LogEntry(file.name);
      if (file.instead) {
        AddAbout(
            ByHandIf(!CanBackUp(*file.instead), WithRadio(Say(MessageId::kCheckLogFileNotAFile,
                                                              {entry, KindName(*file.instead)}),
                                                          MessageId::kRadioFindsNoSet)),
            entry, file.path, CanBackUp(*file.instead));
      } else if (file.readError && (file.present || !set.logReadError)) {
        AddUnreadable(*file.readError);
      } else if (!file.present) {
        // In a QSOLOG that cannot be read, a file not found, or not looked at, may still stand:
        // the finding about QSOLOG says why.
        if (!set.logReadError) AddLogFileMissing(entry);
      }
      complete = complete && file.present && !file.readError;
    }
    const LogFileFound& management = set.logFiles[0];
    const LogFileFound& index = set.logFiles[1];
    const LogFileFound& log = set.logFiles[2];
    const ManagementFound& numbers = set.management;
    auto readable = [](const LogFileFound& file) { return file.present && !file.readError; };

    // The count of the management record rules; without one the index does. But where the index
    // and the records agree with each other and with PHOTO, the management record is the one
    // that disagrees.
    std::optional<std::size_t> count;
    std::string countEntry;
    const std::optional<std::size_t> described = CountBothDescribe(index, log);
    const bool managementAlone = numbers.count && described &&
                                 *described == static_cast<std::size_t>(check_.Pictures()) &&
                                 static_cast<std::size_t>(*numbers.count) != *described;
    if (managementAlone) {
      count = described;
      countEntry = LogEntry(index.name);
    } else if (numbers.count) {
      count = static_cast<std::size_t>(*numbers.count);
      countEntry = LogEntry(management.name);
    } else if (readable(index)) {
      count = static_cast<std::size_t>(index.size / kPictureIndexEntrySize);
      countEntry = LogEntry(index.name);
    }

    if (readable(management)) {
      std::vector<Message> what;
      if (management.size != kManagementRecordSize) {
        what.push_back(Say(MessageId::kLogSizeInstead,
                           {Grouped(management.size), Grouped(kManagementRecordSize)}));
      } else if (!numbers.differences.empty()) {
        what.push_back(Say(MessageId::kManagementDiffers));
      }
      if (managementAlone) {
        what.push_back(
            SayCounted(MessageId::kManagementCountAgainstOthers, *numbers.count,
                       {LogEntry(index.name), LogEntry(log.name),
                        SayCounted(MessageId::kPictures, static_cast<long long>(*described))}));
      }
      if (numbers.count && numbers.nextNumber && *numbers.nextNumber != *numbers.count + 1) {
        what.push_back(
            Say(MessageId::kManagementNextNumber, {SayCounted(MessageId::kPictures, *numbers.count),
                                                   *numbers.nextNumber, *numbers.count + 1}));
      }
      if (numbers.count && *numbers.count > kMaxPictures) {
        what.push_back(Say(MessageId::kManagementTooManyPictures, {*numbers.count}));
      }
      if (!what.empty()) {
        std::vector<Message> details;
        if (!numbers.differences.empty()) {
          details.push_back(EachAfterSemicolon(numbers.differences));
        }
        AddDamaged(LogEntry(management.name), std::move(what), details);
      }
    }

    if (readable(index)) {
      std::vector<Message> what =
          SizeAgainstCount(index, kPictureIndexEntrySize, count, countEntry);
      std::vector<Message> details;
      for (std::size_t i = 0; i < set.index.size(); ++i) {
        const IndexEntryFound& entry = set.index[i];
        const auto expected = static_cast<std::uint32_t>(i * kPictureLogRecordSize);
        if (entry.flag != kPictureIndexFlag || entry.offset != expected) {
          details.push_back(
              IndexEntryDiffers(static_cast<int>(i + 1), entry.flag, entry.offset, expected));
        }
      }
      if (!details.empty()) {
        what.push_back(EntriesDiffer(details.size(), set.index.size(),
                                     index.size / kPictureIndexEntrySize, kMostLogBytesRead));
      }
      if (!what.empty()) AddDamaged(LogEntry(index.name), std::move(what), details);
    }

    if (readable(log)) {
      // Besides the file's size only what a record names is judged: the radio fills the other
      // fields as it sees fit. A record of the set that names no picture at all is the file's
      // fault; one whose picture is missing is told with the picture.
      std::vector<Message> what = SizeAgainstCount(log, kPictureLogRecordSize, count, countEntry);
      const std::size_t ofTheSet = std::min({set.records.size(), count.value_or(set.records.size()),
                                             static_cast<std::size_t>(kMaxPictures)});
      std::vector<Message> details;
      for (std::size_t r = 0; r < ofTheSet; ++r) {
        if (NamesAPicture(set.records[r])) continue;
        details.push_back(Say(MessageId::kRecordNamesNoPicture,
                              {r + 1, ShownWindows1252(NameFieldOf(set.records[r]))}));
      }
      if (!details.empty()) {
        what.push_back(SayCounted(MessageId::kRecordsNameNoPicture,
                                  static_cast<long long>(details.size()), {ofTheSet}));
      }
      if (!what.empty()) AddDamaged(LogEntry(log.name), std::move(what), details);
    }
    check_.logFilesSound = complete && !set.logReadError && check_.findings.size() == before;
  }

  // The count that the index and the records both give by their whole sizes, when they agree.
  static std::optional<std::size_t> CountBothDescribe(const LogFileFound& index,
                                                      const LogFileFound& log) {
    auto entries = [](const LogFileFound& file, std::size_t size) -> std::optional<std::size_t> {
      if (!file.present || file.readError || file.size % size != 0) return std::nullopt;
      return static_cast<std::size_t>(file.size / size);
    };
    const auto inIndex = entries(index, kPictureIndexEntrySize);
    const auto inLog = entries(log, kPictureLogRecordSize);
    return inIndex && inIndex == inLog ? inIndex : std::nullopt;
  }

  // What is wrong with the size of a log file of entries of entrySize: against the count the set
  // names (when another file names it), or in itself.
  static std::vector<Message> SizeAgainstCount(const LogFileFound& file, std::size_t entrySize,
                                               const std::optional<std::size_t>& count,
                                               const std::string& countEntry) {
    std::vector<Message> what;
    const std::uintmax_t entries = file.size / entrySize;
    if (count && countEntry != LogEntry(file.name)) {
      if (file.size != entrySize * *count) {
        what.push_back(
            Say(MessageId::kLogSizeForCount,
                {Grouped(file.size), entrySize, *count, Grouped(entrySize * *count), countEntry,
                 SayCounted(MessageId::kPictures, static_cast<long long>(*count))}));
      }
      return what;
    }
    if (file.size % entrySize != 0)
      what.push_back(Say(MessageId::kLogSizeNoMultiple, {Grouped(file.size), entrySize}));
    if (entries > static_cast<std::uintmax_t>(kMaxPictures)) {
      what.push_back(Say(MessageId::kLogTooManyEntries, {Grouped(file.size), entries}));
    }
    return what;
  }

  std::optional<std::size_t> Find(const std::unordered_map<std::string, std::size_t>& names,
                                  std::string_view name) const {
    const auto found = names.find(Lowered(name));
    return found == names.end() ? std::nullopt : std::optional<std::size_t>(found->second);
  }

  // Each record's picture, found by its name without regard to case; each picture checked once.
  // A record may name any picture: the radio numbers what it receives as it likes. One whose
  // picture is missing, or that names none, is told here.
  void CheckRecordsAndPictures() {
    const FoundSet& set = check_.set;
    std::vector<bool> named(set.photo.size(), false);
    for (std::size_t r = 0; r < set.records.size(); ++r) {
      const LogRecordFound& record = set.records[r];
      const int number = static_cast<int>(r + 1);
      const std::optional<std::size_t> at = Find(files_, record.pictureName);
      check_.pictureOfRecord.push_back(at);
      if (!at) {
        // One that names no picture is told with its log file, as are records beyond 30.
        if (number > kMaxPictures) continue;
        if (NamesAPicture(record)) {
          const std::optional<std::size_t> other = Find(others_, record.pictureName);
          const std::string entry = PhotoEntry(record.pictureName);
          // What stands under that name instead, if anything.
          Add(other ? Say(MessageId::kCheckPictureMissingInstead,
                          {LogEntry(kPictureLogFile), number, entry,
                           KindName(set.photo[*other].kind)})
                    : Say(MessageId::kCheckPictureMissing,
                          {LogEntry(kPictureLogFile), number, entry}),
              number, entry);
        }
        continue;
      }
      if (named[*at]) continue;
      named[*at] = true;
      CheckPicture(*at, number);
    }
    for (std::size_t at = 0; at < set.photo.size(); ++at) {
      if (!named[at]) check_.unnamed.push_back(at);
    }
  }

  void CheckPicture(std::size_t at, int number) {
    const PhotoEntryFound& picture = check_.set.photo[at];
    const std::string entry = PhotoEntry(picture.name);
    checked_[at] = true;
    const std::size_t before = check_.findings.size();
    if (picture.size == 0) {
      Add(WithRadio(Say(MessageId::kCheckPictureEmpty, {entry}), MessageId::kRadioShowsError),
          number, entry);
    } else if (picture.size > kMaxPictureBytes) {
      Add(WithRadio(Say(MessageId::kCheckPictureTooLarge,
                        {entry, Grouped(picture.size), Grouped(kMaxPictureBytes)}),
                    MessageId::kRadioShowsError),
          number, entry);
    }
    // A picture too large for the radio has that for its finding; it is not read.
    if (picture.size > 0 && picture.size <= kMaxPictureBytes) {
      if (auto damage = DamageOf(picture.path, damage_)) {
        Add(WithRadio(Say(MessageId::kCheckPictureDamaged, {entry, *damage}),
                      MessageId::kRadioShowsError),
            number, entry);
      }
    }
    showable_[at] = check_.findings.size() == before;
  }

  // Whether the picture at is one the radio can show, checked without a finding of its own.
  bool Showable(std::size_t at) {
    if (checked_[at]) return showable_[at];
    const PhotoEntryFound& picture = check_.set.photo[at];
    checked_[at] = true;
    showable_[at] =
        picture.size > 0 && picture.size <= kMaxPictureBytes && !DamageOf(picture.path, damage_);
    return showable_[at];
  }

  void CheckPhotoEntries() {
    const FoundSet& set = check_.set;
    const LogFileFound& log = set.logFiles[2];
    // Whether no record names a file is certain when QSOPCTDIR.dat was read whole, or when there
    // is none.
    const bool recordsKnown =
        !set.logReadError && (!log.present || (!log.readError && log.size <= kMostLogBytesRead));
    for (std::size_t at : check_.unnamed) {
      const PhotoEntryFound& found = set.photo[at];
      const std::string entry = PhotoEntry(found.name);
      if (IsLeftoverTemporary(found)) {
        AddLeftover(entry, PhotoEntry(PathText(FinalPathOf(found.path).filename())), found.path);
        continue;
      }
      switch (found.kind) {
        case Kind::kDirectory:
          AddAbout(Say(MessageId::kCheckDirectoryInPhoto, {entry}), entry, found.path, true);
          break;
        case Kind::kLink:
          AddAbout(NoPictureFile(entry, found.kind), entry, found.path, true);
          break;
        case Kind::kFifo:
        case Kind::kOther:
          AddAbout(ByHandIf(true, NoPictureFile(entry, found.kind)), entry, found.path, false);
          break;
        case Kind::kFile:
          if (!check_.logFilesSound && SetNumberOf(found.name) > 0) {
            // Named as the set names its pictures, while the log files cannot say otherwise.
            setPictures_.push_back(entry);
            CheckPicture(at, 0);
          } else if (recordsKnown) {
            AddAbout(Say(MessageId::kCheckUnnamedFile, {entry, LogEntry(kPictureLogFile)}), entry,
                     found.path, true);
          } else {
            AddAbout(Say(MessageId::kCheckFileOfNoSet, {entry}), entry, found.path, true);
          }
          break;
      }
    }
    for (const PhotoEntryFound& found : set.logTemporaries) {
      AddLeftover(LogEntry(found.name), LogEntry(PathText(FinalPathOf(found.path).filename())),
                  found.path);
    }
  }

  // New log files mend the set when PHOTO holds pictures 1..k without a gap, each one the radio
  // can show, that the log files do not describe.
  void FindRewrite() {
    const FoundSet& set = check_.set;
    if (!set.photoPresent || set.photoReadError) return;
    std::array<std::optional<std::size_t>, kMaxPictures + 1> byNumber{};
    int highest = 0;
    for (std::size_t at = 0; at < set.photo.size(); ++at) {
      const int n = SetNumberOf(set.photo[at].name);
      if (n == 0) continue;
      // Two entries of one name in different case, or one that is no file: no set to describe.
      if (byNumber[n] || set.photo[at].kind != Kind::kFile) return;
      byNumber[n] = at;
      highest = std::max(highest, n);
    }
    if (highest == 0) return;
    for (int n = 1; n <= highest; ++n) {
      if (!byNumber[n] || !Showable(*byNumber[n])) return;
    }
    if (check_.logFilesSound && set.management.count == highest) return;
    // What stands in the log files' places must be movable into the backup.
    if (set.logInstead && set.logInstead->kind != Kind::kFile) return;
    for (const LogFileFound& file : set.logFiles) {
      if (file.instead && !CanBackUp(*file.instead)) return;
    }
    check_.rewritable = highest;
  }

  void AddSetPicturesNotDescribed() {
    if (setPictures_.empty()) return;
    const auto pictures = static_cast<long long>(setPictures_.size());
    // New log files mend them when rewritable, else only a new set does.
    Finding& finding =
        Add(Sentences({SayCounted(MessageId::kCheckSetPicturesNotDescribed, pictures),
                       check_.rewritable > 0 ? SayCounted(MessageId::kRewriteMendsThem, pictures)
                                             : Say(MessageId::kNewSetMendsThem)}));
    finding.details = AScreenfulOf(Plain(setPictures_));
    finding.entries = std::move(setPictures_);
  }

  CardCheck& check_;
  const PictureDamage& damage_;
  // PHOTO's entries by their name in lower case: the files, and the others.
  std::unordered_map<std::string, std::size_t> files_, others_;
  std::vector<bool> checked_, showable_;  // of each entry of PHOTO, as a picture
  std::vector<std::string> setPictures_;  // named as a set's, no sound log file describes them
};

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

Message CardCheck::Summary() const {
  return Say(
      MessageId::kCheckSummary,
      {SayCounted(MessageId::kPictures, Pictures()), SayCounted(MessageId::kLogFiles, LogFiles()),
       SayCounted(MessageId::kFindings, static_cast<int>(findings.size()))});
}

std::vector<SetEntry> CardCheck::Mendable() const {
  std::vector<SetEntry> entries;
  for (const Finding& finding : findings) {
    if (finding.mendable) entries.push_back({finding.path, finding.entry});
  }
  return entries;
}

bool CardCheck::NeedsNewSet() const {
  return std::any_of(findings.begin(), findings.end(),
                     [](const Finding& finding) { return !finding.mendable && !finding.byHand; });
}

CardCheck CheckCardSet(const fs::path& root, const PictureDamage& damage, Reporter* reporter) {
  CardCheck check;
  check.set = ReadCardSet(root, reporter);
  Checker(check, damage).Run();
  return check;
}

}  // namespace pictra
