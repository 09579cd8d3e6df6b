#pragma once

// One run's transfer on its own: TransferPictures into a set of its own, numbered from 1.

#include <filesystem>
#include <string>
#include <vector>

#include "base/Reporter.h"
#include "transfer/TransferPictures.h"

namespace pictra::testing {

inline int TransferPictures(const std::vector<std::string>& entries,
                            const std::vector<bool>& selected,
                            const std::filesystem::path& startDirectory, Reporter& reporter,
                            PictureShrinker* shrinker = nullptr, const PictureDamage& decode = {}) {
  PhotoSet set;
  return pictra::TransferPictures(entries, selected, startDirectory, set, reporter, shrinker,
                                  decode);
}

}  // namespace pictra::testing
