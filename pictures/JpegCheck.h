#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pictra {

// What is wrong with a JPEG file's structure, in German, for the box that refuses it: no JPEG at
// all (no start of image, or no frame header before the end of image), bytes where a marker
// belongs, or data that ends before the picture does (a camera file cut short). The decoder would
// fill the missing part with grey and only warn. nullopt for a whole JPEG; bytes after its end are
// allowed, as some cameras add them.
std::optional<std::string> JpegDamage(std::string_view bytes);

}  // namespace pictra
