#include "shrink/LibJpegDecode.h"

#include <QColorSpace>
#include <QSysInfo>
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "shrink/ExifOrientation.h"
#include "shrink/LibJpegErrors.h"
#include "shrink/UprightPicture.h"

namespace pictra {

namespace {

// Format_RGB32's bytes in memory, the padding byte set to 0xFF as Qt requires.
constexpr J_COLOR_SPACE kRgb32 =
    QSysInfo::ByteOrder == QSysInfo::LittleEndian ? JCS_EXT_BGRA : JCS_EXT_ARGB;

// The most pixels decoded, 256 MiB of them: a picture that needs more at its decoded size is
// refused.
constexpr std::uint64_t kLargestPixels = 256ull * 1024 * 1024 / 4;

constexpr int kApp1 = JPEG_APP0 + 1;
constexpr int kApp2 = JPEG_APP0 + 2;  // the colour profile

// The decoder; destroyed on every path, which frees all libjpeg holds for it.
struct Decompressor {
  jpeg_decompress_struct info{};
  LibJpegErrors errors{};
  bool created = false;

  Decompressor() {
    UseErrors(info, errors);
    created = Guarded(errors, [this] { jpeg_create_decompress(&info); });
  }
  ~Decompressor() { jpeg_destroy_decompress(&info); }
  Decompressor(const Decompressor&) = delete;
  Decompressor& operator=(const Decompressor&) = delete;
};

// The turn the first EXIF block asks for, from the markers saved with the header.
QImageIOHandler::Transformations TurnOf(const jpeg_decompress_struct& info) {
  for (jpeg_saved_marker_ptr marker = info.marker_list; marker; marker = marker->next) {
    const std::string_view data(reinterpret_cast<const char*>(marker->data), marker->data_length);
    if (marker->marker == kApp1 && data.starts_with("Exif")) return ExifOrientation(data);
  }
  return QImageIOHandler::TransformationNone;
}

// The colour profile saved with the header, put together from its APP2 chunks ("ICC_PROFILE",
// a zero byte, the chunk's number from 1 and the number of chunks, then the chunk's bytes); invalid
// when there is none or a chunk is missing, doubled or out of range. Read here rather than by
// libjpeg-turbo's jpeg_read_icc_profile, which the copy in Qt's Windows build leaves out.
QColorSpace ColourSpaceOf(const jpeg_decompress_struct& info) {
  constexpr std::string_view kTag("ICC_PROFILE\0", 12);
  constexpr std::size_t kHeader = kTag.size() + 2;
  std::vector<std::string_view> chunks;
  for (jpeg_saved_marker_ptr marker = info.marker_list; marker; marker = marker->next) {
    const std::string_view data(reinterpret_cast<const char*>(marker->data), marker->data_length);
    if (marker->marker != kApp2 || data.size() < kHeader || !data.starts_with(kTag)) continue;
    const auto number = static_cast<unsigned char>(data[kTag.size()]);
    const auto count = static_cast<unsigned char>(data[kTag.size() + 1]);
    if (chunks.empty()) chunks.resize(count);
    if (count != chunks.size() || number < 1 || number > count || !chunks[number - 1].empty()) {
      return {};
    }
    chunks[number - 1] = data.substr(kHeader);
  }
  QByteArray profile;
  for (std::string_view chunk : chunks) {
    if (chunk.empty()) return {};
    profile.append(chunk.data(), static_cast<qsizetype>(chunk.size()));
  }
  return profile.isEmpty() ? QColorSpace() : QColorSpace::fromIccProfile(profile);
}

}  // namespace

std::optional<QImage> LibJpegDecodeReduced(std::string_view jpeg, int atLeast) {
  Decompressor decoder;
  jpeg_decompress_struct& info = decoder.info;
  if (!decoder.created) return QImage();
  const bool headerRead = Guarded(decoder.errors, [&] {
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(jpeg.data()),
                 static_cast<unsigned long>(jpeg.size()));
    jpeg_save_markers(&info, kApp1, 0xFFFF);
    jpeg_save_markers(&info, kApp2, 0xFFFF);
    jpeg_read_header(&info, TRUE);
  });
  if (!headerRead) return QImage();
  if (info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK) return std::nullopt;

  // Markers live until the decode ends: what they say is taken now.
  const QImageIOHandler::Transformations turn = TurnOf(info);
  const QColorSpace colourSpace = ColourSpaceOf(info);

  info.scale_num = 1;
  info.scale_denom = static_cast<unsigned int>(
      ReductionDivisor(static_cast<int>(std::max(info.image_width, info.image_height)), atLeast));
  info.out_color_space = kRgb32;
  if (!Guarded(decoder.errors, [&] { jpeg_calc_output_dimensions(&info); })) return QImage();
  if (std::uint64_t{info.output_width} * info.output_height > kLargestPixels) return QImage();

  QImage image(static_cast<int>(info.output_width), static_cast<int>(info.output_height),
               QImage::Format_RGB32);
  if (image.isNull()) return QImage();
  std::vector<JSAMPROW> rows(info.output_height);
  for (int y = 0; y < image.height(); ++y) rows[y] = image.scanLine(y);
  const bool decoded = Guarded(decoder.errors, [&] {
    jpeg_start_decompress(&info);
    while (info.output_scanline < info.output_height) {
      jpeg_read_scanlines(&info, rows.data() + info.output_scanline,
                          info.output_height - info.output_scanline);
    }
    jpeg_finish_decompress(&info);
  });
  if (!decoded) return QImage();
  if (colourSpace.isValid()) image.setColorSpace(colourSpace);
  return Turned(std::move(image), turn);
}

}  // namespace pictra
