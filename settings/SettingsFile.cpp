#include "settings/SettingsFile.h"

#include "logset/CallSign.h"
#include "settings/ProfileFile.h"
#include "text/Messages.h"

namespace pictra {

namespace fs = std::filesystem;

namespace {

// The entries of the file. Sections and keys match without regard to case.
constexpr const char* kCallSection = "Call";
constexpr const char* kCallKey = "CALL";
constexpr const char* kOptionsSection = "Optionen";
constexpr const char* kShrinkKey = "Verkleinern";
constexpr const char* kCardKey = "Karte";

// The entries a run stores; the call sign is refused as by SaveCallSign.
std::vector<ProfileEntry> EntriesOf(const fs::path& path, const RunSettings& settings) {
  CallSignBytes(settings.callSign);  // refuses what the log records cannot hold
  std::vector<ProfileEntry> entries = {{kCallSection, kCallKey, settings.callSign}};
  if (settings.shrinkChanged || ReadProfileEntry(path, kOptionsSection, kShrinkKey)) {
    entries.push_back({kOptionsSection, kShrinkKey, settings.shrink ? "1" : "0"});
  }
  if (settings.card) entries.push_back({kOptionsSection, kCardKey, *settings.card});
  return entries;
}

}  // namespace

std::string LoadCallSign(const fs::path& startDirectory) {
  const fs::path settings = startDirectory / kSettingsFileName;
  std::error_code ignored;
  // A directory in the file's place: its creation below fails and says so.
  if (!fs::is_directory(settings, ignored)) {
    if (auto bytes = ReadProfileBytes(settings, MessageId::kCannotReadSettings)) {
      return ProfileFile::Decode(std::move(*bytes)).Read(kCallSection, kCallKey).value_or("");
    }
  }
  SaveCallSign(startDirectory, kDefaultCallSign);
  return kDefaultCallSign;
}

void SaveCallSign(const fs::path& startDirectory, const std::string& callSign) {
  SaveRunSettings(startDirectory, {callSign});
}

void CheckSettingsWritable(const fs::path& startDirectory, const RunSettings& settings) {
  const fs::path path = startDirectory / kSettingsFileName;
  ProfileBytesWith(path, EntriesOf(path, settings));
}

void SaveRunSettings(const fs::path& startDirectory, const RunSettings& settings) {
  const fs::path path = startDirectory / kSettingsFileName;
  WriteProfileEntries(path, EntriesOf(path, settings));
}

std::string LoadCardSetting(const fs::path& startDirectory) {
  return ReadProfileEntry(startDirectory / kSettingsFileName, kOptionsSection, kCardKey)
      .value_or("");
}

bool LoadShrinkOption(const fs::path& startDirectory) {
  return ReadProfileEntry(startDirectory / kSettingsFileName, kOptionsSection, kShrinkKey) == "1";
}

}  // namespace pictra
