#pragma once

// Windows-1252, the single-byte code page of the card's log records and the settings file.
// Inside the program text is UTF-8.

#include <optional>
#include <string>
#include <string_view>

namespace pictra {

// The code points of a UTF-8 text; nullopt when it is not valid UTF-8.
std::optional<std::u32string> DecodeUtf8(std::string_view utf8);

std::string EncodeUtf8(std::u32string_view text);

// The Windows-1252 byte of a character; nullopt when the code page lacks it.
std::optional<char> ToWindows1252(char32_t character);

// UTF-8 text of Windows-1252 bytes. The five bytes the code page leaves undefined
// stand for the C1 characters of the same value.
std::string FromWindows1252(std::string_view bytes);

}  // namespace pictra
