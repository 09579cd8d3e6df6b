#include "transfer/Leftovers.h"

#include <exception>

#include "base/PictraError.h"
#include "disk/DiskFiles.h"
#include "disk/EntryItself.h"
#include "logset/SetNames.h"
#include "text/Messages.h"
#include "transfer/EarlierSet.h"
#include "transfer/SetRecord.h"

namespace pictra {

namespace fs = std::filesystem;

namespace {

// A leftover kept, and where it stands in the start directory ("PHOTO", or empty).
struct Kept {
  fs::path leftover;
  std::string within;
};

// The leftovers' entries as the box names them, "PHOTO/.x.pictra-tmp".
std::vector<Message> EntriesOf(const std::vector<Kept>& kept) {
  std::vector<Message> entries;
  for (const Kept& leftover : kept) {
    const std::string name = PathText(leftover.leftover.filename());
    entries.push_back(
        Message::Plain(leftover.within.empty() ? name : leftover.within + "/" + name));
  }
  return entries;
}

// Moves the leftovers out of their directories by renames; the text for the box.
Message MoveAside(const std::vector<Kept>& kept, const fs::path& startDirectory,
                  const std::tm& now) {
  try {
    // No backup: it holds what stands in PHOTO or beside it already, under its final name at
    // once, so that no directory is renamed with them in it.
    const fs::path aside = CreateDatedDirectory(startDirectory, kLeftoverDirectoryPrefix, now);
    for (const Kept& leftover : kept) {
      const fs::path within = leftover.within.empty() ? aside : aside / leftover.within;
      EnsureDirectory(within);
      const fs::path target = within / FinalPathOf(leftover.leftover).filename();
      std::error_code error;
      fs::rename(leftover.leftover, target, error);
      if (error) throw PictraError(FileError(MessageId::kCannotCreateFile, target, error));
    }
    for (const Kept& leftover : kept) {
      FlushDirectoryOf(leftover.leftover.parent_path());
      if (!leftover.within.empty()) FlushDirectoryOf(aside / leftover.within);
    }
    return Say(MessageId::kLeftoversMovedAside, {IndentedLines(EntriesOf(kept)), aside});
  } catch (const std::exception& error) {
    // What moved stays moved; the rest stays in place. Neither loses a byte.
    return Say(MessageId::kLeftoversLeftInPlace,
               {IndentedLines(EntriesOf(kept)), ErrorMessage(error)});
  }
}

}  // namespace

std::vector<Message> TidyAfterCutOff(const fs::path& startDirectory, const std::tm& now,
                                     const std::vector<fs::path>& stagedFiles) {
  std::vector<Message> notes;
  try {
    // A link at PHOTO's or QSOLOG's name leads elsewhere: nothing is tidied through it, and the
    // start says so; a run refuses it before anything moves.
    for (std::string_view directory : {kPictureDirectory, kLogDirectory}) {
      if (auto refusal = EntryItself(startDirectory / directory).Refusal()) {
        notes.push_back(std::move(*refusal));
      }
    }
    if (!notes.empty()) return notes;
    CompleteRecordedPictures(startDirectory);
    std::vector<Kept> kept;
    for (std::string_view directory : {kPictureDirectory, kLogDirectory}) {
      for (fs::path& leftover : RemoveLeftoverTemporaries(startDirectory / directory)) {
        kept.push_back({std::move(leftover), std::string(directory)});
      }
    }
    for (const fs::path& file : stagedFiles) {
      if (auto leftover = RemoveLeftoverTemporaryOf(file)) kept.push_back({*leftover, {}});
    }
    // Only files of the start directory and of PHOTO and QSOLOG: the same tree, so a rename
    // frees nothing.
    if (!kept.empty()) notes.push_back(MoveAside(kept, startDirectory, now));

    const BackupsLeft backups = FinishUnfinishedBackups(startDirectory);
    for (const fs::path& completed : backups.completed) {
      notes.push_back(BackupCompletedMessage(completed));
    }
    for (const BackupLeft& left : backups.left) {
      notes.push_back(Say(MessageId::kBackupLeftUnfinished, {left.directory, left.cause}));
    }
  } catch (const std::exception& error) {
    notes.push_back(ErrorMessage(error));
  }
  return notes;
}

}  // namespace pictra
