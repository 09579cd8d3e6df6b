#pragma once

// Decoding with libjpeg directly: at reduced size by its DCT scaling, straight into the pixels that
// the shrinker reads.

#include <QImage>
#include <optional>
#include <string_view>

namespace pictra {

// The JPEG picture jpeg in Format_RGB32, upright as its orientation tag says, with its colour
// profile attached, decoded at the smallest of its full size, a half, a quarter or an eighth whose
// long side is still at least atLeast pixels; a null image when it cannot be decoded. nullopt for
// a CMYK picture, which libjpeg does not turn into RGB: that is left to Qt's reader.
std::optional<QImage> LibJpegDecodeReduced(std::string_view jpeg, int atLeast);

}  // namespace pictra
