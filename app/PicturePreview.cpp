/*
 * Builds a tooltip as HTML with the preview embedded as base64 PNG, so no image file is written.
 */
#include "app/PicturePreview.h"

#include <QBuffer>
#include <QImage>

#include "shrink/UprightPicture.h"

namespace pictra {

QString PreviewToolTip(const std::filesystem::path& picture, const QString& name) {
  QImage preview = ReadUpright(picture, kPreviewWidth);
  if (preview.isNull()) return name.toHtmlEscaped();
  if (preview.width() > kPreviewWidth) {
    // The height follows the width: a preview of 320 x 240 becomes 160 x 120.
    preview = preview.scaledToWidth(kPreviewWidth, Qt::SmoothTransformation);
  }
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  preview.save(&buffer, "PNG");
  return QString("<img src=\"data:image/png;base64,%1\"><br>%2")
      .arg(QString::fromLatin1(png.toBase64()), name.toHtmlEscaped());
}

}  // namespace pictra
