/*
 * Converts text between UTF-8, code points and Windows-1252. Code points are the middle form:
 * DecodeUtf8 produces them, ToWindows1252 maps them one at a time to bytes, and FromWindows1252
 * goes back through them to EncodeUtf8. Both Windows-1252 directions share one table for 0x80 to
 * 0x9F; elsewhere byte and code point are equal.
 */
#include "Windows1252.h"

#include <array>

namespace pictra {

namespace {

// Characters of the bytes 0x80..0x9F; 0 where the code page leaves the byte undefined.
// clang-format off
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,   // 0x80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,        // 0x88
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,   // 0x90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};  // 0x98
// clang-format on

}  // namespace

std::optional<std::u32string> DecodeUtf8(std::string_view utf8) {
  std::u32string text;
  std::size_t i = 0;
  while (i < utf8.size()) {
    auto lead = static_cast<unsigned char>(utf8[i]);
    int length = lead < 0x80           ? 1
                 : (lead >> 5) == 0x6  ? 2
                 : (lead >> 4) == 0xE  ? 3
                 : (lead >> 3) == 0x1E ? 4
                                       : 0;
    // Refuses a stray continuation byte or impossible lead byte, and a sequence cut off by the end
    // of the text, before the loop below reads past it.
    if (length == 0 || i + length > utf8.size()) return std::nullopt;
    // The mask drops the length bits of the lead byte. For 0xC3 0xA4, 0xC3 & 0x1F leaves 3, and
    // the loop makes (3 << 6) | 0x24 = 0xE4.
    char32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
      auto next = static_cast<unsigned char>(utf8[i + k]);
      if ((next & 0xC0) != 0x80) return std::nullopt;
      code = (code << 6) | (next & 0x3F);
    }
    // Indexed by length, this refuses overlong forms: 0xC0 0x80 decodes to 0, below the 0x80 that
    // two bytes must reach. Surrogates and values above 0x10FFFF are refused too.
    constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
      return std::nullopt;
    }
    text.push_back(code);
    i += length;
  }
  return text;
}

std::string EncodeUtf8(std::u32string_view text) {
  std::string utf8;
  for (char32_t c : text) {
    if (c < 0x80) {
      utf8.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      utf8.push_back(static_cast<char>(0xC0 | (c >> 6)));
      utf8.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      utf8.push_back(static_cast<char>(0xE0 | (c >> 12)));
      utf8.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      utf8.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      utf8.push_back(static_cast<char>(0xF0 | (c >> 18)));
      utf8.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      utf8.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      utf8.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return utf8;
}

std::optional<char> ToWindows1252(char32_t character) {
  if (character < 0x80 || (character >= 0xA0 && character <= 0xFF)) {
    return static_cast<char>(character);
  }
  for (std::size_t i = 0; i < kHighControls.size(); ++i) {
    if (kHighControls[i] != 0 && kHighControls[i] == character) {
      // The index gives the byte: U+20AC at 0 becomes 0x80, U+0178 at 31 becomes 0x9F. U+0080 to
      // U+009F match no entry and give nullopt.
      return static_cast<char>(0x80 + i);
    }
  }
  return std::nullopt;
}

std::string FromWindows1252(std::string_view bytes) {
  std::u32string text;
  for (char byte : bytes) {
    auto value = static_cast<unsigned char>(byte);
    // Byte 0x80 becomes U+20AC, while the undefined 0x81 finds 0 and keeps its own value as
    // U+0081, so no byte is dropped.
    char32_t mapped = value >= 0x80 && value < 0xA0 ? kHighControls[value - 0x80] : 0;
    text.push_back(mapped != 0 ? mapped : value);
  }
  return EncodeUtf8(text);
}

}  // namespace pictra
