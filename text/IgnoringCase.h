#pragma once

#include <algorithm>
#include <string_view>

namespace pictra {

// ASCII letters in lower case; every other byte as it is.
constexpr char LowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
}

// Whether two names are the same without regard to the case of ASCII letters, as the Windows
// profile functions compare section and key names and FAT compares file names.
inline bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

}  // namespace pictra
