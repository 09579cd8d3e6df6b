#include "shrink/LibJpegDecode.h"

#include <QColorSpace>
#include <QSysInfo>
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "pictures/JpegCheck.h"
#include "platform/Platform.h"
#include "shrink/ExifOrientation.h"
#include "shrink/LibJpegErrors.h"
#include "shrink/UprightPicture.h"
#include "text/Messages.h"

namespace pictra {

namespace {

// Format_RGB32's bytes in memory, the padding byte set to 0xFF as Qt requires.
constexpr J_COLOR_SPACE kRgb32 =
    QSysInfo::ByteOrder == QSysInfo::LittleEndian ? JCS_EXT_BGRA : JCS_EXT_ARGB;

// The most pixels decoded, 256 MiB of them: a picture that needs more at its decoded size is
// refused.
constexpr std::uint64_t kLargestPixels = 256ull * 1024 * 1024 / 4;

// Pictures larger than any camera makes, and decodes that would need more memory than this for
// the picture's coefficients and its decoded pixels, are refused before the decode starts: a file
// of a few bytes may claim 65500 × 65500 pixels.
constexpr int kMostMegapixels = 200;
constexpr std::uint64_t kMostDecodeBytes = std::uint64_t{512} << 20;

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

// Why the picture whose header info holds is not to be decoded at all: more than
// kMostMegapixels, or a decode that needs more than kMostDecodeBytes for the coefficients of the
// whole picture (kept when its scans come one after the other) and outputBytes of pixels.
std::optional<Message> RefusalBeforeDecode(jpeg_decompress_struct& info,
                                           std::uint64_t outputBytes) {
  const std::uint64_t width = info.image_width, height = info.image_height;
  if (width * height > std::uint64_t{kMostMegapixels} * 1000000) {
    return Say(MessageId::kPictureTooManyPixels,
               {width, height, (width * height + 500000) / 1000000, kMostMegapixels});
  }
  std::uint64_t bytes = outputBytes;
  if (jpeg_has_multiple_scans(&info)) {
    for (int c = 0; c < info.num_components; ++c) {
      const jpeg_component_info& component = info.comp_info[c];
      bytes +=
          std::uint64_t{component.width_in_blocks} * component.height_in_blocks * sizeof(JBLOCK);
    }
  }
  if (bytes > kMostDecodeBytes) {
    constexpr std::uint64_t kMegabyte = 1000000;
    return Say(MessageId::kPictureNeedsTooMuchMemory,
               {width, height, (bytes + kMegabyte - 1) / kMegabyte, kMostDecodeBytes / kMegabyte});
  }
  return std::nullopt;
}

// The header of the picture in decoder, whose source is set; false when it cannot be read.
bool ReadHeader(Decompressor& decoder) {
  jpeg_decompress_struct& info = decoder.info;
  return Guarded(decoder.errors, [&] {
    jpeg_save_markers(&info, kApp1, 0xFFFF);
    jpeg_save_markers(&info, kApp2, 0xFFFF);
    jpeg_read_header(&info, TRUE);
  });
}

// Why a decode that ended as decoded says is damaged: the decoder's first warning about the coded
// data; nullopt when it gave none.
std::optional<Message> DamageFound(const Decompressor& decoder) {
  if (!decoder.errors.warning) return std::nullopt;
  return Say(MessageId::kJpegDamagedBecause, {CodedDataFinding(*decoder.errors.warning)});
}

// The picture from decoder, whose source is set: nullopt for a CMYK picture, a null image when it
// cannot be decoded, with failure set when the cause is known (a picture too large to decode, or
// damaged coded data).
std::optional<QImage> DecodeReduced(Decompressor& decoder, int atLeast,
                                    std::optional<Message>& failure) {
  jpeg_decompress_struct& info = decoder.info;
  if (!ReadHeader(decoder)) return QImage();
  if (info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK) return std::nullopt;

  // Markers live until the decode ends: what they say is taken now.
  const QImageIOHandler::Transformations turn = TurnOf(info);
  const QColorSpace colourSpace = ColourSpaceOf(info);

  info.scale_num = 1;
  info.scale_denom = static_cast<unsigned int>(
      ReductionDivisor(static_cast<int>(std::max(info.image_width, info.image_height)), atLeast));
  info.out_color_space = kRgb32;
  if (!Guarded(decoder.errors, [&] { jpeg_calc_output_dimensions(&info); })) return QImage();
  const std::uint64_t pixels = std::uint64_t{info.output_width} * info.output_height;
  if (auto refusal = RefusalBeforeDecode(info, pixels * 4)) {
    failure = std::move(*refusal);
    return QImage();
  }
  if (pixels > kLargestPixels) return QImage();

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
  failure = DamageFound(decoder);
  if (!decoded || failure) return QImage();
  if (colourSpace.isValid()) image.setColorSpace(colourSpace);
  return Turned(std::move(image), turn);
}

// A file's bytes for the decoder, a piece at a time, each piece checked (JpegStructureCheck)
// before the decoder takes it. The decoder stops at the first read error and as soon as the check
// finds damage; a file that ends too soon ends for the decoder with an end of image, as in
// libjpeg's own sources.
class CheckedFileSource {
 public:
  explicit CheckedFileSource(platform::FileReader& file) : file_(file), piece_(kPieceBytes) {}

  void Install(jpeg_decompress_struct& info) {
    manager_.init_source = [](j_decompress_ptr) {};
    manager_.fill_input_buffer = Fill;
    manager_.skip_input_data = Skip;
    manager_.resync_to_restart = jpeg_resync_to_restart;
    manager_.term_source = [](j_decompress_ptr) {};
    info.src = &manager_;
    info.client_data = this;
  }

  // The rest of the file read into the check, until it decides.
  void CheckToTheEnd() {
    while (!check_.Decided() && Next()) {
    }
  }
  const std::error_code& ReadError() const { return readError_; }
  std::optional<Message> Finding() const { return check_.Finding(); }

 private:
  // Large pieces: few calls on a slow card reader, and libjpeg's fast path for all but a few
  // blocks at each piece's end.
  static constexpr std::size_t kPieceBytes = 256 * 1024;

  // Reads and checks the next piece; false at the file's end and on a read error.
  bool Next() {
    if (ended_) return false;
    std::size_t got = 0;
    readError_ = file_.Read(piece_.data(), piece_.size(), got);
    if (readError_ || got == 0) {
      ended_ = true;
      return false;
    }
    check_.Take(std::string_view(piece_.data(), got));
    manager_.next_input_byte = reinterpret_cast<const JOCTET*>(piece_.data());
    manager_.bytes_in_buffer = got;
    return true;
  }

  static boolean Fill(j_decompress_ptr info) {
    auto& source = *static_cast<CheckedFileSource*>(info->client_data);
    const bool more = source.Next();
    if (source.readError_ || (source.check_.Decided() && source.check_.Finding())) {
      (*info->err->error_exit)(reinterpret_cast<j_common_ptr>(info));  // jumps out of the decode
    }
    if (!more) {
      static const JOCTET kEndOfImage[] = {0xFF, JPEG_EOI};
      source.manager_.next_input_byte = kEndOfImage;
      source.manager_.bytes_in_buffer = sizeof kEndOfImage;
    }
    return TRUE;
  }

  static void Skip(j_decompress_ptr info, long count) {
    jpeg_source_mgr& manager = *info->src;
    while (count > static_cast<long>(manager.bytes_in_buffer)) {
      count -= static_cast<long>(manager.bytes_in_buffer);
      Fill(info);
    }
    if (count > 0) {
      manager.next_input_byte += count;
      manager.bytes_in_buffer -= static_cast<std::size_t>(count);
    }
  }

  jpeg_source_mgr manager_{};
  platform::FileReader& file_;
  std::vector<char> piece_;
  JpegStructureCheck check_;
  std::error_code readError_;
  bool ended_ = false;
};

}  // namespace

std::optional<QImage> LibJpegDecodeReduced(std::string_view jpeg, int atLeast) {
  Decompressor decoder;
  if (!decoder.created || jpeg.empty()) return QImage();  // libjpeg refuses an empty source
  jpeg_mem_src(&decoder.info, reinterpret_cast<const unsigned char*>(jpeg.data()),
               static_cast<unsigned long>(jpeg.size()));
  std::optional<Message> failure;
  return DecodeReduced(decoder, atLeast, failure);
}

std::optional<Message> LibJpegDecodeDamage(std::string_view jpeg) {
  Decompressor decoder;
  if (!decoder.created || jpeg.empty()) return Say(MessageId::kJpegUndecodable);
  jpeg_mem_src(&decoder.info, reinterpret_cast<const unsigned char*>(jpeg.data()),
               static_cast<unsigned long>(jpeg.size()));
  jpeg_decompress_struct& info = decoder.info;
  if (!ReadHeader(decoder)) return Say(MessageId::kJpegUndecodable);
  // At an eighth of its size: every coefficient is still decoded, into one row at a time.
  info.scale_num = 1;
  info.scale_denom = 8;
  if (!Guarded(decoder.errors, [&] { jpeg_calc_output_dimensions(&info); })) {
    return Say(MessageId::kJpegUndecodable);
  }
  const std::uint64_t rowBytes = std::uint64_t{info.output_width} * info.output_components;
  if (auto refusal = RefusalBeforeDecode(info, rowBytes)) return refusal;
  std::vector<JSAMPLE> row(rowBytes);
  JSAMPROW rows[] = {row.data()};
  const bool decoded = Guarded(decoder.errors, [&] {
    jpeg_start_decompress(&info);
    while (info.output_scanline < info.output_height) jpeg_read_scanlines(&info, rows, 1);
    jpeg_finish_decompress(&info);
  });
  if (std::optional<Message> damage = DamageFound(decoder)) return damage;
  if (!decoded) return Say(MessageId::kJpegUndecodable);
  return std::nullopt;
}

std::optional<CheckedPicture> LibJpegReadReduced(const std::filesystem::path& path, int atLeast) {
  platform::FileReader file;
  if (std::error_code error = file.Open(path)) {
    return CheckedPicture{QImage(), Message::Plain(error)};
  }
  CheckedFileSource source(file);
  Decompressor decoder;
  if (!decoder.created) return CheckedPicture{QImage(), Say(MessageId::kJpegUndecodable)};
  source.Install(decoder.info);
  std::optional<Message> failure;
  std::optional<QImage> image = DecodeReduced(decoder, atLeast, failure);
  if (!image) return std::nullopt;
  source.CheckToTheEnd();
  if (source.ReadError()) return CheckedPicture{QImage(), Message::Plain(source.ReadError())};
  if (std::optional<Message> damage = source.Finding()) {
    return CheckedPicture{QImage(), std::move(*damage)};
  }
  if (failure) return CheckedPicture{QImage(), std::move(*failure)};
  if (image->isNull()) return CheckedPicture{QImage(), Say(MessageId::kJpegUndecodable)};
  return CheckedPicture{std::move(*image), {}};
}

}  // namespace pictra
