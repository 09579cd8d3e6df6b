// Checking a full card (30 pictures and the three log files) as the window "Karte prüfen" does,
// against the floor of reading the same 33 files.

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "bench/Scenarios.h"
#include "card/CardCheck.h"
#include "logset/LogSetWriter.h"
#include "logset/PictureName.h"
#include "shrink/DecodeCheck.h"
#include "tests/TempDir.h"
#include "tests/TestPictures.h"

namespace pictra::bench {

namespace fs = std::filesystem;

namespace {

// A card with a full set of photo-like pictures, each a little under the radio's limit.
const testing::TempDir& FullCard() {
  static std::unique_ptr<testing::TempDir> card;
  if (!card) {
    card = std::make_unique<testing::TempDir>();
    fs::create_directories(card->path() / "PHOTO");
    const QImage picture = testing::PhotoLike(400, 300);
    for (int n = 1; n <= kMaxPictures; ++n) {
      testing::SaveJpeg(picture, card->path() / "PHOTO" / PictureName(n), 75);
    }
    WriteLogSet(card->path(), "QQ7ZX", kMaxPictures, {2026, 12, 14});
  }
  return *card;
}

void Check(benchmark::State& state, bool decode) {
  const fs::path card = FullCard().path();
  for (auto _ : state) {
    const CardCheck check = CheckCardSet(card, decode ? PictureDamage(DecodeDamage) : nullptr);
    if (!check.findings.empty()) state.SkipWithError("the full card has findings");
  }
}

// The floor: every file of the set read once.
void ReadSet(benchmark::State& state) {
  const fs::path card = FullCard().path();
  for (auto _ : state) {
    std::size_t bytes = 0;
    for (const auto& directory : {card / "PHOTO", card / "QSOLOG"}) {
      for (const auto& entry : fs::directory_iterator(directory)) {
        std::ifstream in(entry.path(), std::ios::binary);
        bytes += std::string(std::istreambuf_iterator<char>(in), {}).size();
      }
    }
    benchmark::DoNotOptimize(bytes);
  }
}

}  // namespace

void RegisterCardCheck() {
  benchmark::RegisterBenchmark("CardCheck", Check, false)
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime();
  benchmark::RegisterBenchmark("CardCheckDecoded", Check, true)
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime();
  benchmark::RegisterBenchmark("CardCheckBaseline", ReadSet)
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime();
}

void ReportCardCheck(const RecordingReporter& results) {
  PrintRatio("Checking a full card, structure", results.Nanoseconds("CardCheck"),
             results.Nanoseconds("CardCheckBaseline"), 0);
  PrintRatio("Checking a full card, decoded as in the window",
             results.Nanoseconds("CardCheckDecoded"), results.Nanoseconds("CardCheckBaseline"), 0);
  PrintValue("Checking a full card, decoded as in the window",
             Scaled(results.Nanoseconds("CardCheckDecoded"), 1e-6), "ms", 0);
}

}  // namespace pictra::bench
