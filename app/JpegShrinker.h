#pragma once

#include <QImage>

#include "TransferPictures.h"

namespace pictra {

// Shrinks a picture into a JPEG of at most a given size with Qt's own JPEG support: upright as
// its orientation tag says, aspect ratio kept, metadata stripped. The quality is lowered first
// (not below 50); only when even that does not fit is the picture scaled down, step by step.
class JpegShrinker : public PictureShrinker {
 public:
  std::optional<std::string> Shrink(const std::filesystem::path& picture,
                                    std::uintmax_t maxBytes) override;
};

// The picture at path, upright; a null image when it cannot be read.
QImage ReadUpright(const std::filesystem::path& path);

// The JPEG encoding of image at quality (0..100).
QByteArray EncodeJpeg(const QImage& image, int quality);

}  // namespace pictra
