#pragma once

// The names of a card set as the radio finds them at the root of its SD card, and as PICTRA makes
// them in the start directory.

#include <array>
#include <string_view>

namespace pictra {

// The pictures, under their PictureName.
inline constexpr std::string_view kPictureDirectory = "PHOTO";
// The three index files.
inline constexpr std::string_view kLogDirectory = "QSOLOG";

inline constexpr std::string_view kManagementFile = "QSOMNG.dat";
inline constexpr std::string_view kPictureIndexFile = "QSOPCTFAT.dat";
inline constexpr std::string_view kPictureLogFile = "QSOPCTDIR.dat";
inline constexpr std::array<std::string_view, 3> kLogFiles = {kManagementFile, kPictureIndexFile,
                                                              kPictureLogFile};

}  // namespace pictra
