/*
 * Builds one JPEG and its shrunk, decoded counterpart on first use, then hands the same pair to
 * every later caller.
 */
#include "bench/CameraPicture.h"

#include <memory>

#include "shrink/JpegShrinker.h"
#include "tests/TestPictures.h"

namespace pictra::bench {

std::string CameraPicture::Geometry() const {
  return std::to_string(size().width()) + "x" + std::to_string(size().height());
}

// Only the first call's quick chooses the size; later calls get that picture whatever they pass.
const CameraPicture& TheCameraPicture(bool quick) {
  static std::unique_ptr<CameraPicture> camera;
  if (!camera) {
    camera = std::make_unique<CameraPicture>();
    camera->picture = camera->directory / "camera.jpg";
    testing::SaveJpeg(quick ? testing::PhotoLike(1200, 900) : testing::PhotoLike(4000, 3000),
                      camera->picture, 92);
    // Keep 40500 equal to kBudget in CameraRunBench.cpp, where ImageMagick shrinks to this
    // result's pixel size under that limit.
    if (const auto shrunk = JpegShrinker().Shrink(camera->picture, 40500).jpeg) {
      camera->shrunk = QImage::fromData(reinterpret_cast<const uchar*>(shrunk->data()),
                                        static_cast<int>(shrunk->size()), "JPEG");
    }
  }
  return *camera;
}

}  // namespace pictra::bench
