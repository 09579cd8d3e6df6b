#pragma once

// The operator's call sign, kept in PICTRABilder.ini (section "Call", key "CALL") in the
// start directory between runs.

#include <filesystem>
#include <functional>
#include <string>

namespace pictra {

inline constexpr const char* kSettingsFileName = "PICTRABilder.ini";
inline constexpr const char* kDefaultCallSign = "QQ7ZX";

// The call sign stored in the settings file; empty when the file holds none. On first start,
// with no settings file, the default call sign is handed to showDefault at once and then saved,
// which creates the file.
std::string LoadCallSign(const std::filesystem::path& startDirectory,
                         const std::function<void(const std::string&)>& showDefault = {});

// Stores the call sign, as typed, replacing the stored one. A call sign that the card's log
// records cannot hold is refused before anything is written.
void SaveCallSign(const std::filesystem::path& startDirectory, const std::string& callSign);

}  // namespace pictra
