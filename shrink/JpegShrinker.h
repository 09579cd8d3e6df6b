#pragma once

#include <QImage>
#include <cstdint>

#include "transfer/TransferPictures.h"

namespace pictra {

// Shrinks a picture into a JPEG of at most a given size, decoded and encoded with libjpeg directly
// (with Qt's reader and writer where the build finds no libjpeg-turbo): upright as
// its orientation tag says, aspect ratio kept, metadata stripped, baseline with 4:2:0 colour as
// cameras write it. The picture is decoded once, at reduced size by the decoder itself; the size
// is the largest at which quality 75 fits, found from a few encodes, and the quality then the best
// that fits at that size. Reentrant: one JpegShrinker may serve several threads.
class JpegShrinker : public PictureShrinker {
 public:
  // The picture is decoded at a half, a quarter or an eighth of its size by the JPEG decoder
  // itself (its DCT scaling, nearly free), as small as keeps this long side: a shrunk picture of
  // 40500 bytes is smaller, and the radio's screen smaller still.
  static constexpr int kWorkingLongSide = 960;

  // A picture that is not a whole JPEG (JpegDamage) is refused with the cause.
  ShrinkResult Shrink(const std::filesystem::path& picture, std::uintmax_t maxBytes) override;
};

// The JPEG encoding of image at quality (0..100).
QByteArray EncodeJpeg(const QImage& image, int quality);

// How many encodings EncodeJpeg has made in this process, for the benchmark's count of a
// shrink's work.
std::uint64_t EncodeCount();

}  // namespace pictra
