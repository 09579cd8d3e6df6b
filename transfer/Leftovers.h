#pragma once

// What a process cut off at any point left in the start directory, taken care of at the next
// start before anything else reads it.

#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "base/Message.h"

namespace pictra {

// Name of the directory beside PHOTO that takes leftovers of the same bytes as their files:
// "Zwischendateien-JJJJMMTT-hhmmss", the same in every language, as the backups' names are.
inline constexpr std::string_view kLeftoverDirectoryPrefix = "Zwischendateien";

// In this order: gives the pictures of the set's record whose temporary files are whole their
// final names (CompleteRecordedPictures); removes the temporary files StagedFile left in PHOTO
// and QSOLOG and those of stagedFiles (the start directory's own, named by the caller), but for
// those of the same bytes as their files (LeftoverEqualsFinal), which are moved by a rename, which
// frees nothing, into startDirectory/Zwischendateien-JJJJMMTT-hhmmss dated now, each at its place
// ("PHOTO/MT7HWQ000001.jpg"), or left where they are when that fails; then finishes unfinished
// backups (FinishUnfinishedBackups). Returns what the start must tell, one text each: the
// leftovers kept, the backups completed and those left unfinished. Throws nothing.
std::vector<Message> TidyAfterCutOff(const std::filesystem::path& startDirectory,
                                     const std::tm& now,
                                     const std::vector<std::filesystem::path>& stagedFiles);

}  // namespace pictra
