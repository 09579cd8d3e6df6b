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

// The record of the set in progress, beside PHOTO in the start directory (transfer/SetRecord.h):
// never in PHOTO or QSOLOG, and no picture name (*.jpg).
inline constexpr std::string_view kSetRecordFile = "PHOTO-Zusammenstellung.dat";
// Beside PHOTO while an earlier set's entries are removed from it after their backup is final:
// names that backup, so that a start after a cut ends the removal.
inline constexpr std::string_view kSetAsideFile = "PHOTO-Leerung.dat";

// The backups PICTRA makes in the start directory, named prefix + "-JJJJMMTT-hhmmss": of an
// earlier set that stood in PHOTO, of the log files in QSOLOG that described it, and of what a
// card held before its set was replaced or mended.
inline constexpr std::string_view kPhotoBackupPrefix = "PHOTO-Sicherung";
inline constexpr std::string_view kLogBackupPrefix = "QSOLOG-Sicherung";
inline constexpr std::string_view kCardBackupPrefix = "Karte-Sicherung";
inline constexpr std::array<std::string_view, 3> kBackupPrefixes = {
    kPhotoBackupPrefix, kLogBackupPrefix, kCardBackupPrefix};

// The folders "Bilder holen" copies a card's pictures into, in the start directory, named prefix +
// "-JJJJMMTT-hhmmss", and the table beside the pictures (there and in a card's backup) that says
// whose each is.
inline constexpr std::string_view kPictureFetchPrefix = "Karte-Bilder";
inline constexpr std::string_view kPictureTableFile = "Bilder.csv";

}  // namespace pictra
