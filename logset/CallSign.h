#pragma once

// The operator's call sign as the card's log records and the settings file store it.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace pictra {

inline constexpr std::size_t kMaxCallSignLength = 10;

// The call sign's Windows-1252 bytes. Refuses, with a German PictraError that names the call sign,
// one that is not valid UTF-8, holds a control character or a character Windows-1252 lacks,
// or is longer than ten characters. The call sign is otherwise kept as typed.
std::string CallSignBytes(std::string_view callSign);

// The ten-byte call sign field of a picture log record: the call sign's bytes, then 0xFF.
std::array<unsigned char, kMaxCallSignLength> CallSignField(std::string_view callSign);

}  // namespace pictra
