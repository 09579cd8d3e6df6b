// A whole run of four camera pictures of 12 megapixels, marked with "zu große Bilder verkleinern"
// on: the session shrinks them on every core and writes the set. Against ImageMagick doing the
// shrinking alone, the fast way (decode at reduced size, resize, search the quality for the size
// limit), to the same pixel size, as many at a time as there are cores.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "bench/CameraPicture.h"
#include "bench/Scenarios.h"
#include "logset/PictureName.h"
#include "session/RunSession.h"
#include "shrink/JpegShrinker.h"
#include "shrink/ParallelShrinker.h"
#include "tests/TempDir.h"

extern char** environ;

namespace pictra::bench {

namespace fs = std::filesystem;

namespace {

constexpr int kCameraPictures = 4;
constexpr std::uintmax_t kBudget = 40500;

// Fresh copies of the camera picture in directory, on the disk before the clock runs.
std::vector<std::string> LayCameraPictures(const CameraPicture& camera, const fs::path& directory) {
  std::vector<std::string> names;
  for (int i = 0; i < kCameraPictures; ++i) {
    names.push_back("DSC_" + std::to_string(1000 + i) + ".jpg");
    fs::copy_file(camera.picture, directory / names.back());
  }
  ::sync();
  return names;
}

void CameraRun(benchmark::State& state, bool quick) {
  const CameraPicture& camera = TheCameraPicture(quick);
  SilentReporter reporter;
  JpegShrinker shrinker;
  ParallelShrinker parallel(shrinker, reporter);
  // Each repetition's directory is made, and the last one removed, while the clock stands.
  std::optional<testing::TempDir> directory;
  for (auto _ : state) {
    state.PauseTiming();
    directory.emplace();
    const std::vector<std::string> names = LayCameraPictures(camera, directory->path());
    state.ResumeTiming();
    {
      RunSession session(directory->path(), reporter, &parallel);
      RunRequest request{names, std::vector<bool>(names.size(), true), "QQ7ZX"};
      request.shrink = true;
      session.Run(request);
    }
    state.PauseTiming();
    if (!fs::exists(*directory / "PHOTO" / PictureName(kCameraPictures))) {
      state.SkipWithError("the run wrote no whole set");
    }
    state.ResumeTiming();
  }
}

pid_t Start(const std::vector<std::string>& command) {
  std::vector<char*> argv;
  for (const auto& argument : command) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  if (posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ) != 0) child = -1;
  posix_spawn_file_actions_destroy(&actions);
  return child;
}

bool Finished(pid_t child) {
  int status = 0;
  return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
         WEXITSTATUS(status) == 0;
}

void CameraRunImageMagick(benchmark::State& state, bool quick) {
  const CameraPicture& camera = TheCameraPicture(quick);
  if (camera.shrunk.isNull()) return state.SkipWithError("PICTRA's shrink failed");
  if (!Finished(Start({"convert", "-version"}))) {
    return state.SkipWithError("ImageMagick missing (bash scripts/bench.sh installs it)");
  }
  const std::size_t atOnce = std::max(1u, std::thread::hardware_concurrency());
  std::optional<testing::TempDir> directory;
  for (auto _ : state) {
    state.PauseTiming();
    directory.emplace();
    const std::vector<std::string> names = LayCameraPictures(camera, directory->path());
    fs::create_directory(*directory / "out");
    state.ResumeTiming();
    std::vector<pid_t> running;
    bool failed = false;
    for (const std::string& name : names) {
      if (running.size() == atOnce) {
        failed |= !Finished(running.front());
        running.erase(running.begin());
      }
      running.push_back(Start({"convert", "-define", "jpeg:size=" + camera.Geometry(),
                               (*directory / name).string(), "-resize", camera.Geometry() + "!",
                               "-strip", "-define", "jpeg:extent=" + std::to_string(kBudget),
                               (*directory / "out" / name).string()}));
    }
    for (pid_t child : running) failed |= !Finished(child);
    if (failed) return state.SkipWithError("convert failed");
  }
}

}  // namespace

void RegisterCameraRun(bool quick) {
  benchmark::RegisterBenchmark("CameraRun", CameraRun, quick)
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime()
      ->Iterations(quick ? 1 : 3);
  benchmark::RegisterBenchmark("CameraRunImageMagick", CameraRunImageMagick, quick)
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime()
      ->Iterations(quick ? 1 : 3);
}

void ReportCameraRun(const RecordingReporter& results) {
  PrintRatio("A whole run of 4 camera pictures, shrunk, against half of ImageMagick's shrinks",
             results.Nanoseconds("CameraRun"),
             Scaled(results.Nanoseconds("CameraRunImageMagick"), 0.5), 1.0);
}

}  // namespace pictra::bench
