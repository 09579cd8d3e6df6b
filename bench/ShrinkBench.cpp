// Shrinking a camera picture of 12 megapixels to 40,500 bytes, against ImageMagick told to do the
// same job the fast way (decode at reduced size, resize, search the quality for the size limit)
// at the same pixel size. Also the quality of both (PSNR and SSIM of the luma against the
// original scaled to that size) and the shrinker's peak memory.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QImage>
#include <algorithm>
#include <cmath>
#include <memory>

#include "bench/CameraPicture.h"
#include "bench/ScaledDecode.h"
#include "bench/Scenarios.h"
#include "platform/Platform.h"
#include "shrink/JpegShrinker.h"
#include "shrink/UprightPicture.h"
#include "tests/TempDir.h"
#include "tests/TestPictures.h"

// Both spawn calls below pass this on, so the child programs run with the benchmark's own
// environment.
extern char** environ;

namespace pictra::bench {

namespace fs = std::filesystem;

namespace {

// Runs command[0], looked up in PATH, waits for it and returns its exit status, or -1 when it
// could not be started or was ended by a signal. No shell is involved, so spaces or a "!" in an
// argument need no quoting.
int Spawn(const std::vector<std::string>& command, bool quiet = true) {
  std::vector<char*> argv;
  // argv only points into command's strings, which stay alive until the child has been started;
  // the cast is there because posix_spawnp takes char* but does not write to them.
  for (const auto& argument : command) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (quiet) posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  const bool started = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  if (started) waitpid(child, &status, 0);
  return started && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The luma of an image at size, for the quality measures.
std::vector<double> Luma(const QImage& image) {
  // RGB32 makes each pixel one 32-bit QRgb, which the cast of the scan lines below relies on. A
  // null image has no rows and gives an empty vector.
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  std::vector<double> luma;
  luma.reserve(static_cast<std::size_t>(rgb.width()) * rgb.height());
  for (int y = 0; y < rgb.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    for (int x = 0; x < rgb.width(); ++x) {
      // The weights add up to 1, so the luma keeps the range 0 to 255 that Psnr and Ssim assume.
      luma.push_back(0.299 * qRed(line[x]) + 0.587 * qGreen(line[x]) + 0.114 * qBlue(line[x]));
    }
  }
  return luma;
}

// Ten times the logarithm of the squared peak over the mean squared error: a mean of 65.025 gives
// 65025 / 65.025 = 1000, so 30 dB. b must be at least as long as a, and a must not be empty. The
// lower bound of 1e-9 keeps equal pictures finite, at about 138 dB.
double Psnr(const std::vector<double>& a, const std::vector<double>& b) {
  double squares = 0;
  for (std::size_t i = 0; i < a.size(); ++i) squares += (a[i] - b[i]) * (a[i] - b[i]);
  return 10 * std::log10(255.0 * 255.0 / std::max(1e-9, squares / static_cast<double>(a.size())));
}

// The mean SSIM over 8x8 windows.
double Ssim(const std::vector<double>& a, const std::vector<double>& b, int width, int height) {
  // The usual SSIM constants, (0.01 * 255)^2 and (0.03 * 255)^2. They keep the quotient defined
  // where both windows are black or flat.
  const double c1 = 6.5025, c2 = 58.5225;
  double sum = 0;
  int windows = 0;
  // Windows do not overlap, and a rest narrower than 8 pixels is left out: a width of 20 gives
  // windows at x = 0 and 8, and the last 4 columns do not count.
  for (int y = 0; y + 8 <= height; y += 8) {
    for (int x = 0; x + 8 <= width; x += 8) {
      double ma = 0, mb = 0, va = 0, vb = 0, cov = 0;
      for (int j = 0; j < 8; ++j) {
        for (int i = 0; i < 8; ++i) {
          ma += a[(y + j) * width + x + i];
          mb += b[(y + j) * width + x + i];
        }
      }
      ma /= 64;
      mb /= 64;
      // The variances need the finished means, hence a second pass over the same 64 pixels.
      for (int j = 0; j < 8; ++j) {
        for (int i = 0; i < 8; ++i) {
          const double da = a[(y + j) * width + x + i] - ma, db = b[(y + j) * width + x + i] - mb;
          va += da * da;
          vb += db * db;
          cov += da * db;
        }
      }
      // Divided by 63, one less than the number of pixels, as for a sample variance.
      va /= 63;
      vb /= 63;
      cov /= 63;
      // Equal windows make numerator and denominator the same, so they add exactly 1.
      sum += ((2 * ma * mb + c1) * (2 * cov + c2)) / ((ma * ma + mb * mb + c1) * (va + vb + c2));
      ++windows;
    }
  }
  // A picture under 8 pixels in either direction has no window and gives 0.
  return windows ? sum / windows : 0;
}

void Shrink(benchmark::State& state, bool quick) {
  const CameraPicture& fixture = TheCameraPicture(quick);
  JpegShrinker shrinker;
  std::optional<std::string> shrunk;
  // Read after the fixture is fetched, so that encodes made while preparing it do not count. The
  // difference is divided by the iterations below: 12 encodes in 4 iterations are reported as 3.
  const std::uint64_t encodesBefore = EncodeCount();
  for (auto _ : state) shrunk = shrinker.Shrink(fixture.picture, 40500).jpeg;
  if (!shrunk) return state.SkipWithError("not shrunk");
  state.counters["encodes"] =
      static_cast<double>(EncodeCount() - encodesBefore) / static_cast<double>(state.iterations());
  state.counters["bytes"] = static_cast<double>(shrunk->size());
  state.counters["width"] = fixture.size().width();
}

// The decode that the shrinker starts with, alone, as it reads, checks and decodes the file: the
// part of its work that is the same for every program, a pass over the whole compressed picture.
void ShrinkDecodeOnly(benchmark::State& state, bool quick) {
  const CameraPicture& fixture = TheCameraPicture(quick);
  for (auto _ : state) {
    if (ReadCheckedUprightReduced(fixture.picture, JpegShrinker::kWorkingLongSide).image.isNull()) {
      return state.SkipWithError("unread");
    }
  }
}

#ifdef PICTRA_LIBJPEG
// Reading the file is inside the timed loop because ShrinkDecodeOnly reads it there too, and both
// aim at the same kWorkingLongSide. The two buffers live outside the loop so that their memory can
// be reused.
void ShrinkScaledDecode(benchmark::State& state, bool quick) {
  const CameraPicture& fixture = TheCameraPicture(quick);
  std::string file;
  std::vector<unsigned char> pixels;
  for (auto _ : state) {
    if (platform::ReadAll(fixture.picture, file) ||
        !ScaledDecode(file, JpegShrinker::kWorkingLongSide, pixels)) {
      return state.SkipWithError("unread");
    }
  }
}
#endif

// Times convert as a whole process, its start included, then measures the quality of its last
// output and of PICTRA's own shrink against the same reference. That part comes after the loop and
// so is not timed.
void ShrinkImageMagick(benchmark::State& state, bool quick) {
  const CameraPicture& fixture = TheCameraPicture(quick);
  if (fixture.shrunk.isNull()) return state.SkipWithError("PICTRA's shrink failed");
  if (Spawn({"convert", "-version"}) != 0) {
    return state.SkipWithError("ImageMagick missing (bash scripts/bench.sh installs it)");
  }
  const std::string size = fixture.Geometry();
  const fs::path out = fixture.directory / "imagemagick.jpg";
  for (auto _ : state) {
    // The jpeg:size hint lets the JPEG decoder work at a reduced scale, the "!" forces the exact
    // size whatever the aspect ratio, and jpeg:extent makes ImageMagick search for a quality that
    // meets the byte limit.
    if (Spawn({"convert", "-define", "jpeg:size=" + size, fixture.picture.string(), "-resize",
               size + "!", "-strip", "-define", "jpeg:extent=40500", out.string()}) != 0) {
      return state.SkipWithError("convert failed");
    }
  }
  const QImage theirs(QString::fromStdString(out.string()));
  const QImage original(QString::fromStdString(fixture.picture.string()));
  // Scaled to exactly the fixture's size, since the measures compare pixel by pixel.
  const QImage reference =
      original.scaled(fixture.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  const auto ref = Luma(reference), ours = Luma(fixture.shrunk), im = Luma(theirs);
  const int w = fixture.size().width(), h = fixture.size().height();
  // Must come before the measures: they index the second picture by the size of the first.
  if (theirs.size() != fixture.size()) return state.SkipWithError("ImageMagick chose another size");
  state.counters["psnr_pictra"] = Psnr(ref, ours);
  state.counters["psnr_imagemagick"] = Psnr(ref, im);
  state.counters["ssim_pictra"] = Ssim(ref, ours, w, h);
  state.counters["ssim_imagemagick"] = Ssim(ref, im, w, h);
  state.counters["bytes_imagemagick"] = static_cast<double>(fs::file_size(out));
}

// The shrink runs in a process of its own, because the peak of this one would include the fixture
// and the other benchmarks. The child's standard output goes to a temporary file, from which its
// peak is read in KiB: 65536 becomes 64 MiB.
void ShrinkPeakMemory(benchmark::State& state, bool quick) {
  const CameraPicture& fixture = TheCameraPicture(quick);
  char report[] = "/tmp/pictra-bench-XXXXXX";
  // mkstemp writes the name it chose into report, which is later used to read and remove the file.
  const int output = mkstemp(report);
  long peak = -1;
  for (auto _ : state) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
    const std::string program = PICTRA_SHRINK_ONCE, picture = fixture.picture.string();
    char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(picture.c_str()),
                    nullptr};
    pid_t child = 0;
    int status = 0;
    if (posix_spawn(&child, argv[0], &actions, nullptr, argv, environ) == 0)
      waitpid(child, &status, 0);
    posix_spawn_file_actions_destroy(&actions);
  }
  close(output);
  std::ifstream(report) >> peak;
  unlink(report);
  state.counters["peak_MiB"] = static_cast<double>(peak) / 1024;
}

}  // namespace

// The names given here are the keys by which ReportShrink looks up the results, so both must
// change together.
void RegisterShrink(bool quick) {
  using Benchmark = void (*)(benchmark::State&, bool);
  const std::pair<const char*, Benchmark> timed[] = {{"Shrink", Shrink},
                                                     {"ShrinkDecodeOnly", ShrinkDecodeOnly},
                                                     {"ShrinkImageMagick", ShrinkImageMagick}};
  for (auto [name, function] : timed) {
    // Real time matters here: convert works in a child process, whose CPU time would not show up
    // in this process's own.
    benchmark::RegisterBenchmark(name, function, quick)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->MinTime(quick ? 0.01 : 1.0);
  }
#ifdef PICTRA_LIBJPEG
  benchmark::RegisterBenchmark("ShrinkScaledDecode", ShrinkScaledDecode, quick)
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime()
      ->MinTime(quick ? 0.01 : 1.0);
#endif
  // One iteration only: a second child would write on behind the first one's figure, and only the
  // first number in the file is read.
  benchmark::RegisterBenchmark("ShrinkPeakMemory", ShrinkPeakMemory, quick)
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime()
      ->Iterations(1);
}

// Times arrive in nanoseconds, so 1e-6 turns them into milliseconds. The last argument is the
// goal; lines given for information pass 0.
void ReportShrink(const RecordingReporter& results) {
  const std::vector<double> ours = results.Nanoseconds("Shrink");
  const std::vector<double> theirs = results.Nanoseconds("ShrinkImageMagick");
  PrintValue("Shrinking one camera picture", Scaled(ours, 1e-6), "ms", 150);
  // ImageMagick decodes with the same libjpeg-turbo: its figures are for information, the goal is
  // against the decode no shrinker avoids.
  PrintRatio("  against half of ImageMagick's time", ours, Scaled(theirs, 0.5), 0);
  // Equal times here would mean a shrink three times as fast as ImageMagick, say 80 ms against 240
  // ms.
  PrintRatio("  against a third of ImageMagick's time", ours, Scaled(theirs, 1.0 / 3), 0);
  PrintRatio("  against libjpeg-turbo's own scaled decode", ours,
             results.Nanoseconds("ShrinkScaledDecode"), 1.25);
  PrintValue("  libjpeg-turbo's own scaled decode (the floor)",
             Scaled(results.Nanoseconds("ShrinkScaledDecode"), 1e-6), "ms", 0);
  // Where the floor alone comes near half of ImageMagick's time, no shrinker that decodes with
  // libjpeg-turbo is twice as fast as ImageMagick.
  PrintRatio("  the floor against half of ImageMagick's time",
             results.Nanoseconds("ShrinkScaledDecode"), Scaled(theirs, 0.5), 0);
  // What no program can avoid: the decoder's pass over the whole picture.
  PrintRatio("  its decode alone, against a third of ImageMagick's time",
             results.Nanoseconds("ShrinkDecodeOnly"), Scaled(theirs, 1.0 / 3), 0);
  // PICTRA's quality figures are looked up under ShrinkImageMagick too, as that benchmark measures
  // both pictures.
  auto median = [&](const char* counter) {
    return SpreadOf(results.Counter("ShrinkImageMagick", counter)).median;
  };
  std::printf("%-52s PSNR %.2f dB against %.2f dB, SSIM %.4f against %.4f\n",
              "  quality against ImageMagick at the same size", median("psnr_pictra"),
              median("psnr_imagemagick"), median("ssim_pictra"), median("ssim_imagemagick"));
  std::printf("%-52s %.1f\n", "  encodes in one shrink",
              SpreadOf(results.Counter("Shrink", "encodes")).median);
  PrintValue("  peak memory of a process shrinking it",
             results.Counter("ShrinkPeakMemory", "peak_MiB"), "MiB", 64);
}

}  // namespace pictra::bench
