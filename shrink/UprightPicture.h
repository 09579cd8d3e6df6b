#pragma once

// Reading a picture as it is meant to be seen: turned as its orientation tag says.

#include <QIODevice>
#include <QImage>
#include <QImageIOHandler>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "base/Message.h"

namespace pictra {

// The picture at path, upright, decoded at most longSide pixels on its long side (0: at full
// size); a null image when it cannot be read.
QImage ReadUpright(const std::filesystem::path& path, int longSide = 0);

// What the JPEG decoder divides a picture's sides by to decode it at the smallest of its full
// size, a half, a quarter or an eighth whose long side is still at least atLeast pixels: 1, 2, 4
// or 8.
int ReductionDivisor(int longSide, int atLeast);

// The picture in device (open, holding the picture's bytes), upright, decoded at the smallest of
// its full size, a half, a quarter or an eighth whose long side is still at least atLeast pixels;
// a null image when it cannot be read.
QImage ReadUprightReduced(QIODevice& device, int atLeast);

// The same for the JPEG picture jpeg, with libjpeg directly where the build has it (it decodes
// straight into the image's pixels, from jpeg in place), else with Qt's reader.
QImage DecodeUprightReduced(std::string_view jpeg, int atLeast);

// A picture read from its file and checked, or why there is none.
struct CheckedPicture {
  QImage image;  // null when failure says why
  // The read error, the damage the structure check finds, or the failed decode.
  std::optional<Message> failure;
};

// The JPEG file at path, checked whole (JpegDamage) and decoded as DecodeUprightReduced decodes it.
// With libjpeg the file is read in pieces that the check and the decoder take in turn, never held
// whole; else it is read whole first.
CheckedPicture ReadCheckedUprightReduced(const std::filesystem::path& path, int atLeast);

// image turned as an orientation tag asks: mirrored or flipped first, then turned a quarter
// clockwise, as Qt's reader does it.
QImage Turned(QImage image, QImageIOHandler::Transformations turn);

}  // namespace pictra
