// A card that a camera or another program filled: a set of 30 and thousands of other files in
// PHOTO. Checking it, mending it and showing the check window stay linear: each against the floor
// of listing its directories and reading every file once, and the window against the check.

#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QTest>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/CardCheckDialog.h"
#include "app/FormReporter.h"
#include "app/UserMessages.h"
#include "bench/Scenarios.h"
#include "card/CardCheck.h"
#include "card/CardMend.h"
#include "logset/LogSetWriter.h"
#include "logset/PictureName.h"
#include "session/CheckSession.h"
#include "session/RunSession.h"
#include "shrink/DecodeCheck.h"
#include "tests/CardMendOnce.h"
#include "tests/PlainCards.h"
#include "tests/TempDir.h"
#include "tests/TestPictures.h"

namespace pictra::bench {

namespace fs = std::filesystem;

namespace {

std::tm Now() {
  return testing::CalendarTime(2026, 12, 14, 18, 30, 5);
}

std::string OtherName(int i) {
  return "IMG_" + std::to_string(10000 + i) + ".jpg";
}

class CrowdedCard {
 public:
  explicit CrowdedCard(int others) : others_(others) {
    fs::create_directories(Photo());
    testing::SaveJpeg(testing::PhotoLike(160, 120), Photo() / PictureName(1), 75);
    picture_ = testing::ReadFile(Photo() / PictureName(1));
    for (int n = 2; n <= kMaxPictures; ++n) testing::WriteFile(Photo() / PictureName(n), picture_);
    WriteLogSet(Root(), "QQ7ZX", kMaxPictures, {2026, 12, 14});
    AddOthers();
  }

  // The other files, as a camera leaves them; the mend takes them away.
  void AddOthers() const {
    for (int i = 0; i < others_; ++i) testing::WriteFile(Photo() / OtherName(i), picture_);
  }

  fs::path Root() const { return card_.path(); }
  fs::path Photo() const { return card_.path() / "PHOTO"; }
  const fs::path& Start() const { return start_.path(); }

 private:
  int others_;
  std::string picture_;
  testing::TempDir card_, start_;
};

CrowdedCard& Card(int others) {
  static std::unique_ptr<CrowdedCard> card;
  if (!card) card = std::make_unique<CrowdedCard>(others);
  return *card;
}

void Check(benchmark::State& state) {
  const CrowdedCard& card = Card(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    const CardCheck check = CheckCardSet(card.Root());
    if (check.Mendable().size() != static_cast<std::size_t>(state.range(0))) {
      state.SkipWithError("the other files are not all found");
    }
  }
}

void Mend(benchmark::State& state) {
  const CrowdedCard& card = Card(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    const CardMend mend = testing::MendCardSet(card.Root(), card.Start(), Now());
    state.PauseTiming();
    if (mend.moved.size() != static_cast<std::size_t>(state.range(0))) {
      state.SkipWithError("the mend did not move every other file");
    }
    fs::remove_all(mend.backup);
    card.AddOthers();
    state.ResumeTiming();
  }
}

// The session's check, with the window's decode, and the window showing it.
struct Checks {
  explicit Checks(const CrowdedCard& card)
      : runs(card.Start(), reporter, nullptr, Now, DecodeDamage, testing::PlainDirectoryCard),
        checks(runs, reporter, DecodeDamage, Now),
        place{CheckedPlace::Kind::kCard, card.Root(), Message::Plain("Karte")} {}
  SilentMessages messages;
  FormReporter reporter{messages};
  RunSession runs;
  CardCheckSession checks;
  CheckedPlace place;
};

void SessionCheck(benchmark::State& state) {
  Checks checks(Card(static_cast<int>(state.range(0))));
  for (auto _ : state) benchmark::DoNotOptimize(checks.checks.Check(checks.place));
}

void Window(benchmark::State& state) {
  Checks checks(Card(static_cast<int>(state.range(0))));
  for (auto _ : state) {
    CardCheckDialog dialog(checks.place, checks.checks, "QQ7ZX");
    dialog.show();
    // Shown: the previews come later, off the window's thread.
    if (!QTest::qWaitForWindowExposed(&dialog)) state.SkipWithError("the window was not shown");
  }
}

// The floor: the set's directories listed and every file read once.
void ReadAll(benchmark::State& state) {
  const CrowdedCard& card = Card(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    std::size_t bytes = 0;
    for (const auto& directory : {card.Root() / "PHOTO", card.Root() / "QSOLOG"}) {
      for (const auto& entry : fs::directory_iterator(directory)) {
        std::ifstream in(entry.path(), std::ios::binary);
        bytes += std::string(std::istreambuf_iterator<char>(in), {}).size();
      }
    }
    benchmark::DoNotOptimize(bytes);
  }
}

// What no mend with a backup it can trust avoids, the plain way: the same listing and reading,
// then every other file copied into a backup directory (a new file, written, flushed, renamed
// into place), the backup's directory flushed, each copy read back and compared, and the file
// removed from the card, whose directory is flushed last.
void MendFloor(benchmark::State& state) {
  const CrowdedCard& card = Card(static_cast<int>(state.range(0)));
  const fs::path backup = card.Start() / "floor-backup";
  auto flushDirectory = [](const fs::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY);
    ::fsync(fd);
    ::close(fd);
  };
  auto read = [](const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  for (auto _ : state) {
    std::vector<fs::path> others;
    for (const auto& directory : {card.Photo(), card.Root() / "QSOLOG"}) {
      for (const auto& entry : fs::directory_iterator(directory)) {
        const std::string bytes = read(entry.path());
        if (entry.path().filename().string().rfind("IMG_", 0) != 0) continue;
        others.push_back(entry.path());
        const fs::path temporary = backup / (entry.path().filename().string() + ".tmp");
        fs::create_directories(backup);
        const int out = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
        if (::write(out, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
          state.SkipWithError("write");
        }
        ::fsync(out);
        ::close(out);
        fs::rename(temporary, backup / entry.path().filename());
      }
    }
    flushDirectory(backup);
    for (const fs::path& other : others) {
      if (read(other) != read(backup / other.filename())) state.SkipWithError("copy differs");
      fs::remove(other);
    }
    flushDirectory(card.Photo());
    state.PauseTiming();
    fs::remove_all(backup);
    card.AddOthers();
    state.ResumeTiming();
  }
}

int others = 0;

}  // namespace

void RegisterCrowdedCard(bool quick) {
  others = quick ? 300 : 10000;
  using Run = void (*)(benchmark::State&);
  const std::pair<const char*, Run> kRuns[] = {{"CrowdedCardCheck", Check},
                                               {"CrowdedCardMend", Mend},
                                               {"CrowdedCardSessionCheck", SessionCheck},
                                               {"CrowdedCardWindow", Window},
                                               {"CrowdedCardBaseline", ReadAll},
                                               {"CrowdedCardMendFloor", MendFloor}};
  for (const auto& [name, run] : kRuns) {
    benchmark::RegisterBenchmark(name, run)
        ->Arg(others)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(quick ? 1 : 3);
  }
}

void ReportCrowdedCard(const RecordingReporter& results) {
  const std::string card = "a card of 30 and " + std::to_string(others) + " other files";
  auto of = [&](const char* name) { return results.Nanoseconds(name); };
  PrintRatio("Checking " + card, of("CrowdedCardCheck"), of("CrowdedCardBaseline"), 1.5);
  PrintRatio("Mending " + card + " (every other file backed up, compared, removed)",
             of("CrowdedCardMend"), of("CrowdedCardBaseline"), 0);
  PrintRatio("  against the same backup, comparison and removal with plain calls",
             of("CrowdedCardMend"), of("CrowdedCardMendFloor"), 1.5);
  PrintRatio("The check window of " + card + ", against its check", of("CrowdedCardWindow"),
             of("CrowdedCardSessionCheck"), 1.5);
}

}  // namespace pictra::bench
