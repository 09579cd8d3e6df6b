#include <gtest/gtest.h>

#include <QBuffer>
#include <QColorSpace>
#include <QImage>
#include <QImageIOHandler>

#include "shrink/UprightPicture.h"
#include "tests/Said.h"
#include "tests/TempDir.h"
#include "tests/TestPictures.h"

namespace pictra {
namespace {

using testing::PhotoLike;
using testing::ReadFile;
using testing::SaveJpeg;
using testing::TempDir;
using testing::WriteFile;

// The picture as Qt's reader decodes it at reduced size, upright.
QImage ReadWithQt(const std::string& jpeg, int atLeast) {
  QByteArray data(jpeg.data(), static_cast<qsizetype>(jpeg.size()));
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  return ReadUprightReduced(buffer, atLeast);
}

class UprightDecodeTest : public ::testing::Test {
 protected:
  TempDir dir_;
};

// Every value of the orientation tag turns the picture as Qt's reader turns it, at every scale
// the decoder takes, pixel for pixel.
TEST_F(UprightDecodeTest, EveryOrientationAndScaleAsQtsReaderDecodesIt) {
  using T = QImageIOHandler::Transformation;
  for (const T turn :
       {T::TransformationNone, T::TransformationMirror, T::TransformationFlip,
        T::TransformationRotate180, T::TransformationRotate90, T::TransformationMirrorAndRotate90,
        T::TransformationFlipAndRotate90, T::TransformationRotate270}) {
    SaveJpeg(PhotoLike(640, 400, 12, true), dir_ / "turned.jpg", 90, turn);
    const std::string jpeg = ReadFile(dir_ / "turned.jpg");
    for (const int atLeast : {640, 320, 160, 80, 10}) {
      SCOPED_TRACE("turn " + std::to_string(turn) + ", at least " + std::to_string(atLeast));
      const QImage ours = DecodeUprightReduced(jpeg, atLeast);
      const QImage qts = ReadWithQt(jpeg, atLeast).convertToFormat(QImage::Format_RGB32);
      ASSERT_FALSE(ours.isNull());
      EXPECT_EQ(ours.format(), QImage::Format_RGB32);
      EXPECT_EQ(ours.size(), qts.size());
      EXPECT_TRUE(ours == qts) << "pixels differ";
    }
  }
}

// A picture with a colour profile other than sRGB keeps it, for the shrinker to convert.
TEST_F(UprightDecodeTest, TheColourProfileComesWithThePixels) {
  QImage picture = PhotoLike(320, 240);
  picture.setColorSpace(QColorSpace(QColorSpace::DisplayP3));
  SaveJpeg(picture, dir_ / "p3.jpg");
  const std::string jpeg = ReadFile(dir_ / "p3.jpg");
  const QImage qts = ReadWithQt(jpeg, 100);
  ASSERT_TRUE(qts.colorSpace().isValid()) << "the fixture must carry its profile";
  EXPECT_EQ(DecodeUprightReduced(jpeg, 100).colorSpace(), qts.colorSpace());

  SaveJpeg(PhotoLike(320, 240), dir_ / "plain.jpg");
  EXPECT_FALSE(DecodeUprightReduced(ReadFile(dir_ / "plain.jpg"), 100).colorSpace().isValid());
}

// A profile larger than one marker holds comes in numbered chunks, in any order; with a chunk
// missing or doubled it is no profile.
TEST_F(UprightDecodeTest, AProfileInChunksIsPutTogether) {
  QImage picture = PhotoLike(320, 240);
  picture.setColorSpace(QColorSpace(QColorSpace::DisplayP3));
  SaveJpeg(picture, dir_ / "p3.jpg");
  const std::string jpeg = ReadFile(dir_ / "p3.jpg");
  const std::size_t app2 = jpeg.find("\xFF\xE2");
  ASSERT_NE(app2, std::string::npos);
  const std::size_t length = static_cast<unsigned char>(jpeg[app2 + 2]) * 256u +
                             static_cast<unsigned char>(jpeg[app2 + 3]);
  ASSERT_EQ(jpeg.substr(app2 + 4, 12), std::string("ICC_PROFILE\0", 12));
  const std::string profile = jpeg.substr(app2 + 4 + 14, length - 2 - 14);
  auto chunk = [](int number, int count, const std::string& bytes) {
    const std::size_t size = 2 + 14 + bytes.size();
    return std::string("\xFF\xE2") + static_cast<char>(size >> 8) + static_cast<char>(size & 0xFF) +
           std::string("ICC_PROFILE\0", 12) + static_cast<char>(number) + static_cast<char>(count) +
           bytes;
  };
  const std::string first = profile.substr(0, profile.size() / 2);
  const std::string second = profile.substr(profile.size() / 2);
  auto withMarkers = [&](const std::string& markers) {
    return jpeg.substr(0, app2) + markers + jpeg.substr(app2 + 2 + length);
  };
  const QColorSpace whole = DecodeUprightReduced(jpeg, 100).colorSpace();
  ASSERT_TRUE(whole.isValid());
  EXPECT_EQ(
      DecodeUprightReduced(withMarkers(chunk(2, 2, second) + chunk(1, 2, first)), 100).colorSpace(),
      whole);
  for (const std::string& broken :
       {chunk(1, 2, first), chunk(1, 2, first) + chunk(1, 2, first),
        chunk(1, 2, first) + chunk(3, 2, second), chunk(1, 2, first) + chunk(2, 3, second)}) {
    const QImage decoded = DecodeUprightReduced(withMarkers(broken), 100);
    ASSERT_FALSE(decoded.isNull());
    EXPECT_FALSE(decoded.colorSpace().isValid());
  }
}

// What cannot be decoded is a null image, never a crash or an exit of the program.
TEST_F(UprightDecodeTest, WhatCannotBeDecodedIsANullImage) {
  SaveJpeg(PhotoLike(320, 240), dir_ / "photo.jpg");
  const std::string photo = ReadFile(dir_ / "photo.jpg");
  std::string noFrame = photo;
  for (std::size_t at = noFrame.find("\xFF\xC0"); at != std::string::npos;
       at = noFrame.find("\xFF\xC0", at + 2)) {
    noFrame[at + 1] = '\xCF';  // a frame type no decoder knows
  }
  for (const std::string& bytes : {std::string(), std::string("\xFF\xD8"), std::string(500, 'x'),
                                   photo.substr(0, 300), noFrame}) {
    EXPECT_TRUE(DecodeUprightReduced(bytes, 100).isNull()) << bytes.size() << " bytes";
  }
}

// A picture file is read in pieces: it is the picture its bytes decode to, refused for what the
// structure check finds in its bytes, also far past the first piece; a file that cannot be read is
// refused with the system's text.
TEST_F(UprightDecodeTest, AFileReadInPiecesIsCheckedAndDecodedAsItsBytes) {
  SaveJpeg(PhotoLike(2400, 1600, 12, true), dir_ / "camera.jpg", 95,
           QImageIOHandler::TransformationRotate90);
  const std::string camera = ReadFile(dir_ / "camera.jpg");
  ASSERT_GT(camera.size(), 1000000u) << "the fixture must fill several pieces";
  std::string markerInTheScan = camera;
  markerInTheScan.replace(camera.size() * 3 / 4, 4, "\xFF\xC4\x00\x01");  // a length below two
  const MessageId truncated = MessageId::kJpegTruncated;
  struct Case {
    const char* title;
    std::string bytes;
    std::optional<MessageId> failure;  // nullopt: the picture decodes
  };
  for (const Case& c : std::vector<Case>{
           {"whole", camera, std::nullopt},
           {"bytes after its end", camera + std::string(300000, '\x11'), std::nullopt},
           {"cut short far in", camera.substr(0, camera.size() * 3 / 4), truncated},
           {"cut right before its end", camera.substr(0, camera.size() - 1), truncated},
           {"a marker in the scan far in", markerInTheScan, MessageId::kJpegDamaged},
           {"no JPEG", std::string(700000, 'x'), MessageId::kNotAJpeg},
       }) {
    SCOPED_TRACE(c.title);
    WriteFile(dir_ / "picture.jpg", c.bytes);
    const CheckedPicture read = ReadCheckedUprightReduced(dir_ / "picture.jpg", 600);
    EXPECT_EQ(read.failure ? std::optional(read.failure->id()) : std::nullopt, c.failure);
    if (!c.failure) {
      const QImage whole = DecodeUprightReduced(c.bytes, 600);
      ASSERT_EQ(read.image.size(), QSize(400, 600));
      EXPECT_TRUE(read.image == whole) << "pixels differ";
    } else {
      EXPECT_TRUE(read.image.isNull());
    }
  }

  std::filesystem::create_directory(dir_ / "folder.jpg");
  for (const char* name : {"folder.jpg", "missing.jpg"}) {
    const CheckedPicture read = ReadCheckedUprightReduced(dir_ / name, 600);
    EXPECT_TRUE(read.image.isNull()) << name;
    EXPECT_TRUE(read.failure.has_value()) << name;
  }
}

}  // namespace
}  // namespace pictra
