#include "JpegShrinker.h"

#include <QBuffer>
#include <QColorSpace>
#include <QImageReader>
#include <QImageWriter>
#include <algorithm>
#include <cmath>

namespace pictra {

namespace {

// The quality the size is chosen for; the final quality is the best that fits at that size.
constexpr int kSizingQuality = 75;
constexpr int kLowestQuality = 50;
constexpr int kHighestQuality = 95;

QSize ScaledToLongSide(QSize size, int longSide) {
  if (std::max(size.width(), size.height()) <= longSide) return size;
  return size.scaled(longSide, longSide, Qt::KeepAspectRatio);
}

// The pixels alone, in sRGB: no text, no colour profile, no orientation tag.
QImage Stripped(QImage image) {
  if (image.colorSpace().isValid() && image.colorSpace() != QColorSpace(QColorSpace::SRgb)) {
    image.convertToColorSpace(QColorSpace::SRgb);
  }
  image = image.convertToFormat(QImage::Format_RGB32);
  // A new image over the same pixels carries none of the old one's metadata.
  return QImage(image.constBits(), image.width(), image.height(), image.bytesPerLine(),
                QImage::Format_RGB32)
      .copy();
}

// The best quality encoding of image that fits maxBytes, by binary search; nullopt when not even
// the lowest quality fits.
std::optional<QByteArray> BestFit(const QImage& image, std::uintmax_t maxBytes, int low, int high) {
  std::optional<QByteArray> best;
  while (low <= high) {
    const int quality = (low + high) / 2;
    QByteArray bytes = EncodeJpeg(image, quality);
    if (static_cast<std::uintmax_t>(bytes.size()) <= maxBytes) {
      best = std::move(bytes);
      low = quality + 1;
    } else {
      high = quality - 1;
    }
  }
  return best;
}

// The best quality from kSizingQuality up that fits maxBytes, given the encoding at
// kSizingQuality, which fits. The size grows steadily with the quality, about exponentially: a
// guess between the sizing and the highest quality, then single steps, take few encodes.
QByteArray BestQualityAbove(const QImage& image, std::uintmax_t maxBytes, QByteArray atSizing) {
  auto fits = [&](const QByteArray& bytes) {
    return static_cast<std::uintmax_t>(bytes.size()) <= maxBytes;
  };
  QByteArray highest = EncodeJpeg(image, kHighestQuality);
  if (fits(highest)) return highest;
  const double span = std::log(static_cast<double>(highest.size()) / atSizing.size());
  const double wanted = std::log(static_cast<double>(maxBytes) / atSizing.size());
  int quality = kSizingQuality + static_cast<int>((kHighestQuality - kSizingQuality) *
                                                  (span > 0 ? wanted / span : 0));
  quality = std::clamp(quality, kSizingQuality, kHighestQuality - 1);
  QByteArray best = quality == kSizingQuality ? atSizing : EncodeJpeg(image, quality);
  while (!fits(best)) {  // too high a guess: down step by step; kSizingQuality fits
    best = --quality == kSizingQuality ? atSizing : EncodeJpeg(image, quality);
  }
  while (quality + 1 < kHighestQuality) {  // too low a guess: up while it fits
    QByteArray higher = EncodeJpeg(image, quality + 1);
    if (!fits(higher)) break;
    best = std::move(higher);
    ++quality;
  }
  return best;
}

QSize Times(QSize size, double factor) {
  return QSize(std::max(1, static_cast<int>(std::lround(size.width() * factor))),
               std::max(1, static_cast<int>(std::lround(size.height() * factor))));
}

}  // namespace

QImage ReadUpright(const std::filesystem::path& path, int longSide) {
  QImageReader reader(QString::fromStdU16String(path.u16string()));
  reader.setAutoTransform(true);
  if (longSide > 0 && reader.size().isValid()) {
    reader.setScaledSize(ScaledToLongSide(reader.size(), longSide));
  }
  return reader.read();
}

QImage ReadUprightReduced(const std::filesystem::path& path, int atLeast) {
  QImageReader reader(QString::fromStdU16String(path.u16string()));
  reader.setAutoTransform(true);
  const QSize full = reader.size();
  if (full.isValid()) {
    int divisor = 1;
    while (divisor < 8 && std::max(full.width(), full.height()) / (divisor * 2) >= atLeast) {
      divisor *= 2;
    }
    // The decoder's own sizes: rounded up, as it rounds them.
    reader.setScaledSize(
        QSize((full.width() + divisor - 1) / divisor, (full.height() + divisor - 1) / divisor));
  }
  return reader.read();
}

QByteArray EncodeJpeg(const QImage& image, int quality) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "jpeg");
  writer.setQuality(quality);
  writer.setOptimizedWrite(true);  // smaller Huffman tables, the same pixels
  writer.setProgressiveScanWrite(false);
  writer.write(image);
  return bytes;
}

std::optional<std::string> JpegShrinker::Shrink(const std::filesystem::path& picture,
                                                std::uintmax_t maxBytes) {
  // One decode, at reduced size: the only pass over the full picture is the decoder's.
  const QImage working = Stripped(ReadUprightReduced(picture, kWorkingLongSide));
  if (working.isNull()) return std::nullopt;

  // The size: the encoded size grows about with the pixel count, so a few encodes at the sizing
  // quality find the largest size that fits.
  double scale = 1.0;
  QImage sized = working;
  QByteArray atSizingQuality;
  for (int attempt = 0; attempt < 8; ++attempt) {
    atSizingQuality = EncodeJpeg(sized, kSizingQuality);
    const auto bytes = static_cast<double>(atSizingQuality.size());
    if (bytes <= static_cast<double>(maxBytes)) break;
    scale *= std::min(0.95, 0.97 * std::sqrt(static_cast<double>(maxBytes) / bytes));
    sized = working.scaled(Times(working.size(), scale), Qt::IgnoreAspectRatio,
                           Qt::SmoothTransformation);
  }
  // At that size, the best quality that fits; below the sizing quality only if it must.
  if (static_cast<std::uintmax_t>(atSizingQuality.size()) <= maxBytes) {
    return BestQualityAbove(sized, maxBytes, std::move(atSizingQuality)).toStdString();
  }
  for (QSize size = sized.size(); size.width() > 1 || size.height() > 1; size = Times(size, 0.8)) {
    const QImage smaller = working.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (auto best = BestFit(smaller, maxBytes, kLowestQuality, kSizingQuality)) {
      return best->toStdString();
    }
  }
  return std::nullopt;
}

}  // namespace pictra
