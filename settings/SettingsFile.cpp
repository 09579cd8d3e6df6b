#include "SettingsFile.h"

#include "CallSign.h"
#include "ProfileFile.h"

namespace pictra {

namespace fs = std::filesystem;

std::string LoadCallSign(const fs::path& startDirectory,
                         const std::function<void(const std::string&)>& showDefault) {
  const fs::path settings = startDirectory / kSettingsFileName;
  std::error_code ignored;
  if (fs::exists(settings, ignored) && !fs::is_directory(settings, ignored)) {
    return ReadProfileEntry(settings, "Call", "Call").value_or("");
  }
  if (showDefault) showDefault(kDefaultCallSign);
  SaveCallSign(startDirectory, kDefaultCallSign);
  return kDefaultCallSign;
}

void SaveCallSign(const fs::path& startDirectory, const std::string& callSign) {
  SaveRunSettings(startDirectory, {callSign});
}

void SaveRunSettings(const fs::path& startDirectory, const RunSettings& settings) {
  CallSignBytes(settings.callSign);  // refuses what the log records cannot hold
  const fs::path path = startDirectory / kSettingsFileName;
  std::vector<ProfileEntry> entries = {{"Call", "CALL", settings.callSign}};
  if (settings.shrinkChanged || ReadProfileEntry(path, "Optionen", "Verkleinern")) {
    entries.push_back({"Optionen", "Verkleinern", settings.shrink ? "1" : "0"});
  }
  if (settings.card) entries.push_back({"Optionen", "Karte", *settings.card});
  WriteProfileEntries(path, entries);
}

std::string LoadCardSetting(const fs::path& startDirectory) {
  return ReadProfileEntry(startDirectory / kSettingsFileName, "Optionen", "Karte").value_or("");
}

bool LoadShrinkOption(const fs::path& startDirectory) {
  return ReadProfileEntry(startDirectory / kSettingsFileName, "Optionen", "Verkleinern") == "1";
}

}  // namespace pictra
