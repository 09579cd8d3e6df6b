// Fuzz target: the structure check of a JPEG file on the input's bytes, whole and in pieces.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "pictures/JpegCheck.h"
#include "text/Translation.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto damage = pictra::JpegDamage(bytes);
  if (damage && pictra::Render(*damage).empty()) std::abort();  // a refusal always says why
  // Bytes after the end of a whole picture are allowed.
  if (!damage && pictra::JpegDamage(std::string(bytes) + "trailing bytes")) std::abort();
  // Read in pieces, the file gets the finding of the whole: pieces of a size the first byte picks.
  const std::size_t piece = size > 0 ? 1 + data[0] % 16 : 1;
  pictra::JpegStructureCheck check;
  for (std::size_t at = 0; at < size && check.Take(bytes.substr(at, piece)); at += piece) {
  }
  if (check.Finding() != damage) std::abort();
  return 0;
}
