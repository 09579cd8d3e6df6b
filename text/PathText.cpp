/*
 * Copies bytes between char and char8_t strings, so std::filesystem treats them as UTF-8, not the
 * native narrow encoding.
 */
#include "text/PathText.h"

namespace pictra {

std::string PathText(const std::filesystem::path& path) {
  std::u8string utf8 = path.u8string();
  return std::string(utf8.begin(), utf8.end());
}

std::filesystem::path PathFromUtf8(std::string_view name) {
  return std::filesystem::path(std::u8string(name.begin(), name.end()));
}

}  // namespace pictra
