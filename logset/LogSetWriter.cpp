/*
 * Writes the three index files as one set: it checks the input, stages each file with its full
 * content, then commits them in turn. The contents come from LogLayouts, all made for the same
 * picture count.
 */
#include "logset/LogSetWriter.h"

#include <stdexcept>

#include "disk/DiskFiles.h"
#include "logset/LogLayouts.h"
#include "logset/PictureName.h"
#include "logset/SetNames.h"
#include "text/Messages.h"

namespace pictra {

namespace fs = std::filesystem;

LogSetOutcome WriteLogSet(const fs::path& startDirectory, std::string_view callSign,
                          int pictureCount, Date today) {
  return WriteLogSet(startDirectory, callSign, pictureCount, today, {});
}

LogSetOutcome WriteLogSet(const fs::path& startDirectory, std::string_view callSign,
                          int pictureCount, Date today, const KeptRecords& kept) {
  // Zero is allowed: the management file then holds 0 and 1, and the other two are empty.
  if (pictureCount < 0) throw std::invalid_argument("negative picture count");
  // Comes before the directory is made, so a refused call sign leaves the disk untouched.
  const CallSignFieldBytes callSignField = CallSignField(callSign);
  if (pictureCount > kMaxPictures) return LogSetOutcome::kTooManyPictures;

  const fs::path logDirectory = startDirectory / kLogDirectory;
  EnsureDirectory(logDirectory);

  const MessageId failure = MessageId::kCannotWriteFile;
  StagedFile management(logDirectory / kManagementFile, ManagementRecord(pictureCount), failure);
  StagedFile index(logDirectory / kPictureIndexFile, PictureIndex(pictureCount), failure);
  // A kept record of the wrong size throws std::logic_error here, before the first Commit.
  StagedFile log(logDirectory / kPictureLogFile,
                 PictureLog(pictureCount, today, callSignField, kept), failure);
  management.Commit();
  index.Commit();
  log.Commit();
  FlushDirectoryOf(logDirectory);
  return LogSetOutcome::kWritten;
}

}  // namespace pictra
