#pragma once

// Whether pictures that are too large are shrunk, kept in PICTRABilder.ini
// (section "Optionen", key "Verkleinern", 0 or 1).

#include <filesystem>

namespace pictra {

// Off unless the settings file says 1.
bool LoadShrinkOption(const std::filesystem::path& startDirectory);

void SaveShrinkOption(const std::filesystem::path& startDirectory, bool on);

}  // namespace pictra
