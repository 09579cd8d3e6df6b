// Fuzz target: the input as a picture file, decoded upright at reduced size as the shrinker and the
// card check decode it (with libjpeg directly where the build has it). Whatever the bytes, the
// decode gives a picture or a null image, never a crash or an exit; read from its file in pieces
// that the structure check and the decoder take in turn, the file is refused for what the check
// finds in its bytes as a whole, and else decodes to the same pixels as its bytes in memory.

#include <QImage>
#include <QLoggingCategory>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz/Scratch.h"
#include "pictures/JpegCheck.h"
#include "shrink/UprightPicture.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

// Small, as a thumbnail: a large picture decodes at an eighth, a small one whole.
constexpr int kAtLeast = 24;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pictra;
  static const fuzz::Scratch scratch;
  static const bool quiet = [] {  // a damaged colour profile is no finding, and slows the run
    QLoggingCategory::setFilterRules("qt.gui.icc=false");
    return true;
  }();
  (void)quiet;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  const QImage inMemory = DecodeUprightReduced(bytes, kAtLeast);
  Require(inMemory.isNull() || (inMemory.width() > 0 && inMemory.height() > 0));

  const std::filesystem::path file = scratch.path() / "picture.jpg";
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    Require(out.good());
  }
  const CheckedPicture read = ReadCheckedUprightReduced(file, kAtLeast);
  Require(read.image.isNull() == read.failure.has_value());  // a picture, or why there is none
  if (const std::optional<Message> damage = JpegDamage(bytes)) {
    Require(read.failure == *damage);
  } else if (inMemory.isNull()) {
    Require(read.failure.has_value());
  } else {
    Require(!read.failure && read.image == inMemory);
  }
  return 0;
}
