/*
 * Converts text between UTF-8, code points, Windows-1252 and UTF-16LE, and renders raw bytes
 * readably. ReadCodePoint and AppendUtf8 do the UTF-8 work for both other encodings, and one table
 * serves both directions of Windows-1252. Strictness differs by path: DecodeUtf8 rejects malformed
 * input and surrogates, while the UTF-16 pair lets lone surrogates through so that they survive a
 * round trip. The functions share no mutable state.
 */
#include "text/TextCodecs.h"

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

constexpr bool IsSurrogate(char32_t c) {
  return c >= 0xD800 && c <= 0xDFFF;
}

// The code point whose UTF-8 sequence starts at utf8[at], and at moved past it; nullopt for a
// malformed sequence, an overlong form or a value beyond U+10FFFF. Surrogates pass.
std::optional<char32_t> ReadCodePoint(std::string_view utf8, std::size_t& at) {
  // The caller must ensure at < utf8.size(). On failure at stays put, so the caller decides how
  // far to skip.
  const auto lead = static_cast<unsigned char>(utf8[at]);
  const std::size_t length = lead < 0x80           ? 1
                             : (lead >> 5) == 0x6  ? 2
                             : (lead >> 4) == 0xE  ? 3
                             : (lead >> 3) == 0x1E ? 4
                                                   : 0;
  // Length 0 means a continuation byte or an impossible lead. The subtraction cannot wrap, and it
  // keeps the loop below inside the text.
  if (length == 0 || length > utf8.size() - at) return std::nullopt;
  // The shift leaves just the lead's payload bits: 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4. E2
  // 82 AC starts with 0x2, grows to 0x82 and ends as 0x20AC.
  char32_t code = length == 1 ? lead : lead & (0x7F >> length);
  for (std::size_t k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(utf8[at + k]);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    code = (code << 6) | (next & 0x3F);
  }
  // Indexed by length: the least value that needs that many bytes. C0 80 decodes to 0, below 0x80,
  // and is refused as overlong.
  constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < kSmallest[length] || code > 0x10FFFF) return std::nullopt;
  at += length;
  return code;
}

void AppendUtf8(std::string& utf8, char32_t c) {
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

// Takes one 16-bit unit, low byte first; a code point from 0x10000 up must be split into
// surrogates beforehand.
void AppendUtf16Le(std::string& bytes, char32_t unit) {
  bytes.push_back(static_cast<char>(unit & 0xFF));
  bytes.push_back(static_cast<char>(unit >> 8));
}

}  // namespace

std::optional<std::u32string> DecodeUtf8(std::string_view utf8) {
  std::u32string text;
  std::size_t at = 0;
  while (at < utf8.size()) {
    const auto code = ReadCodePoint(utf8, at);
    // ReadCodePoint lets surrogates pass for the UTF-16 functions, so they have to be refused
    // here.
    if (!code || IsSurrogate(*code)) return std::nullopt;
    text.push_back(*code);
  }
  return text;
}

std::string EncodeUtf8(std::u32string_view text) {
  std::string utf8;
  for (char32_t c : text) AppendUtf8(utf8, c);
  return utf8;
}

std::optional<char> ToWindows1252(char32_t character) {
  // In these ranges byte and code point are equal; just 0x80 to 0x9F need the table.
  if (character < 0x80 || (character >= 0xA0 && character <= 0xFF)) {
    return static_cast<char>(character);
  }
  for (std::size_t i = 0; i < kHighControls.size(); ++i) {
    // An undefined byte stands for the C1 character of its value, as FromWindows1252 reads it.
    const char32_t stands = kHighControls[i] != 0 ? kHighControls[i] : 0x80 + i;
    // U+20AC matches entry 0 and gives 0x80; U+0081 matches the undefined entry 1 and gives 0x81.
    // U+0080 matches nothing, since its byte means U+20AC.
    if (stands == character) return static_cast<char>(0x80 + i);
  }
  return std::nullopt;
}

std::optional<std::string> Windows1252Of(std::u32string_view text, std::size_t* lackingAt) {
  std::string bytes;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = ToWindows1252(text[i]);
    if (!byte) {
      // The index counts code points, not UTF-8 bytes, and is written only on failure.
      if (lackingAt) *lackingAt = i;
      return std::nullopt;
    }
    bytes.push_back(*byte);
  }
  return bytes;
}

std::optional<std::string> Windows1252OfUtf8(std::string_view utf8) {
  const auto text = DecodeUtf8(utf8);
  // Malformed UTF-8 and a character lacking in the code page both end as nullopt, so the caller
  // cannot tell them apart.
  if (!text) return std::nullopt;
  return Windows1252Of(*text);
}

std::string FromWindows1252(std::string_view bytes) {
  std::string utf8;
  for (char byte : bytes) {
    const auto value = static_cast<unsigned char>(byte);
    // 0 marks both bytes outside the table and undefined ones; either way the byte's own value
    // becomes the code point, so no byte is lost.
    const char32_t mapped = value >= 0x80 && value < 0xA0 ? kHighControls[value - 0x80] : 0;
    AppendUtf8(utf8, mapped != 0 ? mapped : value);
  }
  return utf8;
}

bool PrintableInWindows1252(unsigned char byte) {
  if (byte < 0x20 || byte == 0x7F) return false;
  // These five are the zero entries of kHighControls; keep the two in step.
  return byte != 0x81 && byte != 0x8D && byte != 0x8F && byte != 0x90 && byte != 0x9D;
}

std::string HexOf(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  for (char byte : bytes) {
    const auto value = static_cast<unsigned char>(byte);
    if (!text.empty()) text += ' ';
    text += {kDigits[value >> 4], kDigits[value & 0xF]};
  }
  return text;
}

std::string ShownWindows1252(std::string_view bytes) {
  std::string shown;
  for (char byte : bytes) {
    const std::string_view one(&byte, 1);
    // Bytes 41 07 come out as "A<07>".
    shown += PrintableInWindows1252(static_cast<unsigned char>(byte)) ? FromWindows1252(one)
                                                                      : "<" + HexOf(one) + ">";
  }
  return shown;
}

std::string Utf8OfUtf16Le(std::string_view bytes) {
  std::string utf8;
  utf8.reserve(bytes.size());
  auto unit = [&](std::size_t i) {
    return static_cast<char32_t>(static_cast<unsigned char>(bytes[i]) |
                                 (static_cast<unsigned char>(bytes[i + 1]) << 8));
  };
  // An odd last byte forms no unit and is left out.
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    char32_t c = unit(i);
    // A high surrogate joins only a low one right after it: D83D DE00 gives 0x10000 + 0xF400 +
    // 0x200 = 0x1F600. One without a partner is encoded alone as three bytes, which Utf16LeOfUtf8
    // turns back into the same unit.
    if (c >= 0xD800 && c < 0xDC00 && i + 3 < bytes.size()) {
      const char32_t low = unit(i + 2);
      if (low >= 0xDC00 && low < 0xE000) {
        c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
        i += 2;
      }
    }
    AppendUtf8(utf8, c);
  }
  return utf8;
}

std::string Utf16LeOfUtf8(std::string_view utf8) {
  std::string bytes;
  std::size_t at = 0;
  while (at < utf8.size()) {
    const auto code = ReadCodePoint(utf8, at);
    if (!code) {  // never from Utf8OfUtf16Le; a stray byte stands for itself
      // Moving on by one byte guarantees progress, as ReadCodePoint left at unchanged; a stray FF
      // becomes the unit 0x00FF.
      AppendUtf16Le(bytes, static_cast<unsigned char>(utf8[at++]));
      continue;
    }
    if (*code >= 0x10000) {
      // The upper ten bits of the offset go into the high surrogate, the lower ten into the low
      // one, reversing the sum in Utf8OfUtf16Le.
      AppendUtf16Le(bytes, 0xD800 + ((*code - 0x10000) >> 10));
      AppendUtf16Le(bytes, 0xDC00 + ((*code - 0x10000) & 0x3FF));
    } else {
      AppendUtf16Le(bytes, *code);
    }
  }
  return bytes;
}

}  // namespace pictra
