// EncodeJpeg (JpegShrinker.h): with libjpeg directly where the build has it, else with Qt's
// writer (a build that finds no libjpeg-turbo). Both write baseline JPEG with 4:2:0 colour and
// optimized Huffman tables, and nothing but the pixels.
#include <atomic>

#include "shrink/JpegShrinker.h"

#ifdef PICTRA_LIBJPEG
#include <QSysInfo>
#include <cstdlib>
#include <vector>

#include "shrink/LibJpegErrors.h"
#else
#include <QBuffer>
#include <QImageWriter>
#endif

namespace pictra {

namespace {

std::atomic<std::uint64_t> encodes{0};

#ifdef PICTRA_LIBJPEG

// Format_RGB32's bytes in memory.
constexpr J_COLOR_SPACE kRgb32 =
    QSysInfo::ByteOrder == QSysInfo::LittleEndian ? JCS_EXT_BGRX : JCS_EXT_XRGB;

// The encoder and its output; destroyed on every path.
struct Compressor {
  jpeg_compress_struct info{};
  LibJpegErrors errors{};
  unsigned char* output = nullptr;
  unsigned long size = 0;
  bool created = false;

  Compressor() {
    UseErrors(info, errors);
    created = Guarded(errors, [this] { jpeg_create_compress(&info); });
  }
  ~Compressor() {
    jpeg_destroy_compress(&info);
    std::free(output);
  }
  Compressor(const Compressor&) = delete;
  Compressor& operator=(const Compressor&) = delete;
};

QByteArray Encode(const QImage& image, int quality) {
  Compressor encoder;
  jpeg_compress_struct& info = encoder.info;
  if (!encoder.created || image.isNull()) return {};
  std::vector<JSAMPROW> rows(static_cast<std::size_t>(image.height()));
  for (int y = 0; y < image.height(); ++y) rows[y] = const_cast<uchar*>(image.constScanLine(y));
  const bool encoded = Guarded(encoder.errors, [&] {
    jpeg_mem_dest(&info, &encoder.output, &encoder.size);
    info.image_width = static_cast<JDIMENSION>(image.width());
    info.image_height = static_cast<JDIMENSION>(image.height());
    info.input_components = 4;
    info.in_color_space = kRgb32;
    jpeg_set_defaults(&info);  // YCbCr, luma sampled 2x2, baseline
    jpeg_set_quality(&info, quality, TRUE);
    info.optimize_coding = TRUE;  // smaller Huffman tables, the same pixels
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
      jpeg_write_scanlines(&info, rows.data() + info.next_scanline,
                           info.image_height - info.next_scanline);
    }
    jpeg_finish_compress(&info);
  });
  if (!encoded) return {};
  return QByteArray(reinterpret_cast<const char*>(encoder.output),
                    static_cast<qsizetype>(encoder.size));
}

#else

QByteArray Encode(const QImage& image, int quality) {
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

#endif

}  // namespace

QByteArray EncodeJpeg(const QImage& image, int quality) {
  encodes.fetch_add(1, std::memory_order_relaxed);
#ifdef PICTRA_LIBJPEG
  // The encoder reads Format_RGB32's bytes: any other format is converted first.
  if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32) {
    return Encode(image.convertToFormat(QImage::Format_RGB32), quality);
  }
#endif
  return Encode(image, quality);
}

std::uint64_t EncodeCount() {
  return encodes.load(std::memory_order_relaxed);
}

}  // namespace pictra
