// Fuzz target: the input as the data of a picture's EXIF block (its APP1 segment, from "Exif").
// Whatever the block holds, the orientation reader names one of the tag's eight turns; put into a
// small picture, the block never stops the picture from decoding, and the picture comes out turned
// as the reader says.

#include <QColor>
#include <QImage>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "shrink/ExifOrientation.h"
#include "shrink/JpegShrinker.h"
#include "shrink/UprightPicture.h"

namespace {

using Turn = QImageIOHandler::Transformation;

void Require(bool condition) {
  if (!condition) std::abort();
}

// A picture twice as wide as high, no two of its corners alike, with no EXIF block of its own.
const std::string& Plain() {
  static const std::string jpeg = [] {
    QImage image(16, 8, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgb(x * 16, y * 32, 128));
    }
    const QByteArray encoded = pictra::EncodeJpeg(image, 95);
    return std::string(encoded.constData(), static_cast<std::size_t>(encoded.size()));
  }();
  return jpeg;
}

// The plain picture with block as an APP1 segment right after its start of image.
std::string WithApp1(std::string_view block) {
  const std::size_t length = block.size() + 2;
  std::string jpeg = Plain().substr(0, 2) + "\xFF\xE1";
  jpeg += static_cast<char>(length >> 8);
  jpeg += static_cast<char>(length & 0xFF);
  jpeg += block;
  return jpeg + Plain().substr(2);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pictra;
  const std::string_view block(reinterpret_cast<const char*>(data), size);
  const QImageIOHandler::Transformations turn = ExifOrientation(block);
  bool known = false;
  for (const Turn one : {Turn::TransformationNone, Turn::TransformationMirror,
                         Turn::TransformationFlip, Turn::TransformationRotate180,
                         Turn::TransformationRotate90, Turn::TransformationMirrorAndRotate90,
                         Turn::TransformationFlipAndRotate90, Turn::TransformationRotate270}) {
    known = known || turn == one;
  }
  Require(known);

  if (block.size() + 2 > 0xFFFF) return 0;  // more than one segment holds
  static const QImage plain = DecodeUprightReduced(Plain(), 16);
  Require(!plain.isNull() && plain.size() == QSize(16, 8));
  const QImage turned = DecodeUprightReduced(WithApp1(block), 16);
  Require(turned.size() ==
          (turn.testFlag(Turn::TransformationRotate90) ? QSize(8, 16) : QSize(16, 8)));
  Require(turned == Turned(plain, turn));
  return 0;
}
