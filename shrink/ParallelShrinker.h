#pragma once

#include "base/Reporter.h"
#include "transfer/TransferPictures.h"

namespace pictra {

// Shrinks the pictures of a run with another shrinker on worker threads, one for each core. The
// calling thread hears "Verkleinere k von n: name" as a progress line as each picture is begun.
// The results come back in the pictures' order; a picture whose shrink throws has no copy, and
// what it threw goes to standard error (TraceError). The shrinker it wraps must be reentrant.
class ParallelShrinker : public PictureShrinker {
 public:
  ParallelShrinker(PictureShrinker& shrinker, Reporter& reporter)
      : shrinker_(shrinker), reporter_(reporter) {}

  ShrinkResult Shrink(const std::filesystem::path& picture, std::uintmax_t maxBytes) override;
  std::vector<ShrinkResult> ShrinkAll(const std::vector<std::filesystem::path>& pictures,
                                      std::uintmax_t maxBytes) override;

 private:
  PictureShrinker& shrinker_;
  Reporter& reporter_;
};

}  // namespace pictra
