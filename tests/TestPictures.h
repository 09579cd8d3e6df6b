#pragma once

// Real JPEG pictures made in the tests.

#include <QImage>
#include <QImageWriter>
#include <QString>
#include <filesystem>
#include <random>
#include <stdexcept>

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

// Writes image as a JPEG file, optionally with an orientation tag.
inline void SaveJpeg(
    const QImage& image, const std::filesystem::path& path, int quality = 95,
    QImageIOHandler::Transformations orientation = QImageIOHandler::TransformationNone) {
  QImageWriter writer(QString::fromStdU16String(path.u16string()), "jpeg");
  writer.setQuality(quality);
  writer.setTransformation(orientation);
  if (!writer.write(image)) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace pictra::testing
