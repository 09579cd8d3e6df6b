#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pictra {

// Why Qt's decoder cannot decode a JPEG picture, in German; nullopt when it decodes. Adds to the
// structure check of the card check what only a decode finds: the PictureDamage (card/CardCheck.h)
// that the window hands to both sessions, so that the check after a card write and "Prüfen" are
// the same check.
std::optional<std::string> DecodeDamage(std::string_view jpeg);

}  // namespace pictra
