#pragma once

#include <ctime>
#include <filesystem>

namespace pictra {

// The files an earlier session, or a run that crashed, left in PHOTO, and where they went.
struct SetAside {
  int files = 0;
  std::filesystem::path directory;  // empty when there was nothing to set aside
};

// Makes room for the set of this PICTRA process: moves every entry of startDirectory/PHOTO,
// names kept, into a new directory startDirectory/PHOTO-Sicherung-JJJJMMTT-hhmmss dated now.
// Nothing happens when PHOTO is missing or empty. Throws PictraError when a file cannot be
// moved; what was moved before stays in the new directory, the rest in PHOTO.
SetAside SetAsideEarlierSet(const std::filesystem::path& startDirectory, const std::tm& now);

}  // namespace pictra
