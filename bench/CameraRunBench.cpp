// A whole run of four camera pictures of 12 megapixels, marked with "zu große Bilder verkleinern"
// on: the session shrinks them on every core and writes the set. Against the floor of that run:
// libjpeg-turbo's own decodes of the four at the scale the shrinker decodes them, spread over the
// cores, then the same writes, renames and flushes as the run's, with plain calls. For
// information, against ImageMagick doing the shrinking alone, the fast way (decode at reduced
// size, resize, search the quality for the size limit), to the same pixel size, as many at a time
// as there are cores.

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "bench/CameraPicture.h"
#include "bench/ScaledDecode.h"
#include "bench/Scenarios.h"
#include "logset/PictureName.h"
#include "platform/Platform.h"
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

#ifdef PICTRA_LIBJPEG
// Writes bytes to path's temporary name, flushes it and renames it into place, as PICTRA replaces
// a file.
void Put(const fs::path& path, const std::string& bytes) {
  const fs::path temporary = path.parent_path() / ("." + path.filename().string() + ".tmp");
  const int out = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
  if (out < 0 || ::write(out, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
    throw std::runtime_error("write");
  }
  ::fsync(out);
  ::close(out);
  ::rename(temporary.c_str(), path.c_str());
}

void FlushDirectory(const fs::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY);
  ::fsync(fd);
  ::close(fd);
}

// The floor of the run: the decodes no shrinker avoids, as many at a time as there are cores, as
// the run shrinks; then the run's own writes and flushes in its order (the record of the set in
// progress, the four shrunk pictures of their real size, the settings, the three log files, the
// record removed), the originals left where they are, as the run leaves them.
void CameraRunFloor(benchmark::State& state, bool quick) {
  const CameraPicture& camera = TheCameraPicture(quick);
  const std::optional<std::string> shrunk = JpegShrinker().Shrink(camera.picture, kBudget).jpeg;
  if (!shrunk) return state.SkipWithError("PICTRA's shrink failed");
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  std::optional<testing::TempDir> directory;
  for (auto _ : state) {
    state.PauseTiming();
    directory.emplace();
    const std::vector<std::string> names = LayCameraPictures(camera, directory->path());
    state.ResumeTiming();
    std::atomic<std::size_t> next{0};
    std::atomic<bool> failed{false};
    auto decode = [&] {
      std::string file;
      std::vector<unsigned char> pixels;
      for (std::size_t k; (k = next++) < names.size();) {
        if (platform::ReadAll(*directory / names[k], file) ||
            !ScaledDecode(file, JpegShrinker::kWorkingLongSide, pixels)) {
          failed = true;
        }
      }
    };
    {
      std::vector<std::jthread> workers;
      for (std::size_t i = 0; i < std::min<std::size_t>(cores, names.size()); ++i) {
        workers.emplace_back(decode);
      }
    }
    if (failed) return state.SkipWithError("unread");
    const fs::path start = directory->path(), photo = start / "PHOTO", log = start / "QSOLOG";
    ::mkdir(photo.c_str(), 0777);
    FlushDirectory(start);
    Put(start / "PHOTO-Zusammenstellung.dat", std::string(200, 'r'));
    FlushDirectory(start);
    for (int k = 1; k <= kCameraPictures; ++k) Put(photo / PictureName(k), *shrunk);
    Put(start / "PICTRABilder.ini", "[Call]\r\nCALL=QQ7ZX\r\n[Optionen]\r\nVerkleinern=1\r\n");
    FlushDirectory(start);
    ::mkdir(log.c_str(), 0777);
    FlushDirectory(start);
    Put(log / "QSOMNG.dat", std::string(32, '\xFF'));
    Put(log / "QSOPCTFAT.dat", std::string(4 * kCameraPictures, '\x40'));
    Put(log / "QSOPCTDIR.dat", std::string(128 * kCameraPictures, ' '));
    FlushDirectory(log);
    ::unlink((start / "PHOTO-Zusammenstellung.dat").c_str());
    FlushDirectory(start);
  }
}
#endif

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
#ifdef PICTRA_LIBJPEG
  benchmark::RegisterBenchmark("CameraRunFloor", CameraRunFloor, quick)
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime()
      ->Iterations(quick ? 1 : 3);
#endif
  benchmark::RegisterBenchmark("CameraRunImageMagick", CameraRunImageMagick, quick)
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime()
      ->Iterations(quick ? 1 : 3);
}

void ReportCameraRun(const RecordingReporter& results) {
  PrintRatio("A whole run of 4 camera pictures, shrunk, against its floor",
             results.Nanoseconds("CameraRun"), results.Nanoseconds("CameraRunFloor"), 1.25);
  // ImageMagick decodes with the same libjpeg-turbo and writes no set: for information.
  PrintRatio("  against half of ImageMagick's shrinks", results.Nanoseconds("CameraRun"),
             Scaled(results.Nanoseconds("CameraRunImageMagick"), 0.5), 0);
}

}  // namespace pictra::bench
