#pragma once

#include <filesystem>
#include <string_view>

#include "logset/Date.h"
#include "logset/LogLayouts.h"

namespace pictra {

enum class LogSetOutcome {
  kWritten,
  kTooManyPictures,  // more than 30 pictures: nothing was written
};

// Writes QSOMNG.dat, QSOPCTFAT.dat and QSOPCTDIR.dat for pictures 1..pictureCount into
// startDirectory/QSOLOG, creating the directory when missing; other files in QSOLOG are left
// alone. All three are first written complete to temporary files on disk: a refused call sign or a
// failure up to there throws PictraError with every old file still in place. Then each is renamed
// over its old file, one after the other, and QSOLOG is flushed: a failure there throws PictraError
// naming the file, and the files renamed before it are new already while the others are still old.
LogSetOutcome WriteLogSet(const std::filesystem::path& startDirectory, std::string_view callSign,
                          int pictureCount, Date today);

// The same, keeping the records that kept holds (see PictureLog): the index and the count are
// made for the set, the kept records stand as they were.
LogSetOutcome WriteLogSet(const std::filesystem::path& startDirectory, std::string_view callSign,
                          int pictureCount, Date today, const KeptRecords& kept);

}  // namespace pictra
