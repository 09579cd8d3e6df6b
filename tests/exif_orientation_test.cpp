#include <gtest/gtest.h>

#include <string>

#include "shrink/ExifOrientation.h"

namespace pictra {
namespace {

using T = QImageIOHandler::Transformation;

// An EXIF block whose first directory holds an orientation tag of value, after a tag of another
// kind, in either byte order.
std::string ExifBlock(bool bigEndian, int value) {
  auto number = [bigEndian](std::uint32_t n, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) {
      const int shift = 8 * (bigEndian ? bytes - 1 - i : i);
      out += static_cast<char>((n >> shift) & 0xFF);
    }
    return out;
  };
  std::string tiff = std::string(bigEndian ? "MM" : "II") + number(42, 2) + number(8, 4);
  tiff += number(2, 2);  // entries
  tiff += number(0x010F, 2) + number(2, 2) + number(4, 4) + "Cam" + std::string(1, '\0');
  tiff += number(0x0112, 2) + number(3, 2) + number(1, 4) + number(value, 2) + number(0, 2);
  tiff += number(0, 4);  // no next directory
  return std::string("Exif\0\0", 6) + tiff;
}

TEST(ExifOrientationTest, EveryValueInEitherByteOrder) {
  const T turns[] = {T::TransformationNone,      T::TransformationNone,
                     T::TransformationMirror,    T::TransformationRotate180,
                     T::TransformationFlip,      T::TransformationFlipAndRotate90,
                     T::TransformationRotate90,  T::TransformationMirrorAndRotate90,
                     T::TransformationRotate270, T::TransformationNone};
  for (const bool bigEndian : {false, true}) {
    for (int value = 0; value <= 9; ++value) {
      EXPECT_EQ(ExifOrientation(ExifBlock(bigEndian, value)), turns[value])
          << (bigEndian ? "MM " : "II ") << value;
    }
  }
}

// A block that is not EXIF, is cut short anywhere or points outside itself turns nothing.
TEST(ExifOrientationTest, ABrokenBlockTurnsNothing) {
  const std::string whole = ExifBlock(true, 6);
  ASSERT_EQ(ExifOrientation(whole), T::TransformationRotate90);
  for (std::size_t size = 0; size < 40; ++size) {
    EXPECT_EQ(ExifOrientation(whole.substr(0, size)), T::TransformationNone) << size;
  }
  std::string farDirectory = whole;
  farDirectory[10] = '\x7F';  // the first directory's offset, far past the end
  EXPECT_EQ(ExifOrientation(farDirectory), T::TransformationNone);
  std::string manyEntries = whole;
  manyEntries[14] = '\xFF';  // more entries than the block holds
  EXPECT_EQ(ExifOrientation(manyEntries), T::TransformationRotate90);
  EXPECT_EQ(ExifOrientation("http://ns.adobe.com/xap/1.0/"), T::TransformationNone);
}

}  // namespace
}  // namespace pictra
