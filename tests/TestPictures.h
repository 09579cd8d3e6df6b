#pragma once

// Real JPEG pictures made in the tests.

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>
#include <QString>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>

namespace pictra::testing {

// A photo-like picture: a colour gradient with noise, which compresses about as badly as a photo.
// With split, the left half is reddish and the right half bluish.
inline QImage PhotoLike(int width, int height, int noise = 24, bool split = false) {
  QImage image(width, height, QImage::Format_RGB32);
  std::mt19937 random(static_cast<unsigned>(width * 31 + height));
  std::uniform_int_distribution<int> jitter(-noise, noise);
  for (int y = 0; y < height; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < width; ++x) {
      int red = 40 + 160 * x / width, green = 60 + 140 * y / height, blue = 120;
      if (split) {
        red = x < width / 2 ? 230 : 20;
        blue = x < width / 2 ? 20 : 230;
        green = 20;
      }
      auto clamp = [](int v) { return std::max(0, std::min(255, v)); };
      line[x] = qRgb(clamp(red + jitter(random)), clamp(green + jitter(random)),
                     clamp(blue + jitter(random)));
    }
  }
  return image;
}

// A small JPEG picture that Qt's decoder shows, told apart by text: 8 x 8 grey pixels, with a
// comment holding the text right after the start of image.
inline std::string ShownJpeg(const std::string& text) {
  QImage image(8, 8, QImage::Format_RGB32);
  image.fill(qRgb(128, 128, 128));
  QByteArray encoded;
  QBuffer buffer(&encoded);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "JPEG")) throw std::runtime_error("cannot encode a JPEG");
  const std::size_t length = text.size() + 2;
  if (length > 0xFFFF) throw std::invalid_argument("text too long for a comment");
  std::string bytes(encoded.constData(), static_cast<std::size_t>(encoded.size()));
  return bytes.substr(0, 2) + "\xFF\xFE" + static_cast<char>(length >> 8) +
         static_cast<char>(length & 0xFF) + text + bytes.substr(2);
}

// The EXIF block (an APP1 segment's data, from "Exif") of a camera that stored its picture
// unturned and tags it to be shown turned: a big-endian first directory with the orientation tag
// alone, its value 1 to 8.
inline std::string ExifOrientationBlock(int value) {
  return std::string("Exif\0\0MM\0\x2A\0\0\0\x08\0\x01\x01\x12\0\x03\0\0\0\x01\0", 25) +
         static_cast<char>(value) + std::string(6, '\0');
}

// Writes image as a JPEG file, optionally with an orientation tag that asks for the turn: the
// pixels are stored as they are and the tag says how to show them, as a camera does (Qt's own
// writer turns the pixels instead and writes no tag).
inline void SaveJpeg(
    const QImage& image, const std::filesystem::path& path, int quality = 95,
    QImageIOHandler::Transformations orientation = QImageIOHandler::TransformationNone) {
  QByteArray encoded;
  QBuffer buffer(&encoded);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "jpeg");
  writer.setQuality(quality);
  if (!writer.write(image)) throw std::runtime_error("cannot write " + path.string());
  std::string bytes(encoded.constData(), static_cast<std::size_t>(encoded.size()));
  if (orientation != QImageIOHandler::TransformationNone) {
    using T = QImageIOHandler::Transformation;
    // The tag's values 2 to 8, in order.
    const T turns[] = {T::TransformationMirror,   T::TransformationRotate180,
                       T::TransformationFlip,     T::TransformationFlipAndRotate90,
                       T::TransformationRotate90, T::TransformationMirrorAndRotate90,
                       T::TransformationRotate270};
    int value = 2;
    while (value <= 8 && turns[value - 2] != orientation) ++value;
    const std::string block = ExifOrientationBlock(value);
    const std::size_t length = block.size() + 2;
    bytes = bytes.substr(0, 2) + "\xFF\xE1" + static_cast<char>(length >> 8) +
            static_cast<char>(length & 0xFF) + block + bytes.substr(2);
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out.good()) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace pictra::testing
