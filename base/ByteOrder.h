#pragma once

// Numbers in bytes, by their byte order: the log files' are big-endian, the most significant byte
// first; a picture's EXIF block may hold either order.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pictra {

// Appends the width lowest bytes of value, most significant first; a width above 4 leads with
// zero bytes.
inline void AppendBigEndian(std::string& out, std::uint32_t value, std::size_t width) {
  for (std::size_t i = width; i-- > 0;) {
    out += static_cast<char>(i < 4 ? value >> (8 * i) & 0xFF : 0);
  }
}

// The number in bytes[at, at + width) (width at most 4); nullopt when bytes end before it does.
inline std::optional<std::uint32_t> BigEndianAt(std::string_view bytes, std::size_t at,
                                                std::size_t width) {
  if (width > 4 || at > bytes.size() || width > bytes.size() - at) return std::nullopt;
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < width; ++i) {
    value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  }
  return value;
}

// The same for a number stored least significant byte first.
inline std::optional<std::uint32_t> LittleEndianAt(std::string_view bytes, std::size_t at,
                                                   std::size_t width) {
  if (width > 4 || at > bytes.size() || width > bytes.size() - at) return std::nullopt;
  std::uint32_t value = 0;
  for (std::size_t i = width; i-- > 0;) {
    value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  }
  return value;
}

}  // namespace pictra
