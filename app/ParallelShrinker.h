#pragma once

#include <functional>
#include <string>

#include "JpegShrinker.h"

namespace pictra {

// Shrinks the pictures of a run on worker threads, one for each core, while the window's thread
// keeps painting and hears "Verkleinere k von n: name" as each picture is begun. The results come
// back in the pictures' order. User input waits until the run is over.
class ParallelShrinker : public JpegShrinker {
 public:
  explicit ParallelShrinker(std::function<void(const std::string&)> progress)
      : progress_(std::move(progress)) {}

  std::vector<std::optional<std::string>> ShrinkAll(
      const std::vector<std::filesystem::path>& pictures, std::uintmax_t maxBytes) override;

 private:
  std::function<void(const std::string&)> progress_;
};

}  // namespace pictra
