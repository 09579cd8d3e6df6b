/*
 * Test-decodes JPEG bytes and passes on only a failure message, with the verdict coming from
 * LibJpegDecodeDamage when PICTRA_LIBJPEG is defined and from Qt otherwise.
 */
#include "shrink/DecodeCheck.h"

#include <QImage>

#include "text/Messages.h"

#ifdef PICTRA_LIBJPEG
#include "shrink/LibJpegDecode.h"
#endif

namespace pictra {

std::optional<Message> DecodeDamage(std::string_view jpeg) {
#ifdef PICTRA_LIBJPEG
  return LibJpegDecodeDamage(jpeg);
#else
  // Needed only for the verdict; its pixels are dropped on return.
  QImage image;
  const bool decoded = image.loadFromData(reinterpret_cast<const uchar*>(jpeg.data()),
                                          static_cast<int>(jpeg.size()), "JPEG");
  if (decoded && !image.isNull()) return std::nullopt;
  return Say(MessageId::kJpegUndecodable);
#endif
}

}  // namespace pictra
