#include "settings/SettingsFile.h"

#include "logset/CallSign.h"
#include "settings/ProfileFile.h"

namespace pictra {

namespace fs = std::filesystem;

namespace {

// The entries of the file. Sections and keys match without regard to case.
constexpr const char* kCallSection = "Call";
constexpr const char* kCallKey = "CALL";
constexpr const char* kOptionsSection = "Optionen";
constexpr const char* kShrinkKey = "Verkleinern";
constexpr const char* kCardKey = "Karte";

}  // namespace

std::string LoadCallSign(const fs::path& startDirectory) {
  const fs::path settings = startDirectory / kSettingsFileName;
  std::error_code ignored;
  if (fs::exists(settings, ignored) && !fs::is_directory(settings, ignored)) {
    return ReadProfileEntry(settings, kCallSection, kCallKey).value_or("");
  }
  SaveCallSign(startDirectory, kDefaultCallSign);
  return kDefaultCallSign;
}

void SaveCallSign(const fs::path& startDirectory, const std::string& callSign) {
  SaveRunSettings(startDirectory, {callSign});
}

void SaveRunSettings(const fs::path& startDirectory, const RunSettings& settings) {
  CallSignBytes(settings.callSign);  // refuses what the log records cannot hold
  const fs::path path = startDirectory / kSettingsFileName;
  std::vector<ProfileEntry> entries = {{kCallSection, kCallKey, settings.callSign}};
  if (settings.shrinkChanged || ReadProfileEntry(path, kOptionsSection, kShrinkKey)) {
    entries.push_back({kOptionsSection, kShrinkKey, settings.shrink ? "1" : "0"});
  }
  if (settings.card) entries.push_back({kOptionsSection, kCardKey, *settings.card});
  WriteProfileEntries(path, entries);
}

std::string LoadCardSetting(const fs::path& startDirectory) {
  return ReadProfileEntry(startDirectory / kSettingsFileName, kOptionsSection, kCardKey)
      .value_or("");
}

bool LoadShrinkOption(const fs::path& startDirectory) {
  return ReadProfileEntry(startDirectory / kSettingsFileName, kOptionsSection, kShrinkKey) == "1";
}

}  // namespace pictra
