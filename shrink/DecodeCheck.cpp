#include "shrink/DecodeCheck.h"

#include <QImage>

#include "text/Messages.h"

namespace pictra {

std::optional<Message> DecodeDamage(std::string_view jpeg) {
  QImage image;
  const bool decoded = image.loadFromData(reinterpret_cast<const uchar*>(jpeg.data()),
                                          static_cast<int>(jpeg.size()), "JPEG");
  if (decoded && !image.isNull()) return std::nullopt;
  return Say(MessageId::kJpegUndecodable);
}

}  // namespace pictra
