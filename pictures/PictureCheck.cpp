/*
 * Judges a picture's bytes in rising order of cost, emptiness, JPEG structure, then the optional
 * decode; the first finding wins.
 */
#include "pictures/PictureCheck.h"

#include "pictures/JpegCheck.h"
#include "text/Messages.h"

namespace pictra {

std::optional<Message> PictureFault(std::string_view bytes, const PictureDamage& decode) {
  if (bytes.empty()) return Say(MessageId::kPictureEmpty);
  if (auto structure = JpegDamage(bytes)) return structure;
  return decode ? decode(bytes) : std::nullopt;
}

}  // namespace pictra
