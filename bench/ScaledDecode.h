#pragma once

// The floor of every shrink: libjpeg-turbo's own decode of a picture at the scale the shrinker
// decodes it, into a plain buffer, as its djpeg -scale does. Only where the build has libjpeg
// (PICTRA_LIBJPEG).

#include <string>
#include <vector>

namespace pictra::bench {

// The JPEG file's bytes decoded to RGB at the smallest of its full size, a half, a quarter or an
// eighth whose long side is still at least atLeast pixels; false when libjpeg fails.
bool ScaledDecode(const std::string& file, int atLeast, std::vector<unsigned char>& pixels);

}  // namespace pictra::bench
