// A whole run of the session: 30 marked pictures of 40,500 bytes through the transfer, the
// settings save and the log set writer, against the same bytes, settings file and log files written
// with plain open/write/fsync/rename/unlink calls and the same directory flushes.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "bench/CameraPicture.h"
#include "bench/Scenarios.h"
#include "logset/PictureName.h"
#include "logset/SetNames.h"
#include "session/RunSession.h"
#include "tests/TempDir.h"
#include "transfer/TransferPictures.h"

namespace pictra::bench {

namespace fs = std::filesystem;

namespace {

constexpr int kPictures = 30;

std::vector<std::string> LayPictures(const fs::path& directory) {
  fs::remove_all(directory / kPictureDirectory);
  fs::remove_all(directory / kLogDirectory);
  std::vector<std::string> names;
  for (int i = 0; i < kPictures; ++i) {
    names.push_back("Bild_" + std::to_string(100 + i) + ".jpg");
    // Whole JPEG files as far as their structure goes: the run refuses no picture.
    std::ofstream(directory / names.back(), std::ios::binary)
        << testing::PictureBytes(names.back(), kMaxPictureBytes);
  }
  return names;
}

void WholeRun(benchmark::State& state) {
  testing::TempDir directory;
  SilentReporter reporter;
  for (auto _ : state) {
    state.PauseTiming();
    const std::vector<std::string> names = LayPictures(directory.path());
    ::sync();  // the laid-out files reach the disk before the clock runs
    state.ResumeTiming();
    RunSession session(directory.path(), reporter);
    session.Run({names, std::vector<bool>(names.size(), true), "QQ7ZX"});
  }
}

void CheckedWrite(int fd, const std::string& bytes) {
  if (::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
    throw std::runtime_error("write");
  }
}

// The same bytes, the plain way: copy each picture to a new file, flush it, rename it into place,
// remove the source; then the three log files.
void WholeRunBaseline(benchmark::State& state) {
  testing::TempDir directory;
  for (auto _ : state) {
    state.PauseTiming();
    const std::vector<std::string> names = LayPictures(directory.path());
    ::sync();
    state.ResumeTiming();
    const fs::path photo = directory / "PHOTO";
    const fs::path log = directory / "QSOLOG";
    ::mkdir(photo.c_str(), 0777);
    ::mkdir(log.c_str(), 0777);
    std::string buffer(kMaxPictureBytes, '\0');
    auto put = [](const fs::path& target, const std::string& bytes) {
      const fs::path temporary = target.string() + ".tmp";
      int out = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
      CheckedWrite(out, bytes);
      ::fsync(out);
      ::close(out);
      ::rename(temporary.c_str(), target.c_str());
    };
    auto flushDirectory = [](const fs::path& path) {
      int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY);
      ::fsync(fd);
      ::close(fd);
    };
    for (int k = 0; k < kPictures; ++k) {
      const fs::path source = directory / names[k];
      int in = ::open(source.c_str(), O_RDONLY);
      const ssize_t got = ::read(in, buffer.data(), buffer.size());
      ::close(in);
      put(photo / PictureName(k + 1), buffer.substr(0, static_cast<std::size_t>(got)));
    }
    flushDirectory(photo);  // as PICTRA: PHOTO on disk before any source goes
    for (int k = 0; k < kPictures; ++k) ::unlink((directory / names[k]).c_str());
    put(directory / "PICTRABilder.ini", "[Call]\r\nCALL=QQ7ZX\r\n");
    flushDirectory(directory.path());
    put(log / "QSOMNG.dat", std::string(32, '\xFF'));
    put(log / "QSOPCTFAT.dat", std::string(4 * kPictures, '\x40'));
    put(log / "QSOPCTDIR.dat", std::string(128 * kPictures, ' '));
    flushDirectory(log);
  }
}

}  // namespace

void RegisterWholeRun() {
  benchmark::RegisterBenchmark("WholeRun", WholeRun)->Unit(benchmark::kMillisecond)->UseRealTime();
  benchmark::RegisterBenchmark("WholeRunBaseline", WholeRunBaseline)
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime();
}

void ReportWholeRun(const RecordingReporter& results) {
  PrintRatio("A whole run of 30 pictures", results.Nanoseconds("WholeRun"),
             results.Nanoseconds("WholeRunBaseline"), 1.5);
}

}  // namespace pictra::bench
