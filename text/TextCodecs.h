#pragma once

// The text encodings PICTRA meets: UTF-8 inside the program; Windows-1252, the single-byte code
// page of the card's log records and the settings file; UTF-16 little-endian, which a settings
// file saved by Notepad may hold.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace pictra {

// The code points of a UTF-8 text; nullopt when it is not valid UTF-8.
std::optional<std::u32string> DecodeUtf8(std::string_view utf8);

// UTF-8 of code points. A lone surrogate gets its own three bytes, so that text read from UTF-16
// goes back to the same UTF-16.
std::string EncodeUtf8(std::u32string_view text);

// The Windows-1252 byte of a character; nullopt when the code page lacks it. The C1 characters
// U+0081, U+008D, U+008F, U+0090 and U+009D go to the five undefined bytes of the same value, as
// FromWindows1252 reads those bytes.
std::optional<char> ToWindows1252(char32_t character);

// The Windows-1252 bytes of a text; nullopt when the code page lacks one of its characters, whose
// index then goes to *lackingAt.
std::optional<std::string> Windows1252Of(std::u32string_view text,
                                         std::size_t* lackingAt = nullptr);

// The same for UTF-8 text; nullopt as well when the text is not valid UTF-8.
std::optional<std::string> Windows1252OfUtf8(std::string_view utf8);

// UTF-8 text of Windows-1252 bytes. The five bytes the code page leaves undefined
// stand for the C1 characters of the same value.
std::string FromWindows1252(std::string_view bytes);

// Whether a Windows-1252 byte is a printable character: neither a control nor one of the five
// bytes the code page leaves undefined.
bool PrintableInWindows1252(unsigned char byte);

// Bytes in hexadecimal for showing, two digits each, separated by blanks: "40 00 01 00".
std::string HexOf(std::string_view bytes);

// UTF-8 text of Windows-1252 bytes as found on a card, for showing: each byte that is not
// printable as "<XX>", its value in hexadecimal.
std::string ShownWindows1252(std::string_view bytes);

// UTF-8 of UTF-16LE bytes. A lone surrogate, which UTF-16 files may hold, is kept as its own
// three-byte sequence; a last odd byte is dropped.
std::string Utf8OfUtf16Le(std::string_view bytes);

// UTF-16LE of what Utf8OfUtf16Le made, lone surrogates included. Each byte that starts no UTF-8
// sequence (malformed, overlong or beyond U+10FFFF) stands for the character of its value.
std::string Utf16LeOfUtf8(std::string_view utf8);

}  // namespace pictra
