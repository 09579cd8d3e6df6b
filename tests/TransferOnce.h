#pragma once

// A run's transfer on its own, as the run makes it: refused when the set has no room for the
// marked pictures (HasRoomFor), else the acceptance pass and the placing pass.

#include <filesystem>
#include <string>
#include <vector>

#include "base/PictraError.h"
#include "base/Reporter.h"
#include "logset/PictureName.h"
#include "text/Messages.h"
#include "transfer/TransferPictures.h"

namespace pictra::testing {

// The transfer into set; the number of pictures placed.
inline int TransferPictures(const std::vector<std::string>& entries,
                            const std::vector<bool>& selected,
                            const std::filesystem::path& startDirectory, PhotoSet& set,
                            Reporter& reporter, PictureShrinker* shrinker = nullptr,
                            const PictureDamage& decode = {}) {
  if (!HasRoomFor(set, startDirectory, entries, selected)) {
    throw PictraError(
        Say(MessageId::kNoRoomLeftInSet, {set.pictureCount, kMaxPictures - set.pictureCount}));
  }
  return PlacePictures(
      AcceptPictures(entries, selected, startDirectory, set, reporter, shrinker, decode),
      startDirectory, set, reporter);
}

// The transfer into a set of its own, numbered from 1.
inline int TransferPictures(const std::vector<std::string>& entries,
                            const std::vector<bool>& selected,
                            const std::filesystem::path& startDirectory, Reporter& reporter,
                            PictureShrinker* shrinker = nullptr, const PictureDamage& decode = {}) {
  PhotoSet set;
  return TransferPictures(entries, selected, startDirectory, set, reporter, shrinker, decode);
}

}  // namespace pictra::testing
