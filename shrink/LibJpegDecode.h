#pragma once

// Decoding with libjpeg directly: at reduced size by its DCT scaling, straight into the pixels that
// the shrinker reads.

#include <QImage>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "shrink/UprightPicture.h"

namespace pictra {

// The JPEG picture jpeg in Format_RGB32, upright as its orientation tag says, with its colour
// profile attached, decoded at the smallest of its full size, a half, a quarter or an eighth whose
// long side is still at least atLeast pixels; a null image when it cannot be decoded, is damaged
// (LibJpegDecodeDamage) or too large to decode. nullopt for a CMYK picture, which libjpeg does
// not turn into RGB: that is left to Qt's reader.
std::optional<QImage> LibJpegDecodeReduced(std::string_view jpeg, int atLeast);

// Why the JPEG picture jpeg cannot be decoded whole: what the decoder finds in its coded
// data (its warnings, which a viewer passes over, showing grey), a picture too large to decode, a
// decode that fails; nullopt when it decodes whole. Decoded at an eighth of its size, which still
// takes every coefficient, a row at a time.
std::optional<Message> LibJpegDecodeDamage(std::string_view jpeg);

// The same for the JPEG file at path, read in pieces that its structure check (JpegDamage) and the
// decoder take in turn, so that the file is never held whole: a picture, or the read error, the
// damage or the failed decode that stands in its way. nullopt for a CMYK picture.
std::optional<CheckedPicture> LibJpegReadReduced(const std::filesystem::path& path, int atLeast);

}  // namespace pictra
