// The window shown at start, from its construction to the window exposed, with the card row's
// drives listed as PICTRA lists them (at once; labels and free space from workers) against the
// way it listed them before: every drive's free space and content read on the window's thread
// before the list was filled. The drives: the machine's own and four folders standing for cards,
// answering at once or, as a slow card reader does, after 30 ms each.

#include <QTest>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <thread>

#include "app/Unit1.h"
#include "app/UserMessages.h"
#include "bench/Scenarios.h"
#include "tests/TempDir.h"

namespace pictra::bench {

namespace fs = std::filesystem;

namespace {

struct Drives {
  std::vector<fs::path> roots;
  std::chrono::milliseconds delay;
};

// The machine's drives and four folders of the benchmark's own.
std::vector<fs::path> Roots() {
  static testing::TempDir cards;
  std::vector<fs::path> roots = platform::CardMounts();
  for (const char* name : {"KARTE1", "KARTE2", "KARTE3", "KARTE4"}) {
    fs::create_directories(cards / name / "PHOTO");
    roots.push_back(cards / name);
  }
  return roots;
}

std::optional<platform::Volume> SlowAnswer(const fs::path& root, std::chrono::milliseconds delay) {
  if (delay.count() > 0) std::this_thread::sleep_for(delay);
  return platform::AskVolume(root);
}

// As PICTRA lists the drives now.
VolumeSource Now(const Drives& drives) {
  return {[roots = drives.roots] { return roots; },
          [delay = drives.delay](const fs::path& root) { return SlowAnswer(root, delay); }};
}

// As it listed them before: each drive asked on the window's thread, and what it holds read,
// while the list was filled; the workers then only hand back what was read.
VolumeSource Before(const Drives& drives) {
  auto answers = std::make_shared<std::map<fs::path, std::optional<platform::Volume>>>();
  return {[roots = drives.roots, delay = drives.delay, answers] {
            for (const fs::path& root : roots) {
              (*answers)[root] = SlowAnswer(root, delay);
              std::error_code error;
              for (fs::directory_iterator it(root, error), end; !error && it != end;
                   it.increment(error)) {
              }
            }
            return roots;
          },
          [answers](const fs::path& root) {
            const auto answer = answers->find(root);
            return answer == answers->end() ? std::nullopt : answer->second;
          }};
}

const testing::TempDir& PictureFolder() {
  static testing::TempDir folder;
  static const bool laid = [] {
    for (int i = 0; i < 100; ++i) std::ofstream(folder / ("Bild_" + std::to_string(i) + ".jpg"));
    return true;
  }();
  (void)laid;
  return folder;
}

void WindowShown(benchmark::State& state, bool now, std::chrono::milliseconds delay) {
  const Drives drives{Roots(), delay};
  const fs::path folder = PictureFolder().path();
  // The first window of the process loads fonts and styles; the clock runs from the second on.
  static const bool warm = [&] {
    SilentMessages messages;
    TForm1 form(messages, folder, platform::DriveAt, Now(drives));
    form.show();
    return QTest::qWaitForWindowExposed(&form);
  }();
  if (!warm) return state.SkipWithError("not shown");
  for (auto _ : state) {
    SilentMessages messages;
    const auto start = std::chrono::steady_clock::now();
    auto form = std::make_unique<TForm1>(messages, folder, platform::DriveAt,
                                         now ? Now(drives) : Before(drives));
    form->show();
    if (!QTest::qWaitForWindowExposed(form.get())) return state.SkipWithError("not shown");
    state.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    form.reset();
  }
}

std::string Name(bool now, int delay) {
  return std::string(now ? "CardListStart" : "CardListStartBefore") + "/" + std::to_string(delay) +
         "ms";
}

}  // namespace

void RegisterCardListStart() {
  for (int delay : {0, 30}) {
    for (bool now : {true, false}) {
      benchmark::RegisterBenchmark(Name(now, delay).c_str(), WindowShown, now,
                                   std::chrono::milliseconds(delay))
          ->Unit(benchmark::kMillisecond)
          ->UseManualTime()
          ->Iterations(20);
    }
  }
}

void ReportCardListStart(const RecordingReporter& results) {
  for (int delay : {0, 30}) {
    PrintRatio(
        "Window shown, drives answering " +
            (delay == 0 ? std::string("at once") : "after " + std::to_string(delay) + " ms") +
            ", against listing them as before",
        results.Nanoseconds(Name(true, delay)), results.Nanoseconds(Name(false, delay)), 1.0);
  }
}

}  // namespace pictra::bench
