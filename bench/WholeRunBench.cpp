// A whole run of the session: 30 marked pictures of 40,500 bytes through the transfer, the
// settings save and the log set writer, against the same bytes, settings file and log files written
// with plain open/write/fsync/rename/unlink calls and the same directory flushes; and the same run
// started from the window, which runs it on its worker thread and shows its lines and progress,
// against the session's run alone (what the window ran on its own thread before).

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QBuffer>
#include <QCoreApplication>
#include <filesystem>
#include <fstream>
#include <memory>

#include "app/TFileListBox.h"
#include "app/Unit1.h"
#include "app/UserMessages.h"

#include "bench/CameraPicture.h"
#include "bench/Scenarios.h"
#include "logset/PictureName.h"
#include "logset/SetNames.h"
#include "session/RunSession.h"
#include "shrink/DecodeCheck.h"
#include "tests/TempDir.h"
#include "tests/TestPictures.h"
#include "transfer/TransferPictures.h"

namespace pictra::bench {

namespace fs = std::filesystem;

namespace {

constexpr int kPictures = 30;

// A picture the window's decode shows, of the largest size the radio takes, told apart by name in
// a comment that fills it up.
std::string ShownPicture(const std::string& name) {
  static const std::string encoded = [] {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    testing::PhotoLike(160, 120).save(&buffer, "JPEG", 90);
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
  }();
  std::string comment = name;
  comment.resize(kMaxPictureBytes - encoded.size() - 4 - 2, ' ');
  const std::size_t length = comment.size() + 2;
  return encoded.substr(0, 2) + "\xFF\xFE" + static_cast<char>(length >> 8) +
         static_cast<char>(length & 0xFF) + comment + encoded.substr(2);
}

// Whole JPEG files as far as their structure goes, or with shown pictures the window's decode
// shows: the run refuses no picture.
std::vector<std::string> LayPictures(const fs::path& directory, bool shown = false) {
  fs::remove_all(directory / kPictureDirectory);
  fs::remove_all(directory / kLogDirectory);
  std::vector<std::string> names;
  for (int i = 0; i < kPictures; ++i) {
    names.push_back("Bild_" + std::to_string(100 + i) + ".jpg");
    std::ofstream(directory / names.back(), std::ios::binary)
        << (shown ? ShownPicture(names.back())
                  : testing::PictureBytes(names.back(), kMaxPictureBytes));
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

// The run as the window makes it: the window's decode checks each picture.
void SessionRunAsTheWindowDoes(benchmark::State& state) {
  testing::TempDir directory;
  SilentReporter reporter;
  for (auto _ : state) {
    state.PauseTiming();
    const std::vector<std::string> names = LayPictures(directory.path(), true);
    ::sync();
    state.ResumeTiming();
    RunSession session(directory.path(), reporter, nullptr, LocalNow, DecodeDamage);
    if (session.Run({names, std::vector<bool>(names.size(), true), "QQ7ZX"}) != RunEnd::kClose ||
        session.PictureCount() != kPictures) {
      state.SkipWithError("the run refused pictures");
    }
  }
}

void WindowRun(benchmark::State& state) {
  testing::TempDir directory;
  SilentMessages messages;
  for (auto _ : state) {
    state.PauseTiming();
    LayPictures(directory.path(), true);
    fs::remove(directory / "PICTRABilder.ini");
    auto form = std::make_unique<TForm1>(messages, directory.path());
    form->pictureList->selectAll();
    ::sync();
    state.ResumeTiming();
    form->PictureListMouseUp(Qt::RightButton);
    while (form->Working()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    state.PauseTiming();
    if (form->PictureCount() != kPictures) state.SkipWithError("the run refused pictures");
    form.reset();
    state.ResumeTiming();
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
  benchmark::RegisterBenchmark("SessionRunAsTheWindowDoes", SessionRunAsTheWindowDoes)
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime();
  benchmark::RegisterBenchmark("WindowRun", WindowRun)->Unit(benchmark::kMillisecond)->UseRealTime();
}

void ReportWholeRun(const RecordingReporter& results) {
  PrintRatio("A whole run of 30 pictures", results.Nanoseconds("WholeRun"),
             results.Nanoseconds("WholeRunBaseline"), 1.5);
  PrintRatio("The same run from the window, on its worker, against the session's run alone",
             results.Nanoseconds("WindowRun"), results.Nanoseconds("SessionRunAsTheWindowDoes"), 1.05);
}

}  // namespace pictra::bench
