#pragma once

#include <filesystem>
#include <string_view>

#include "logset/Date.h"

namespace pictra {

enum class LogSetOutcome {
  kWritten,
  kTooManyPictures,  // more than 30 pictures: nothing was written
};

// Writes QSOMNG.dat, QSOPCTFAT.dat and QSOPCTDIR.dat for pictures 1..pictureCount into
// startDirectory/QSOLOG, creating the directory when missing. Each file replaces the old one only
// once all three are complete on disk; other files in QSOLOG are left alone. A refused call sign
// or a failed directory or file operation throws PictraError before anything is replaced.
LogSetOutcome WriteLogSet(const std::filesystem::path& startDirectory, std::string_view callSign,
                          int pictureCount, Date today);

// As above, dated with today's local date.
LogSetOutcome WriteLogSet(const std::filesystem::path& startDirectory, std::string_view callSign,
                          int pictureCount);

}  // namespace pictra
