#include "shrink/JpegShrinker.h"

#include <QColorSpace>
#include <algorithm>
#include <cmath>

#include "pictures/JpegCheck.h"
#include "platform/Platform.h"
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

// The picture's bytes while it is shrunk, in memory that each thread keeps for its next picture:
// read into fresh memory, a camera picture costs a page fault every 4 KB, together a fifth or more
// of its decode. More than kKeptBytes is given back.
class PictureBytes {
 public:
  PictureBytes() : bytes_(Kept()) {}
  ~PictureBytes() {
    if (bytes_.capacity() > kKeptBytes) std::string().swap(bytes_);
  }
  PictureBytes(const PictureBytes&) = delete;
  PictureBytes& operator=(const PictureBytes&) = delete;

  // Reads picture in one piece: a string grown as it is read would copy it several times over.
  std::error_code Read(const std::filesystem::path& picture) {
    std::error_code sizeError;
    const std::uintmax_t size = std::filesystem::file_size(picture, sizeError);
    if (!sizeError && size <= kLargestReserved) bytes_.reserve(static_cast<std::size_t>(size));
    return platform::ReadAll(picture, bytes_);
  }
  const std::string& bytes() const { return bytes_; }

 private:
  static constexpr std::size_t kKeptBytes = std::size_t{64} << 20;
  static constexpr std::uintmax_t kLargestReserved = std::uintmax_t{1} << 30;

  static std::string& Kept() {
    thread_local std::string kept;
    return kept;
  }

  std::string& bytes_;
};

QSize Times(QSize size, double factor) {
  return QSize(std::max(1, static_cast<int>(std::lround(size.width() * factor))),
               std::max(1, static_cast<int>(std::lround(size.height() * factor))));
}

}  // namespace

ShrinkResult JpegShrinker::Shrink(const std::filesystem::path& picture, std::uintmax_t maxBytes) {
  PictureBytes bytes;
  if (std::error_code error = bytes.Read(picture)) {
    return {std::nullopt, platform::ErrorText(error)};
  }
  const std::string& file = bytes.bytes();
  // A damaged picture would decode with grey where data is missing: it is refused instead.
  if (auto damage = JpegDamage(file)) return {std::nullopt, *damage};
  // One decode, at reduced size: the only pass over the full picture is the decoder's.
  const QImage decoded = InSrgb(DecodeUprightReduced(file, kWorkingLongSide));
  if (decoded.isNull()) return {std::nullopt, msg::JpegUndecodable()};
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
  return {std::nullopt, msg::JpegUndecodable()};
}

}  // namespace pictra
