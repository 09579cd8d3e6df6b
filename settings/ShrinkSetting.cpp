/*
 * Keeps one on/off option as the text "1" or "0" in the settings file.
 */
#include "ShrinkSetting.h"

#include "CallSignSetting.h"
#include "ProfileFile.h"

namespace pictra {

bool LoadShrinkOption(const std::filesystem::path& startDirectory) {
  // A missing entry gives nullopt, which compares unequal to "1".
  return ReadProfileEntry(startDirectory / kSettingsFileName, "Optionen", "Verkleinern") == "1";
}

void SaveShrinkOption(const std::filesystem::path& startDirectory, bool on) {
  WriteProfileEntry(startDirectory / kSettingsFileName, "Optionen", "Verkleinern", on ? "1" : "0");
}

}  // namespace pictra
