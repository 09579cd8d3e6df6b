#pragma once

// The camera picture the shrink benchmarks share: 12 megapixels (a smaller one in a quick run),
// and PICTRA's shrunk result, whose pixel size ImageMagick is asked for as well.

#include <QImage>
#include <QSize>
#include <filesystem>
#include <string>

#include "base/Reporter.h"
#include "tests/TempDir.h"

namespace pictra::bench {

struct CameraPicture {
  testing::TempDir directory;
  std::filesystem::path picture;
  QImage shrunk;  // PICTRA's result, decoded; null when the shrink failed
  QSize size() const { return shrunk.size(); }
  // The size as ImageMagick's geometry, "WxH".
  std::string Geometry() const;
};

// Made once: the benchmarks' repetitions run in any order.
const CameraPicture& TheCameraPicture(bool quick);

// A reporter that shows nothing and answers every question with its default.
class SilentReporter : public Reporter {
 public:
  void ShowError(const Message&) override {}
  void ShowInformation(const Message&) override {}
  bool Ask(const Message&, bool yesIsDefault) override { return yesIsDefault; }
  void AddProgressLine(const Message&) override {}
};

}  // namespace pictra::bench
