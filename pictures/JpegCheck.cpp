#include "pictures/JpegCheck.h"

#include <cstddef>

#include "text/Messages.h"

namespace pictra {

namespace {

constexpr unsigned char kMarker = 0xFF;
constexpr unsigned char kStartOfImage = 0xD8;
constexpr unsigned char kEndOfImage = 0xD9;
constexpr unsigned char kStartOfScan = 0xDA;

unsigned char At(std::string_view bytes, std::size_t i) {
  return static_cast<unsigned char>(bytes[i]);
}

// Markers without a length: the restarts, TEM, and start and end of image.
bool Standalone(unsigned char marker) {
  return (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01 || marker == kStartOfImage;
}

// The frame headers SOF0 to SOF15; 0xC4 (Huffman tables), 0xC8 (reserved) and 0xCC (arithmetic
// coding conditions) are none.
bool FrameHeader(unsigned char marker) {
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

}  // namespace

std::optional<std::string> JpegDamage(std::string_view bytes) {
  if (bytes.size() < 4 || At(bytes, 0) != kMarker || At(bytes, 1) != kStartOfImage) {
    return msg::NotAJpeg();
  }
  std::size_t at = 2;
  bool frame = false;
  while (at < bytes.size()) {
    if (At(bytes, at) != kMarker) return msg::JpegDamaged();
    while (at < bytes.size() && At(bytes, at) == kMarker) ++at;  // fill bytes
    if (at >= bytes.size()) break;
    const unsigned char marker = At(bytes, at++);
    // Without a frame header there is no picture, whatever else the file holds.
    if (marker == kEndOfImage) return frame ? std::nullopt : std::optional(msg::NotAJpeg());
    if (marker == 0x00) return msg::JpegDamaged();  // a stuffed byte outside a scan
    if (Standalone(marker)) continue;
    frame = frame || FrameHeader(marker);
    if (at + 2 > bytes.size()) break;
    const std::size_t length = (std::size_t{At(bytes, at)} << 8) | At(bytes, at + 1);
    if (length < 2) return msg::JpegDamaged();
    at += length;
    if (at > bytes.size()) break;
    if (marker != kStartOfScan) continue;
    // The coded data of a scan runs to the next marker that is neither a stuffed 0xFF nor a
    // restart.
    while (at + 1 < bytes.size()) {
      if (At(bytes, at) == kMarker) {
        const unsigned char next = At(bytes, at + 1);
        if (next != 0x00 && next != kMarker && !(next >= 0xD0 && next <= 0xD7)) break;
        if (next == kMarker) {
          ++at;
          continue;
        }
      }
      ++at;
    }
    if (at + 1 >= bytes.size()) break;
  }
  return msg::JpegTruncated();
}

}  // namespace pictra
