#include "transfer/TransferPictures.h"

#include <algorithm>
#include <stdexcept>

#include "base/PictraError.h"
#include "disk/DiskFiles.h"
#include "logset/PictureName.h"
#include "logset/SetNames.h"
#include "platform/Platform.h"
#include "text/Messages.h"

namespace pictra {

namespace fs = std::filesystem;

namespace {

struct AcceptedPicture {
  std::string name;
  std::string bytes;              // what goes into PHOTO: the checked bytes, or a shrunk copy
  bool shrunk = false;            // a shrunk copy: the original stays
  platform::FileStamp readStamp;  // the source as it was read
};

// A marked entry as the acceptance pass found it.
struct Candidate {
  std::string name;
  bool found = false;
  std::optional<std::string> bytes;  // read when it fits the transceiver
  platform::FileStamp stamp;
};

// The marked entries that exist and fit the transceiver, or were shrunk to fit, in list order,
// each read once: what was checked is what will be written. The pictures to shrink are handed to
// the shrinker together; the boxes come in list order all the same.
std::vector<AcceptedPicture> AcceptedPictures(const std::vector<std::string>& entries,
                                              const std::vector<bool>& selected,
                                              const fs::path& startDirectory, Reporter& reporter,
                                              PictureShrinker* shrinker) {
  std::vector<Candidate> candidates;
  std::vector<fs::path> tooLarge;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (!selected[i]) continue;
    Candidate candidate;
    candidate.name = entries[i];
    const fs::path source = startDirectory / PathFromUtf8(candidate.name);
    platform::FileSnapshot snapshot;
    if (std::error_code error = platform::Snapshot(source, kMaxPictureBytes, snapshot)) {
      if (!platform::IsMissing(error)) {
        throw PictraError(FileErrorText(msg::kCannotOpenFile, source, error));
      }
      snapshot.regular = false;
    }
    candidate.found = snapshot.regular;
    candidate.stamp = snapshot.stamp;
    // The size of what was read, should the file have grown since it was opened.
    if (snapshot.bytes && snapshot.bytes->size() <= kMaxPictureBytes) {
      candidate.bytes = std::move(snapshot.bytes);
    } else if (candidate.found && shrinker) {
      tooLarge.push_back(source);
    }
    candidates.push_back(std::move(candidate));
  }
  std::vector<ShrinkResult> shrunk;
  if (shrinker && !tooLarge.empty()) shrunk = shrinker->ShrinkAll(tooLarge, kMaxPictureBytes);

  std::vector<AcceptedPicture> accepted;
  std::size_t nextShrunk = 0;
  for (Candidate& candidate : candidates) {
    if (!candidate.found) {
      reporter.ShowError(msg::PictureNotFound(candidate.name));
    } else if (candidate.bytes) {
      accepted.push_back({candidate.name, std::move(*candidate.bytes), false, candidate.stamp});
    } else if (!shrinker) {
      reporter.ShowError(msg::PictureTooLarge(candidate.name));
    } else if (ShrinkResult& copy = shrunk.at(nextShrunk++); copy.jpeg) {
      accepted.push_back({candidate.name, std::move(*copy.jpeg), true, candidate.stamp});
    } else {
      reporter.ShowError(msg::PictureUnreadable(candidate.name, copy.failure));
    }
  }
  return accepted;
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
      reporter.ShowError(msg::SourceChangedDuringRun(source.name));
      continue;
    }
    std::error_code error;
    fs::remove(path, error);
    if (!error) continue;
    left.push_back(source);
    if (!firstFailure) {
      firstFailure = PictraError(FileErrorText(msg::kCannotDeleteFile, path, error));
    }
  }
  set.undeletedSources = std::move(left);
  if (firstFailure) throw *firstFailure;
}

// Writes the accepted pictures into PHOTO after the set's pictures, counting each one as it
// lands, then deletes the sources of the moved ones. When a copy fails, the pictures copied
// before it are still moved.
void WritePictures(const std::vector<AcceptedPicture>& accepted, const fs::path& startDirectory,
                   const fs::path& pictureDirectory, PhotoSet& set, Reporter& reporter) {
  std::vector<PlacedSource> copied;
  try {
    for (const AcceptedPicture& picture : accepted) {
      const std::string newName = PictureName(set.pictureCount + 1);
      reporter.AddProgressLine(newName);
      StagedFile(pictureDirectory / newName, picture.bytes, msg::kCannotCreateFile).Commit();
      ++set.pictureCount;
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
    throw PictraError(msg::LeadsBackToPictureDirectory(pictureDirectory));
  }
}

std::vector<ShrinkResult> PictureShrinker::ShrinkAll(const std::vector<fs::path>& pictures,
                                                     std::uintmax_t maxBytes) {
  std::vector<ShrinkResult> shrunk;
  for (const fs::path& picture : pictures) shrunk.push_back(Shrink(picture, maxBytes));
  return shrunk;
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
  return static_cast<int>(std::count(toPlace.begin(), toPlace.end(), true));
}

bool HasRoomFor(const PhotoSet& set, const fs::path& startDirectory,
                const std::vector<std::string>& entries, const std::vector<bool>& selected) {
  return set.pictureCount >= 0 &&
         set.pictureCount + PicturesToPlace(set, startDirectory, entries, selected) <= kMaxPictures;
}

int TransferPictures(const std::vector<std::string>& entries, const std::vector<bool>& selected,
                     const fs::path& startDirectory, PhotoSet& set, Reporter& reporter,
                     PictureShrinker* shrinker) {
  if (!HasRoomFor(set, startDirectory, entries, selected)) {
    throw PictraError(msg::NoRoomLeftInSet(set.pictureCount, kMaxPictures));
  }
  // Entries whose pictures an earlier run placed, still listed and marked, are not placed again.
  const std::vector<bool> toPlace = MarksToPlace(set, startDirectory, entries, selected);

  const fs::path pictureDirectory = startDirectory / kPictureDirectory;
  EnsureDirectory(pictureDirectory);
  RefusePictureDirectoryLeadingBack(pictureDirectory, startDirectory);

  // Sources that an earlier run placed in PHOTO but could not delete: their moves end now.
  DeleteSources(startDirectory, pictureDirectory, set.undeletedSources, set, reporter);

  const std::vector<AcceptedPicture> accepted =
      AcceptedPictures(entries, toPlace, startDirectory, reporter, shrinker);
  WritePictures(accepted, startDirectory, pictureDirectory, set, reporter);
  return static_cast<int>(accepted.size());
}

}  // namespace pictra
