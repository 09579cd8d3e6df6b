#include "logset/LogSetWriter.h"

#include <ctime>
#include <stdexcept>

#include "disk/DiskFiles.h"
#include "logset/LogLayouts.h"
#include "logset/PictureName.h"
#include "logset/SetNames.h"
#include "platform/Platform.h"
#include "text/Messages.h"

namespace pictra {

namespace fs = std::filesystem;

namespace {

// Today's date in the local time zone.
Date LocalToday() {
  const std::tm local = platform::LocalTime(std::time(nullptr));
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

}  // namespace

LogSetOutcome WriteLogSet(const fs::path& startDirectory, std::string_view callSign,
                          int pictureCount, Date today) {
  if (pictureCount < 0) throw std::invalid_argument("negative picture count");
  const CallSignFieldBytes callSignField = CallSignField(callSign);
  if (pictureCount > kMaxPictures) return LogSetOutcome::kTooManyPictures;

  const fs::path logDirectory = startDirectory / kLogDirectory;
  EnsureDirectory(logDirectory);

  const std::string_view failure = msg::kCannotWriteFile;
  StagedFile management(logDirectory / kManagementFile, ManagementRecord(pictureCount), failure);
  StagedFile index(logDirectory / kPictureIndexFile, PictureIndex(pictureCount), failure);
  StagedFile log(logDirectory / kPictureLogFile, PictureLog(pictureCount, today, callSignField),
                 failure);
  management.Commit();
  index.Commit();
  log.Commit();
  FlushDirectoryOf(logDirectory);
  return LogSetOutcome::kWritten;
}

LogSetOutcome WriteLogSet(const fs::path& startDirectory, std::string_view callSign,
                          int pictureCount) {
  return WriteLogSet(startDirectory, callSign, pictureCount, LocalToday());
}

}  // namespace pictra
