/*
 * Keeps one call sign between runs as an entry of the settings file, and creates that file with
 * the default on first start.
 */
#include "CallSignSetting.h"

#include "CallSign.h"
#include "ProfileFile.h"
#include "Windows1252.h"

namespace pictra {

namespace fs = std::filesystem;

std::string LoadCallSign(const fs::path& startDirectory,
                         const std::function<void(const std::string&)>& showDefault) {
  const fs::path settings = startDirectory / kSettingsFileName;
  std::error_code ignored;
  // A directory of that name does not count as a settings file, so the first-start path below
  // runs.
  if (fs::exists(settings, ignored) && !fs::is_directory(settings, ignored)) {
    return FromWindows1252(ReadProfileEntry(settings, "Call", "Call").value_or(""));
  }
  // Shown before the save, so the caller has the default even if the save throws.
  if (showDefault) showDefault(kDefaultCallSign);
  SaveCallSign(startDirectory, kDefaultCallSign);
  return kDefaultCallSign;
}

void SaveCallSign(const fs::path& startDirectory, const std::string& callSign) {
  WriteProfileEntry(startDirectory / kSettingsFileName, "Call", "CALL", CallSignBytes(callSign));
}

}  // namespace pictra
