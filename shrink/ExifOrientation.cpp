#include "shrink/ExifOrientation.h"

#include <cstdint>

#include "base/ByteOrder.h"

namespace pictra {

namespace {

using Turn = QImageIOHandler::Transformation;

// Reads the TIFF structure's numbers in its byte order; zero past the end.
class TiffReader {
 public:
  TiffReader(std::string_view tiff, bool bigEndian) : tiff_(tiff), bigEndian_(bigEndian) {}

  std::uint32_t At(std::size_t offset, std::size_t bytes) const {
    return (bigEndian_ ? BigEndianAt(tiff_, offset, bytes) : LittleEndianAt(tiff_, offset, bytes))
        .value_or(0);
  }

 private:
  std::string_view tiff_;
  bool bigEndian_;
};

// The turn for each value of the tag, 1 to 8, as cameras and Qt read it.
QImageIOHandler::Transformations TurnFor(std::uint32_t orientation) {
  switch (orientation) {
    case 2:
      return Turn::TransformationMirror;
    case 3:
      return Turn::TransformationRotate180;
    case 4:
      return Turn::TransformationFlip;
    case 5:
      return Turn::TransformationFlipAndRotate90;
    case 6:
      return Turn::TransformationRotate90;
    case 7:
      return Turn::TransformationMirrorAndRotate90;
    case 8:
      return Turn::TransformationRotate270;
    default:
      return Turn::TransformationNone;
  }
}

}  // namespace

QImageIOHandler::Transformations ExifOrientation(std::string_view app1) {
  constexpr std::string_view kExif("Exif\0\0", 6);
  if (!app1.starts_with(kExif)) return Turn::TransformationNone;
  const std::string_view tiff = app1.substr(kExif.size());
  if (!tiff.starts_with("II") && !tiff.starts_with("MM")) return Turn::TransformationNone;
  const TiffReader read(tiff, tiff[0] == 'M');
  if (read.At(2, 2) != 42) return Turn::TransformationNone;
  // The first directory: a count, then entries of tag, type, count and value, 12 bytes each.
  const std::uint32_t directory = read.At(4, 4);
  const std::uint32_t entries = read.At(directory, 2);
  for (std::uint32_t i = 0; i < entries; ++i) {
    const std::size_t entry = directory + 2 + std::size_t{12} * i;
    if (entry + 12 > tiff.size()) break;
    constexpr std::uint32_t kOrientationTag = 0x0112;
    if (read.At(entry, 2) == kOrientationTag) return TurnFor(read.At(entry + 8, 2));
  }
  return Turn::TransformationNone;
}

}  // namespace pictra
