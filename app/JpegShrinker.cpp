#include "JpegShrinker.h"

#include <QBuffer>
#include <QColorSpace>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace pictra {

namespace {

constexpr int kLowestQuality = 50;
constexpr int kHighestQuality = 100;
constexpr double kScaleStep = 0.8;

// The pixels alone, in sRGB: no text, no colour profile, no orientation tag.
QImage Stripped(QImage image) {
  if (image.colorSpace().isValid() && image.colorSpace() != QColorSpace(QColorSpace::SRgb)) {
    image.convertToColorSpace(QColorSpace::SRgb);
  }
  QImage stripped(image.size(), QImage::Format_RGB32);
  stripped.fill(Qt::white);
  QPainter painter(&stripped);
  painter.drawImage(0, 0, image);
  return stripped;
}

// The best quality encoding of image that fits maxBytes, by binary search.
std::optional<QByteArray> BestFit(const QImage& image, std::uintmax_t maxBytes) {
  auto fits = [&](const QByteArray& bytes) {
    return static_cast<std::uintmax_t>(bytes.size()) <= maxBytes;
  };
  QByteArray best = EncodeJpeg(image, kLowestQuality);
  if (!fits(best)) return std::nullopt;
  int low = kLowestQuality + 1;
  int high = kHighestQuality;
  while (low <= high) {
    const int quality = (low + high) / 2;
    QByteArray bytes = EncodeJpeg(image, quality);
    if (fits(bytes)) {
      best = std::move(bytes);
      low = quality + 1;
    } else {
      high = quality - 1;
    }
  }
  return best;
}

}  // namespace

QImage ReadUpright(const std::filesystem::path& path) {
  QImageReader reader(QString::fromStdU16String(path.u16string()));
  reader.setAutoTransform(true);
  return reader.read();
}

QByteArray EncodeJpeg(const QImage& image, int quality) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "jpeg");
  writer.setQuality(quality);
  writer.write(image);
  return bytes;
}

std::optional<std::string> JpegShrinker::Shrink(const std::filesystem::path& picture,
                                                std::uintmax_t maxBytes) {
  const QImage original = ReadUpright(picture);
  if (original.isNull()) return std::nullopt;
  const QImage upright = Stripped(original);
  for (int step = 0;; ++step) {
    const double scale = std::pow(kScaleStep, step);
    const QSize size(std::max(1, static_cast<int>(std::lround(upright.width() * scale))),
                     std::max(1, static_cast<int>(std::lround(upright.height() * scale))));
    const QImage scaled =
        step == 0 ? upright : upright.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (auto bytes = BestFit(scaled, maxBytes)) return bytes->toStdString();
    if (size.width() == 1 && size.height() == 1) return std::nullopt;
  }
}

}  // namespace pictra
