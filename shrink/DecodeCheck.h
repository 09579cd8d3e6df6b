#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/Message.h"

namespace pictra {

// Why Qt's decoder cannot decode a JPEG picture; nullopt when it decodes. Adds to the
// structure check what only a decode finds: the PictureDamage (pictures/PictureCheck.h) that the
// window hands to both sessions, so that the transfer, the check after a card write and "Prüfen"
// refuse the same pictures.
std::optional<Message> DecodeDamage(std::string_view jpeg);

}  // namespace pictra
