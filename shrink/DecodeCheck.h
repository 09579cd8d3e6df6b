#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/Message.h"

namespace pictra {

// Why a JPEG picture cannot be decoded whole: damaged coded data that the decoder only warns
// about (LibJpegDecodeDamage), a picture too large to decode, a decode that fails; nullopt when it
// decodes whole. Without libjpeg in the build, Qt's decoder decides. Adds to the
// structure check what only a decode finds: the PictureDamage (pictures/PictureCheck.h) that the
// window hands to both sessions, so that the transfer, the check after a card write and "Prüfen"
// refuse the same pictures.
std::optional<Message> DecodeDamage(std::string_view jpeg);

}  // namespace pictra
