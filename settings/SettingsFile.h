#pragma once

// The settings file PICTRABilder.ini in the start directory: the operator's call sign (section
// "Call", key "CALL") and the options (section "Optionen": "Verkleinern", 0 or 1; "Karte", the SD
// card's root).

#include <filesystem>
#include <optional>
#include <string>

namespace pictra {

inline constexpr const char* kSettingsFileName = "PICTRABilder.ini";
inline constexpr const char* kDefaultCallSign = "QQ7ZX";

// The call sign stored in the settings file; empty when the file holds none. On first start,
// with no settings file, the default call sign is saved, which creates the file, and returned; a
// failed save throws, and the caller shows the default all the same. Only a regular file of at
// most 1 MiB is read, opened without blocking; anything else standing there throws, naming the
// file, and is left as it is.
std::string LoadCallSign(const std::filesystem::path& startDirectory);

// Stores the call sign, as typed, replacing the stored one. A call sign that the card's log
// records cannot hold is refused before anything is written.
void SaveCallSign(const std::filesystem::path& startDirectory, const std::string& callSign);

// Whether pictures that are too large are shrunk: off unless the settings file says 1.
bool LoadShrinkOption(const std::filesystem::path& startDirectory);

// The SD card's root to write the set to, as UTF-8 ("Karte"); empty when writing to a card is off.
std::string LoadCardSetting(const std::filesystem::path& startDirectory);

// What a run stores.
struct RunSettings {
  std::string callSign;
  bool shrink = false;
  bool shrinkChanged = false;                      // by the user in this session
  std::optional<std::string> card = std::nullopt;  // root or empty, when the user changed it
};

// Stores the call sign, the shrink option when the user changed it or the file holds it already,
// and the card when the user changed it, in one replacement of the settings file. What is stored
// reads back the same. The call sign is refused as by SaveCallSign; a card path that holds a line
// break or that the file's encoding cannot hold is refused too, before anything is written. A
// settings file that may not be written (write-protected, see platform::IsWriteProtected), is a
// link (read, but never written through nor replaced), is not a regular file or is larger than
// 1 MiB is left as it is: "nach <path> kann nicht geschrieben
// werden: <cause>".
void SaveRunSettings(const std::filesystem::path& startDirectory, const RunSettings& settings);

// Throws what SaveRunSettings would throw, writing nothing: for a run to call before anything
// moves.
void CheckSettingsWritable(const std::filesystem::path& startDirectory,
                           const RunSettings& settings);

}  // namespace pictra
