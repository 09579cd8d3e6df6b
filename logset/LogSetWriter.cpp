#include "LogSetWriter.h"

#include <stdexcept>

#include "DiskFiles.h"
#include "LogLayouts.h"
#include "PictureName.h"
#include "Platform.h"

namespace pictra {

namespace fs = std::filesystem;

LogSetOutcome WriteLogSet(const fs::path& startDirectory, std::string_view callSign,
                          int pictureCount, Date today) {
  if (pictureCount < 0) throw std::invalid_argument("negative picture count");
  const CallSignFieldBytes callSignField = CallSignField(callSign);
  if (pictureCount > kMaxPictures) return LogSetOutcome::kTooManyPictures;

  const fs::path logDirectory = startDirectory / "QSOLOG";
  EnsureDirectory(logDirectory);

  const std::string failure = "Datei %s kann nicht geschrieben werden";
  StagedFile management(logDirectory / "QSOMNG.dat", ManagementRecord(pictureCount), failure);
  StagedFile index(logDirectory / "QSOPCTFAT.dat", PictureIndex(pictureCount), failure);
  StagedFile log(logDirectory / "QSOPCTDIR.dat", PictureLog(pictureCount, today, callSignField),
                 failure);
  management.Commit();
  index.Commit();
  log.Commit();
  FlushDirectoryOf(logDirectory);
  return LogSetOutcome::kWritten;
}

LogSetOutcome WriteLogSet(const fs::path& startDirectory, std::string_view callSign,
                          int pictureCount) {
  return WriteLogSet(startDirectory, callSign, pictureCount, platform::LocalToday());
}

}  // namespace pictra
