// Fuzz target: the structure check of a JPEG file on the input's bytes.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "pictures/JpegCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto damage = pictra::JpegDamage(bytes);
  if (damage && damage->empty()) std::abort();  // a refusal always says why
  // Bytes after the end of a whole picture are allowed.
  if (!damage && pictra::JpegDamage(std::string(bytes) + "trailing bytes")) std::abort();
  return 0;
}
