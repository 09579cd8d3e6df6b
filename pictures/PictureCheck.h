#pragma once

// The one rule for a picture the radio is to show, used by the transfer before a picture goes
// into PHOTO and by the card check for each picture of a set.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace pictra {

// Why a JPEG picture cannot be shown whole, in German; nullopt when it can. The window's is a full
// decode (shrink/DecodeCheck); none adds nothing to the structure check.
using PictureDamage = std::function<std::optional<std::string>(std::string_view jpeg)>;

// Why the radio cannot show a picture of these bytes, in German: an empty file, a JPEG whose
// structure is damaged or that is none (JpegDamage), or what decode finds in a whole one; nullopt
// when it can be shown.
std::optional<std::string> PictureFault(std::string_view bytes, const PictureDamage& decode = {});

}  // namespace pictra
