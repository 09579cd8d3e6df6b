#pragma once

// The one rule for a picture the radio is to show, used by the transfer before a picture goes
// into PHOTO and by the card check for each picture of a set.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/Message.h"

namespace pictra {

// Why a JPEG picture cannot be shown whole, nullopt when it can. The window's is a full
// decode (shrink/DecodeCheck); none adds nothing to the structure check.
using PictureDamage = std::function<std::optional<Message>(std::string_view jpeg)>;

// Why the radio cannot show a picture of these bytes: an empty file, a JPEG whose
// structure is damaged or that is none (JpegDamage), or what decode finds in a whole one; nullopt
// when it can be shown.
std::optional<Message> PictureFault(std::string_view bytes, const PictureDamage& decode = {});

}  // namespace pictra
