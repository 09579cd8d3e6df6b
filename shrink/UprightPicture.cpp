#include "shrink/UprightPicture.h"

#include <QImageReader>
#include <algorithm>

namespace pictra {

namespace {

QSize ScaledToLongSide(QSize size, int longSide) {
  if (std::max(size.width(), size.height()) <= longSide) return size;
  return size.scaled(longSide, longSide, Qt::KeepAspectRatio);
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

QImage ReadUprightReduced(QIODevice& device, int atLeast) {
  QImageReader reader(&device);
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

}  // namespace pictra
