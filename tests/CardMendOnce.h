#pragma once

// The mend as the window "Karte prüfen" makes it: the set at root checked anew, then what the
// check finds mendable moved into a verified backup (MendCardEntries).

#include <ctime>
#include <filesystem>

#include "card/CardCheck.h"
#include "card/CardMend.h"
#include "pictures/PictureCheck.h"

namespace pictra::testing {

inline CardMend MendCardSet(const std::filesystem::path& root,
                            const std::filesystem::path& startDirectory, const std::tm& now,
                            const PictureDamage& damage = {}) {
  return MendCardEntries(root, startDirectory, now, CheckCardSet(root, damage).Mendable());
}

}  // namespace pictra::testing
