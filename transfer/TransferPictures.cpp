#include "transfer/TransferPictures.h"

#include <algorithm>
#include <stdexcept>

#include "base/PictraError.h"
#include "disk/DiskFiles.h"
#include "logset/PictureName.h"
#include "logset/SetNames.h"
#include "pictures/PictureCheck.h"
#include "platform/Platform.h"
#include "text/Messages.h"

namespace pictra {

namespace fs = std::filesystem;

namespace {

// A marked entry as the acceptance pass found it.
struct Candidate {
  std::string name;
  bool found = false;
  std::optional<std::string> bytes;  // read when it fits the transceiver
  platform::FileStamp stamp;
  std::optional<CompletedPicture> completed;  // a continued set holds it already
  std::optional<Message>
      notAFile;  // what stands there instead of a file: a directory, a FIFO, a device
};

// The continued picture whose record names the entry, still the source that was read (by its
// size and bytes, IsRecordedSource); nullopt when none does.
std::optional<std::size_t> ContinuedByRecord(const PhotoSet& set, const fs::path& startDirectory,
                                             const std::string& name,
                                             platform::FileStamp* stamp = nullptr) {
  for (std::size_t i = 0; i < set.continued.size(); ++i) {
    const auto& recorded = set.continued[i].recorded;
    if (!recorded || recorded->name != name) continue;
    // A name may come twice: a file moved, then another of its name placed by a later run.
    platform::FileStamp now;
    if (!IsRecordedSource(*recorded, startDirectory / PathFromUtf8(name), now)) continue;
    if (stamp) *stamp = now;
    return i;
  }
  return std::nullopt;
}

// Deletes sources whose pictures stand complete in PHOTO, once PHOTO's entries have reached the
// disk. A source that is no longer the file that was read stays, and a box names it. Every
// source is tried; those that could not be deleted stay in the set for the next run, and the
// first failure is thrown afterwards.
void DeleteSources(const fs::path& startDirectory, const fs::path& pictureDirectory,
                   std::vector<PlacedSource> sources, PhotoSet& set, Reporter& reporter) {
  if (sources.empty()) return;
  set.undeletedSources = sources;
  FlushDirectoryOf(pictureDirectory);
  std::optional<PictraError> firstFailure;
  std::vector<PlacedSource> left;
  for (const PlacedSource& source : sources) {
    const fs::path path = startDirectory / PathFromUtf8(source.name);
    platform::FileStamp now;
    if (platform::StampOf(path, now) || now != source.stamp) {
      reporter.ShowError(Say(MessageId::kSourceChangedDuringRun, {source.name}));
      continue;
    }
    std::error_code error;
    fs::remove(path, error);
    if (!error) continue;
    left.push_back(source);
    if (!firstFailure) {
      firstFailure = PictraError(FileError(MessageId::kCannotDeleteFile, path, error));
    }
  }
  set.undeletedSources = std::move(left);
  if (firstFailure) throw *firstFailure;
}

// The record of each accepted picture, numbered after the set's pictures.
std::vector<RecordedPicture> RecordsOf(const std::vector<AcceptedPicture>& accepted,
                                       int pictureCount) {
  std::vector<RecordedPicture> records;
  for (const AcceptedPicture& picture : accepted) {
    const std::uint64_t copyHash = CopyHash(picture.bytes);
    records.push_back({pictureCount + static_cast<int>(records.size()) + 1, picture.name,
                       picture.readStamp, picture.shrunk, picture.bytes.size(), copyHash,
                       picture.shrunk ? picture.sourceHash : copyHash});
  }
  return records;
}

// Writes the accepted pictures into PHOTO after the set's pictures, counting each one as it
// lands, then deletes the sources of the moved ones. When a copy fails, the pictures copied
// before it are still moved. With keepRecord, the record covers the pictures to come before the
// first of them lands, so that it covers PHOTO whenever the process stops.
void WritePictures(const std::vector<AcceptedPicture>& accepted, const fs::path& startDirectory,
                   const fs::path& pictureDirectory, PhotoSet& set, Reporter& reporter) {
  const std::vector<RecordedPicture> records = RecordsOf(accepted, set.pictureCount);
  if (set.keepRecord && !accepted.empty()) {
    std::vector<RecordedPicture> planned = set.recorded;
    planned.insert(planned.end(), records.begin(), records.end());
    WriteSetRecord(startDirectory, planned);
  }
  std::vector<PlacedSource> copied;
  try {
    for (std::size_t i = 0; i < accepted.size(); ++i) {
      const AcceptedPicture& picture = accepted[i];
      // Between pictures the set is as a crash leaves it: the next run continues it.
      if (reporter.StopRequested()) {
        throw WorkStopped(Work::kMovingPictures, set.pictureCount, static_cast<int>(i));
      }
      reporter.ReportProgress({Work::kMovingPictures, i, accepted.size(), 0, 0, true});
      const std::string newName = PictureName(set.pictureCount + 1);
      reporter.AddProgressLine(Message::Plain(newName));
      StagedFile(pictureDirectory / newName, picture.bytes, MessageId::kCannotCreateFile).Commit();
      ++set.pictureCount;
      set.recorded.push_back(records[i]);
      if (picture.shrunk) {
        set.shrunkOriginals.push_back({picture.name, picture.readStamp});
      } else {
        copied.push_back({picture.name, picture.readStamp});
      }
    }
  } catch (...) {
    try {
      DeleteSources(startDirectory, pictureDirectory, std::move(copied), set, reporter);
    } catch (const PictraError&) {
      // The first failure is the one to report; these sources wait for the next run.
    }
    throw;
  }
  DeleteSources(startDirectory, pictureDirectory, std::move(copied), set, reporter);
}

// The marks of the entries the set does not hold already.
std::vector<bool> MarksToPlace(const PhotoSet& set, const fs::path& startDirectory,
                               const std::vector<std::string>& entries,
                               const std::vector<bool>& selected) {
  if (selected.size() != entries.size()) throw std::invalid_argument("one mark per entry");
  std::vector<bool> toPlace = selected;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (toPlace[i] && AlreadyPlaced(set, startDirectory, entries[i])) toPlace[i] = false;
  }
  return toPlace;
}

}  // namespace

void RefusePictureDirectoryLeadingBack(const fs::path& pictureDirectory,
                                       const fs::path& startDirectory) {
  std::error_code ignored;
  if (fs::equivalent(pictureDirectory, startDirectory, ignored)) {
    throw PictraError(Say(MessageId::kLeadsBackToPictureDirectory, {pictureDirectory}));
  }
}

std::vector<ShrinkResult> PictureShrinker::ShrinkAll(const std::vector<fs::path>& pictures,
                                                     std::uintmax_t maxBytes) {
  std::vector<ShrinkResult> shrunk;
  for (const fs::path& picture : pictures) shrunk.push_back(Shrink(picture, maxBytes));
  return shrunk;
}

PhotoSet ContinuedSet(const fs::path& startDirectory, int count) {
  PhotoSet set;
  set.pictureCount = count;
  set.keepRecord = true;
  set.recorded = RecordMatchingPhoto(startDirectory, count);
  for (int n = 1; n <= count; ++n) {
    ContinuedPicture picture{n, std::nullopt, {}};
    const auto recorded = std::find_if(set.recorded.begin(), set.recorded.end(),
                                       [&](const RecordedPicture& r) { return r.number == n; });
    if (recorded != set.recorded.end()) {
      picture.recorded = *recorded;
    } else {
      // What a source must hold to be this picture; a picture that cannot be read is no one's.
      std::string bytes;
      if (platform::ReadStart(startDirectory / kPictureDirectory / PictureName(n),
                              kMaxPictureBytes + 1, bytes) ||
          bytes.size() > kMaxPictureBytes) {
        continue;
      }
      picture.bytes = std::move(bytes);
    }
    set.continued.push_back(std::move(picture));
  }
  return set;
}

bool AlreadyPlaced(const PhotoSet& set, const fs::path& startDirectory, const std::string& name) {
  auto unchanged = [&](const PlacedSource& source) {
    platform::FileStamp now;
    return source.name == name && !platform::StampOf(startDirectory / PathFromUtf8(name), now) &&
           now == source.stamp;
  };
  return std::any_of(set.undeletedSources.begin(), set.undeletedSources.end(), unchanged) ||
         std::any_of(set.shrunkOriginals.begin(), set.shrunkOriginals.end(), unchanged);
}

int PicturesToPlace(const PhotoSet& set, const fs::path& startDirectory,
                    const std::vector<std::string>& entries, const std::vector<bool>& selected) {
  const std::vector<bool> toPlace = MarksToPlace(set, startDirectory, entries, selected);
  int count = 0;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (toPlace[i] && !ContinuedByRecord(set, startDirectory, entries[i])) ++count;
  }
  return count;
}

bool HasRoomFor(const PhotoSet& set, const fs::path& startDirectory,
                const std::vector<std::string>& entries, const std::vector<bool>& selected) {
  return set.pictureCount >= 0 &&
         set.pictureCount + PicturesToPlace(set, startDirectory, entries, selected) <= kMaxPictures;
}

Acceptance AcceptPictures(const std::vector<std::string>& entries,
                          const std::vector<bool>& selected, const fs::path& startDirectory,
                          const PhotoSet& set, Reporter& reporter, PictureShrinker* shrinker,
                          const PictureDamage& decode) {
  // Entries whose pictures an earlier run placed, still listed and marked, are not placed again.
  const std::vector<bool> toPlace = MarksToPlace(set, startDirectory, entries, selected);
  std::vector<bool> continuedMet(set.continued.size(), false);
  std::vector<Candidate> candidates;
  std::vector<fs::path> tooLarge;
  const auto marked = static_cast<std::uint64_t>(std::count(toPlace.begin(), toPlace.end(), true));
  std::uint64_t read = 0;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (!toPlace[i]) continue;
    StopPoint(reporter, Work::kReadingPictures);  // nothing has moved yet
    reporter.ReportProgress({Work::kReadingPictures, read++, marked, 0, 0, true});
    Candidate candidate;
    candidate.name = entries[i];
    platform::FileStamp stamp;
    if (const auto at = ContinuedByRecord(set, startDirectory, candidate.name, &stamp)) {
      continuedMet[*at] = true;
      const RecordedPicture& recorded = *set.continued[*at].recorded;
      candidate.completed =
          CompletedPicture{candidate.name, recorded.number, recorded.shrunk, stamp};
      candidates.push_back(std::move(candidate));
      continue;
    }
    const fs::path source = startDirectory / PathFromUtf8(candidate.name);
    // A link is followed: its target's content goes into the set, the target stays.
    std::error_code statusError;
    const fs::file_type type = fs::status(source, statusError).type();
    if (type != fs::file_type::regular && type != fs::file_type::not_found &&
        type != fs::file_type::none) {
      candidate.notAFile = KindInWords(type);
      candidates.push_back(std::move(candidate));
      continue;
    }
    platform::FileSnapshot snapshot;
    if (std::error_code error = platform::Snapshot(source, kMaxPictureBytes, snapshot)) {
      if (!platform::IsMissing(error)) {
        throw PictraError(FileError(MessageId::kCannotOpenFile, source, error));
      }
      snapshot.regular = false;
    }
    candidate.found = snapshot.regular;
    candidate.stamp = snapshot.stamp;
    // The size of what was read, should the file have grown since it was opened.
    if (snapshot.bytes && snapshot.bytes->size() <= kMaxPictureBytes) {
      // A picture of the continued set that no record tells, by its bytes: each one once.
      for (std::size_t c = 0; c < set.continued.size(); ++c) {
        const ContinuedPicture& picture = set.continued[c];
        if (continuedMet[c] || picture.recorded || picture.bytes != *snapshot.bytes) continue;
        continuedMet[c] = true;
        candidate.completed =
            CompletedPicture{candidate.name, picture.number, false, snapshot.stamp};
        break;
      }
      candidate.bytes = std::move(snapshot.bytes);
    } else if (candidate.found && shrinker) {
      tooLarge.push_back(source);
    }
    candidates.push_back(std::move(candidate));
  }
  std::vector<ShrinkResult> shrunk;
  if (shrinker && !tooLarge.empty()) shrunk = shrinker->ShrinkAll(tooLarge, kMaxPictureBytes);

  // The boxes in list order; what was checked is what will be written.
  Acceptance acceptance;
  std::size_t nextShrunk = 0;
  for (Candidate& candidate : candidates) {
    if (candidate.completed) {
      acceptance.completed.push_back(std::move(*candidate.completed));
    } else if (candidate.notAFile) {
      reporter.ShowError(Say(MessageId::kPictureNotAFile, {candidate.name, *candidate.notAFile}));
    } else if (!candidate.found) {
      reporter.ShowError(Say(MessageId::kPictureNotFound, {candidate.name}));
    } else if (candidate.bytes) {
      if (const auto fault = PictureFault(*candidate.bytes, decode)) {
        reporter.ShowError(Say(MessageId::kPictureRefused, {candidate.name, *fault}));
      } else {
        acceptance.accepted.push_back(
            {candidate.name, std::move(*candidate.bytes), false, candidate.stamp, std::nullopt});
      }
    } else if (!shrinker) {
      reporter.ShowError(Say(MessageId::kPictureTooLarge, {candidate.name}));
    } else if (ShrinkResult& copy = shrunk.at(nextShrunk++); copy.jpeg) {
      // What the original holds, for the record: a continued set knows it by that.
      const fs::path source = startDirectory / PathFromUtf8(candidate.name);
      std::optional<std::uint64_t> sourceHash = FileHash(source, candidate.stamp.size);
      platform::FileStamp now;
      if (platform::StampOf(source, now) || now != candidate.stamp) sourceHash.reset();
      acceptance.accepted.push_back(
          {candidate.name, std::move(*copy.jpeg), true, candidate.stamp, sourceHash});
    } else {
      reporter.ShowError(
          copy.failure ? Say(MessageId::kPictureUnreadableBecause, {candidate.name, *copy.failure})
                       : Say(MessageId::kPictureUnreadable, {candidate.name}));
    }
  }
  return acceptance;
}

int PlacePictures(const Acceptance& acceptance, const fs::path& startDirectory, PhotoSet& set,
                  Reporter& reporter) {
  if (set.pictureCount < 0 ||
      set.pictureCount + static_cast<int>(acceptance.accepted.size()) > kMaxPictures) {
    throw PictraError(
        Say(MessageId::kNoRoomLeftInSet, {set.pictureCount, kMaxPictures - set.pictureCount}));
  }
  const fs::path pictureDirectory = startDirectory / kPictureDirectory;
  EnsureDirectory(pictureDirectory);
  RefusePictureDirectoryLeadingBack(pictureDirectory, startDirectory);

  // Sources that an earlier run placed in PHOTO but could not delete, and the sources of a
  // continued set's pictures: their moves end now. The originals of shrunk copies stay.
  std::vector<PlacedSource> ending = set.undeletedSources;
  std::vector<Message> lines;
  for (const CompletedPicture& picture : acceptance.completed) {
    std::erase_if(set.continued,
                  [&](const ContinuedPicture& c) { return c.number == picture.number; });
    if (picture.shrunk) {
      set.shrunkOriginals.push_back({picture.name, picture.stamp});
      lines.push_back(
          Say(MessageId::kShrunkOriginalPassedOver, {picture.name, PictureName(picture.number)}));
    } else {
      ending.push_back({picture.name, picture.stamp});
      lines.push_back(Say(MessageId::kMoveCompleted, {picture.name, PictureName(picture.number)}));
    }
  }
  // Marked files that a continued set holds already, one line each after the heading.
  if (!lines.empty()) {
    std::vector<Message> text{Say(MessageId::kAlreadyInContinuedSet)};
    for (Message& line : AScreenfulOf(lines)) text.push_back(std::move(line));
    reporter.ShowInformation(Lines(std::move(text)));
  }
  DeleteSources(startDirectory, pictureDirectory, std::move(ending), set, reporter);

  WritePictures(acceptance.accepted, startDirectory, pictureDirectory, set, reporter);
  return static_cast<int>(acceptance.accepted.size());
}

}  // namespace pictra
