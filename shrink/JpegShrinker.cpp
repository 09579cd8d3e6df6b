#include "shrink/JpegShrinker.h"

#include <QColorSpace>
#include <algorithm>
#include <cmath>

#include "shrink/UprightPicture.h"
#include "text/Messages.h"

namespace pictra {

namespace {

// The quality the size is chosen for; the final quality is the best that fits at that size.
constexpr int kSizingQuality = 75;
constexpr int kLowestQuality = 50;
constexpr int kHighestQuality = 95;

// The picture in sRGB, 32 bits a pixel.
QImage InSrgb(QImage image) {
  if (image.colorSpace().isValid() && image.colorSpace() != QColorSpace(QColorSpace::SRgb)) {
    image.convertToColorSpace(QColorSpace::SRgb);
  }
  return image.convertToFormat(QImage::Format_RGB32);
}

// The pixels alone: no text, no colour profile, no orientation tag. A view of image's pixels, not
// a copy (a copy of a picture this size costs as much as two encodes): image must outlive it.
QImage PixelsOf(const QImage& image) {
  return QImage(image.constBits(), image.width(), image.height(), image.bytesPerLine(),
                QImage::Format_RGB32);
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

// How coarsely libjpeg quantizes at quality (50 and up), as the logarithm of the inverse of its
// table scale, (200 - 2 quality) percent. The encoded size grows about as a power of that scale.
double Fineness(int quality) {
  return std::log(100.0 / (200 - 2 * quality));
}

// The quality at which an encoding of sizeBytes at quality would grow to maxBytes, if the
// logarithm of the size grows by slope for each unit of Fineness.
int QualityFor(int quality, double sizeBytes, double maxBytes, double slope) {
  const double fineness = Fineness(quality) + std::log(maxBytes / sizeBytes) / slope;
  return static_cast<int>(std::floor((200 - 100 * std::exp(-fineness)) / 2));
}

// The best quality from kSizingQuality up that fits maxBytes, given the encoding at
// kSizingQuality, which fits. A guess from a typical growth, a second from the growth the first
// showed, then single steps to the border: three or four encodes, none at the highest quality
// unless it is the answer.
QByteArray BestQualityAbove(const QImage& image, std::uintmax_t maxBytes, QByteArray atSizing) {
  constexpr double kTypicalSlope = 1.3;
  const auto limit = static_cast<double>(maxBytes);
  const auto sizingBytes = static_cast<double>(atSizing.size());
  int fitting = kSizingQuality;       // the best quality known to fit
  int tooHigh = kHighestQuality + 1;  // the lowest known not to
  QByteArray best = std::move(atSizing);
  double slope = kTypicalSlope;
  bool lastFitted = true;
  for (int guess = 0; tooHigh - fitting > 1; ++guess) {
    const int quality = guess < 2
                            ? std::clamp(QualityFor(kSizingQuality, sizingBytes, limit, slope),
                                         fitting + 1, tooHigh - 1)
                        : lastFitted ? fitting + 1
                                     : tooHigh - 1;
    QByteArray bytes = EncodeJpeg(image, quality);
    const auto size = static_cast<double>(bytes.size());
    lastFitted = size <= limit;
    if (lastFitted) {
      fitting = quality;
      best = std::move(bytes);
    } else {
      tooHigh = quality;
    }
    if (size > sizingBytes) {
      slope = std::log(size / sizingBytes) / (Fineness(quality) - Fineness(kSizingQuality));
    }
  }
  return best;
}

QSize Times(QSize size, double factor) {
  return QSize(std::max(1, static_cast<int>(std::lround(size.width() * factor))),
               std::max(1, static_cast<int>(std::lround(size.height() * factor))));
}

}  // namespace

ShrinkResult JpegShrinker::Shrink(const std::filesystem::path& picture, std::uintmax_t maxBytes) {
  // One decode, at reduced size, as the file is read and checked: the only pass over the full
  // picture is the decoder's. A damaged picture would decode with grey where data is missing: it
  // is refused instead.
  CheckedPicture read = ReadCheckedUprightReduced(picture, kWorkingLongSide);
  if (read.image.isNull()) return {std::nullopt, std::move(read.failure)};
  const QImage decoded = InSrgb(std::move(read.image));
  const QImage working = PixelsOf(decoded);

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
    return {BestQualityAbove(sized, maxBytes, std::move(atSizingQuality)).toStdString(), {}};
  }
  for (QSize size = sized.size(); size.width() > 1 || size.height() > 1; size = Times(size, 0.8)) {
    const QImage smaller = working.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (auto best = BestFit(smaller, maxBytes, kLowestQuality, kSizingQuality)) {
      return {best->toStdString(), {}};
    }
  }
  return {std::nullopt, Say(MessageId::kJpegUndecodable)};
}

}  // namespace pictra
