/*
 * Reads pictures upright, either through Qt's reader or, where built in, through libjpeg. The
 * reduced readers share one divisor rule, so both decoders arrive at the same sizes. libjpeg is
 * tried first, and an empty optional from it, meaning a CMYK picture, passes the work to Qt. The
 * checked path looks for damage before it hands out pixels, and gives either an image or the cause
 * of failure.
 */
#include "shrink/UprightPicture.h"

#include <QBuffer>
#include <QImageReader>
#include <QTransform>
#include <algorithm>

#include "pictures/JpegCheck.h"
#include "platform/Platform.h"
#include "text/Messages.h"

#ifdef PICTRA_LIBJPEG
#include "shrink/LibJpegDecode.h"
#endif

namespace pictra {

namespace {

QSize ScaledToLongSide(QSize size, int longSide) {
  // Never enlarges: a picture already within the limit keeps its size.
  if (std::max(size.width(), size.height()) <= longSide) return size;
  return size.scaled(longSide, longSide, Qt::KeepAspectRatio);
}

}  // namespace

int ReductionDivisor(int longSide, int atLeast) {
  // For a long side of 4000 and atLeast 960, halving gives 2000, then 1000, and 500 would be too
  // small, so the divisor is 4. A picture already smaller than atLeast keeps 1.
  int divisor = 1;
  while (divisor < 8 && longSide / (divisor * 2) >= atLeast) divisor *= 2;
  return divisor;
}

QImage ReadUpright(const std::filesystem::path& path, int longSide) {
  QImageReader reader(QString::fromStdU16String(path.u16string()));
  reader.setAutoTransform(true);
  if (longSide > 0 && reader.size().isValid()) {
    reader.setScaledSize(ScaledToLongSide(reader.size(), longSide));
  }
  return reader.read();
}

QImage ReadUprightReduced(QIODevice& device, int atLeast) {
  QImageReader reader(&device);
  reader.setAutoTransform(true);
  const QSize full = reader.size();
  if (full.isValid()) {
    // With divisor 4, a width of 4001 becomes 1001, not 1000.
    const int divisor = ReductionDivisor(std::max(full.width(), full.height()), atLeast);
    // The decoder's own sizes: rounded up, as it rounds them.
    reader.setScaledSize(
        QSize((full.width() + divisor - 1) / divisor, (full.height() + divisor - 1) / divisor));
  }
  return reader.read();
}

QImage DecodeUprightReduced(std::string_view jpeg, int atLeast) {
#ifdef PICTRA_LIBJPEG
  // A null image inside the optional is a result too: a picture libjpeg failed on is returned as
  // such and not tried again with Qt.
  if (std::optional<QImage> decoded = LibJpegDecodeReduced(jpeg, atLeast)) return *decoded;
#endif
  // Wraps the caller's bytes without copying them; they need to stay valid only until the read
  // below returns.
  QByteArray data = QByteArray::fromRawData(jpeg.data(), static_cast<qsizetype>(jpeg.size()));
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  return ReadUprightReduced(buffer, atLeast);
}

CheckedPicture ReadCheckedUprightReduced(const std::filesystem::path& path, int atLeast) {
#ifdef PICTRA_LIBJPEG
  // Failures come back here as well, with their cause. Only a CMYK picture goes on, and its file
  // is then read again, this time whole.
  if (std::optional<CheckedPicture> read = LibJpegReadReduced(path, atLeast)) {
    return std::move(*read);
  }
#endif
  std::string file;
  if (std::error_code error = platform::ReadAll(path, file)) {
    return {QImage(), Message::Plain(error)};
  }
  if (std::optional<Message> damage = JpegDamage(file)) return {QImage(), std::move(*damage)};
#ifdef PICTRA_LIBJPEG
  // A CMYK picture, which Qt's reader decodes: held to the same rule first.
  if (std::optional<Message> damage = LibJpegDecodeDamage(file)) {
    return {QImage(), std::move(*damage)};
  }
#endif
  // With libjpeg built in, this asks it once more, gets nullopt for the CMYK picture and ends in
  // Qt's reader.
  QImage image = DecodeUprightReduced(file, atLeast);
  if (image.isNull()) return {QImage(), Say(MessageId::kJpegUndecodable)};
  return {std::move(image), {}};
}

QImage Turned(QImage image, QImageIOHandler::Transformations turn) {
  if (turn == QImageIOHandler::TransformationNone) return image;
  // This value has the mirror, flip and quarter-turn bits all set. The steps below would reach the
  // same result, 180 degrees and then 90, in two passes instead of one.
  if (turn == QImageIOHandler::TransformationRotate270) {
    return image.transformed(QTransform().rotate(270));
  }
  image = std::move(image).mirrored(turn.testFlag(QImageIOHandler::TransformationMirror),
                                    turn.testFlag(QImageIOHandler::TransformationFlip));
  // Must follow the mirroring: a quarter turn made before a single mirror or flip would leave the
  // picture upside down compared with what the tag asks.
  if (turn.testFlag(QImageIOHandler::TransformationRotate90)) {
    image = image.transformed(QTransform().rotate(90));
  }
  return image;
}

}  // namespace pictra
