#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <chrono>
#include <functional>
#include <new>
#include <random>
#include <stdexcept>
#include <thread>

#include "base/PictraError.h"
#include "card/CardCheck.h"
#include "logset/LogSetWriter.h"
#include "logset/PictureName.h"
#include "shrink/DecodeCheck.h"
#include "shrink/JpegShrinker.h"
#include "shrink/ParallelShrinker.h"
#include "tests/RecordingReporter.h"
#include "tests/TempDir.h"
#include "tests/TestPictures.h"
#include "tests/TransferOnce.h"
#include "text/Translation.h"
#include "transfer/TransferPictures.h"

namespace pictra {
namespace {

namespace fs = std::filesystem;
using testing::PhotoLike;
using testing::ReadFile;
using testing::RecordingReporter;
using testing::SaveJpeg;
using testing::TempDir;
using testing::TransferPictures;
using testing::Tree;
using testing::WriteFile;

// Naming the format keeps Qt from trying other decoders. Data that cannot be decoded gives a null
// image, so callers test isNull or compare sizes.
QImage Decode(const std::string& bytes) {
  return QImage::fromData(reinterpret_cast<const uchar*>(bytes.data()),
                          static_cast<int>(bytes.size()), "JPEG");
}

class ShrinkTest : public ::testing::Test {
 protected:
  TempDir dir_;
  JpegShrinker shrinker_;
};

TEST_F(ShrinkTest, PhotoShrinksToFitWithItsAspectRatio) {
  SaveJpeg(PhotoLike(3000, 2000), dir_ / "photo.jpg");
  ASSERT_GT(fs::file_size(dir_ / "photo.jpg"), 40500u);

  auto shrunk = shrinker_.Shrink(dir_ / "photo.jpg", 40500).jpeg;
  ASSERT_TRUE(shrunk);
  EXPECT_LE(shrunk->size(), 40500u);
  const QImage image = Decode(*shrunk);
  ASSERT_FALSE(image.isNull());
  EXPECT_LT(image.width(), 3000);
  // For a 3:2 picture, width * 2 equals height * 3; 600x400 gives 1200 on both sides. One pixel of
  // rounding in the height shifts the right side by 3, which is the tolerance.
  EXPECT_LE(std::abs(image.width() * 2 - image.height() * 3), 3)
      << image.width() << "x" << image.height();
}

TEST_F(ShrinkTest, APictureThatFitsAtTheSizingQualityKeepsItsSizeAndGetsTheBestQuality) {
  struct Case {
    int width, height, noise;  // the best quality that fits: 88, 94, 79, 95, 75, 76
  };
  // The noise value sets how well a picture compresses and also names its file, so it must differ
  // between cases. The cases cover both ends of the range: 480x360 reaches the upper limit of 95,
  // and 900x600 with noise 11 stays at 75.
  for (const Case& c : {Case{640, 480, 8}, Case{640, 480, 3}, Case{900, 600, 9}, Case{480, 360, 4},
                        Case{900, 600, 11}, Case{900, 600, 10}}) {
    const fs::path path = dir_ / ("picture" + std::to_string(c.noise) + ".jpg");
    SaveJpeg(PhotoLike(c.width, c.height, c.noise), path, 100);
    // What the shrinker works on: the picture as decoded, in full, for it is not larger.
    const QImage decoded =
        QImage(QString::fromStdString(path.string())).convertToFormat(QImage::Format_RGB32);
    // The two assertions frame the case: at quality 100 the picture is over the limit, at 75 it
    // fits in full size, so there is no need to scale it down.
    ASSERT_GT(EncodeJpeg(decoded, 100).size(), 40500) << "the fixture must be too large at first";
    ASSERT_LE(EncodeJpeg(decoded, 75).size(), 40500) << "and fit at quality 75";
    // Climbs one step at a time and stops before the first quality that no longer fits, or at 95.
    // With a best quality of 76 it takes one step and finds 77 too large.
    int best = 75;  // found by trying every quality
    while (best < 95 && EncodeJpeg(decoded, best + 1).size() <= 40500) ++best;

    auto shrunk = shrinker_.Shrink(path, 40500).jpeg;
    ASSERT_TRUE(shrunk);
    EXPECT_EQ(Decode(*shrunk).size(), QSize(c.width, c.height));
    // Comparing whole files works because the expected bytes come from EncodeJpeg with the same
    // pixels; a result one quality step off would differ.
    EXPECT_EQ(*shrunk, EncodeJpeg(decoded, best).toStdString())
        << "not the best quality that fits, " << best << ", for noise " << c.noise;
  }
}

// The radio reads what cameras write: baseline JPEG (SOF0, no progressive SOF2) with 4:2:0 colour
// (luma sampled 2x2, both chroma components 1x1).
TEST_F(ShrinkTest, OutputIsBaselineWithFourTwoZeroColour) {
  SaveJpeg(PhotoLike(2000, 1500), dir_ / "photo.jpg");
  auto shrunk = shrinker_.Shrink(dir_ / "photo.jpg", 40500).jpeg;
  ASSERT_TRUE(shrunk);
  const std::string& jpeg = *shrunk;
  // Within the compressed data an FF byte is followed by 00 or a restart marker, so the picture
  // content cannot produce a false FF C2 there.
  EXPECT_EQ(jpeg.find("\xFF\xC2"), std::string::npos) << "progressive";
  const auto sof = jpeg.find("\xFF\xC0");
  ASSERT_NE(sof, std::string::npos) << "no baseline frame";
  // FF C0, length (2), precision, height (2), width (2), 3 components of id, sampling, table.
  ASSERT_EQ(jpeg[sof + 9], 3);
  // Counted from the marker, the component count is at 9 and each component takes three bytes from
  // 10 on. The sampling byte is the second of each, which gives 11, 14 and 17. Its upper four bits
  // are the horizontal factor and its lower four the vertical one, so 0x22 means 2x2.
  EXPECT_EQ(static_cast<unsigned char>(jpeg[sof + 11]), 0x22);
  EXPECT_EQ(static_cast<unsigned char>(jpeg[sof + 14]), 0x11);
  EXPECT_EQ(static_cast<unsigned char>(jpeg[sof + 17]), 0x11);
}

// A picture of 45 MP and more is more than Qt lets a full-size decode allocate; decoded at reduced
// size, it shrinks like any other.
TEST_F(ShrinkTest, VeryLargePicturesShrinkToo) {
  // 45 MP in colour; 50 and 100 MP in grey, which keeps the test's own memory and time small.
  auto grey = [](int width, int height) {
    QImage image(width, height, QImage::Format_Grayscale8);
    for (int y = 0; y < height; ++y) {
      uchar* line = image.scanLine(y);
      // Draws blocks 7 pixels wide and 5 high whose grey rises by 3 and wraps at 256: at x = 700,
      // y = 0 the value 300 becomes 44. This gives the picture detail without any random noise.
      for (int x = 0; x < width; ++x) line[x] = static_cast<uchar>((x / 7 + y / 5) * 3);
    }
    return image;
  };
  struct Case {
    const char* name;
    QSize full;
    bool colour;
  };
  for (const Case& c : {Case{"45mp.jpg", {8192, 5464}, true}, Case{"50mp.jpg", {8660, 5774}, false},
                        Case{"100mp.jpg", {12240, 8160}, false}}) {
    const QSize full = c.full;
    SaveJpeg(
        c.colour ? PhotoLike(full.width(), full.height(), 8) : grey(full.width(), full.height()),
        dir_ / c.name, 80);
    auto shrunk = shrinker_.Shrink(dir_ / c.name, 40500).jpeg;
    ASSERT_TRUE(shrunk) << c.name;
    EXPECT_LE(shrunk->size(), 40500u) << c.name;
    const QImage image = Decode(*shrunk);
    // Compares the aspect ratios by cross-multiplication, without rounding from a division. One
    // pixel of error in the shrunk height changes the difference by the full width, hence that
    // tolerance.
    EXPECT_LE(std::abs(image.width() * full.height() - image.height() * full.width()), full.width())
        << c.name << ": " << image.width() << "x" << image.height();
  }
}

TEST_F(ShrinkTest, RotationTagIsHonoured) {
  // Stored landscape, tagged to be turned a quarter clockwise: the red left half ends on top.
  SaveJpeg(PhotoLike(1500, 1000, 24, true), dir_ / "turned.jpg", 95,
           QImageIOHandler::TransformationRotate90);
  ASSERT_GT(fs::file_size(dir_ / "turned.jpg"), 40500u);

  auto shrunk = shrinker_.Shrink(dir_ / "turned.jpg", 40500).jpeg;
  ASSERT_TRUE(shrunk);
  const QImage image = Decode(*shrunk);
  EXPECT_GT(image.height(), image.width());
  // Samples a tenth of the way in from the top and from the bottom, well away from the border in
  // the middle where scaling and compression mix the two colours.
  const QColor top = image.pixelColor(image.width() / 2, image.height() / 10);
  const QColor bottom = image.pixelColor(image.width() / 2, image.height() * 9 / 10);
  EXPECT_GT(top.red(), top.blue());
  EXPECT_GT(bottom.blue(), bottom.red());
  EXPECT_EQ(shrunk->find("Exif"), std::string::npos) << "no orientation tag left to turn it again";
}

TEST_F(ShrinkTest, MetadataIsStripped) {
  QImage picture = PhotoLike(2000, 1500);
  picture.setText("Description", "Wohnung von DL1ABC, Musterstraße 5");
  SaveJpeg(picture, dir_ / "tagged.jpg");
  // Makes sure the text really is in the source file, as its absence from the result would
  // otherwise prove nothing. The search word stops before the ß, so it does not depend on how that
  // letter is encoded.
  ASSERT_NE(ReadFile(dir_ / "tagged.jpg").find("Musterstra"), std::string::npos);

  auto shrunk = shrinker_.Shrink(dir_ / "tagged.jpg", 40500).jpeg;
  ASSERT_TRUE(shrunk);
  EXPECT_EQ(shrunk->find("Musterstra"), std::string::npos);
  EXPECT_TRUE(Decode(*shrunk).textKeys().isEmpty());
}

// A picture that is not whole is refused with its cause, never shrunk with grey where data is
// missing; one with bytes after its end, as some cameras write, is whole.
TEST_F(ShrinkTest, DamagedPicturesAreRefusedWithTheCause) {
  SaveJpeg(PhotoLike(2400, 1600), dir_ / "camera.jpg");
  const std::string camera = ReadFile(dir_ / "camera.jpg");
  ASSERT_GT(camera.size(), 100000u);
  struct Case {
    const char* title;
    std::string bytes;
    std::optional<MessageId> failure;  // nullopt: shrunk
  };
  std::string brokenMarker = camera;
  brokenMarker[2] = 'x';
  for (const Case& c : std::vector<Case>{
           {"no JPEG", std::string(50000, '\x42'), MessageId::kNotAJpeg},
           {"cut short", camera.substr(0, camera.size() / 2), MessageId::kJpegTruncated},
           {"cut right before its end", camera.substr(0, camera.size() - 2),
            MessageId::kJpegTruncated},
           {"a broken marker", brokenMarker, MessageId::kJpegDamaged},
           {"bytes after its end", camera + std::string(3000, '\0'), std::nullopt},
       }) {
    SCOPED_TRACE(c.title);
    WriteFile(dir_ / "picture.jpg", c.bytes);
    const ShrinkResult result = shrinker_.Shrink(dir_ / "picture.jpg", 40500);
    EXPECT_EQ(result.failure ? std::optional(result.failure->id()) : std::nullopt, c.failure);
    EXPECT_EQ(result.jpeg.has_value(), !c.failure);
  }
}

// Where a JPEG's coded data begin (after its first scan header) and end (its end of image).
struct ScanData {
  std::size_t begin, end;
};
ScanData ScanOf(const std::string& jpeg) {
  const std::size_t header = jpeg.find("\xFF\xDA");
  const std::size_t length = static_cast<unsigned char>(jpeg[header + 2]) * 256 +
                             static_cast<unsigned char>(jpeg[header + 3]);
  return {header + 2 + length, jpeg.rfind("\xFF\xD9")};
}

// The picture with its frame header claiming width × height pixels, and progressive when asked.
std::string WithFrame(std::string jpeg, int width, int height, bool progressive = false) {
  const std::size_t frame = jpeg.find("\xFF\xC0");
  if (progressive) jpeg[frame + 1] = '\xC2';
  jpeg[frame + 5] = static_cast<char>(height >> 8);
  jpeg[frame + 6] = static_cast<char>(height & 0xFF);
  jpeg[frame + 7] = static_cast<char>(width >> 8);
  jpeg[frame + 8] = static_cast<char>(width & 0xFF);
  return jpeg;
}

// The damages that leave a JPEG's structure whole, so that only its decoder finds them (and only
// warns, showing grey), and the headers of pictures too large to decode; each with the finding.
struct Damage {
  const char* title;
  std::function<std::string(const std::string&)> apply;
  std::string finding;  // the whole text, or its start when it ends in "…"
};
std::vector<Damage> Damages() {
  return {
      {"200 bytes before the end of image",
       [](const std::string& jpeg) {
         std::string bytes = jpeg;
         bytes.insert(ScanOf(jpeg).end, std::string(200, '\x11'));
         return bytes;
       },
       // The decoder has read a few of them ahead with the last coded bits.
       "die Bilddaten sind beschädigt: 1… überzählige Bytes vor der Markierung 0xD9"},
      {"the coded data cut in half, the end of image kept",
       [](const std::string& jpeg) {
         const ScanData scan = ScanOf(jpeg);
         std::string bytes = jpeg;
         bytes.erase(scan.begin + (scan.end - scan.begin) / 2, (scan.end - scan.begin) / 2);
         return bytes;
       },
       "die Bilddaten sind beschädigt: ein Abschnitt der Bilddaten endet vorzeitig"},
      {"random bytes for the coded data",
       [](const std::string& jpeg) {
         const ScanData scan = ScanOf(jpeg);
         std::string bytes = jpeg;
         std::mt19937 random(5);
         for (std::size_t i = scan.begin; i < scan.end; ++i) {
           bytes[i] = static_cast<char>(random() % 0xFF);  // no 0xFF: no marker
         }
         return bytes;
       },
       "die Bilddaten sind beschädigt: …"},
      {"65500 × 65500 pixels claimed",
       [](const std::string& jpeg) { return WithFrame(jpeg, 65500, 65500); },
       "das Bild ist 65500 × 65500 Pixel groß, 4290 Megapixel; PICTRA nimmt Bilder bis 200 "
       "Megapixel an"},
      {"14000 × 14000 pixels, progressive",
       [](const std::string& jpeg) { return WithFrame(jpeg, 14000, 14000, true); },
       "das Bild mit 14000 × 14000 Pixeln bräuchte zum Entschlüsseln …"},
  };
}

// found is expected, where a "…" in expected stands for any text.
void ExpectFinding(const std::string& found, const std::string& expected) {
  const std::size_t gap = expected.find("…");
  if (gap == std::string::npos) {
    EXPECT_EQ(found, expected);
    return;
  }
  const std::string before = expected.substr(0, gap);
  const std::string after = expected.substr(gap + std::string("…").size());
  EXPECT_TRUE(found.size() >= before.size() + after.size() && found.starts_with(before) &&
              found.ends_with(after))
      << found << "\n is not " << expected;
}

// A picture whose coded data are damaged in a way the decoder only warns about, or that is too
// large to decode, is "beschädigt" or refused with its size, in the transfer, in the card check
// and where the shrinker reads it, with the decoder's finding in words.
TEST_F(ShrinkTest, DamagedCodedDataAndOversizedPicturesAreRefusedWithTheFinding) {
  SaveJpeg(PhotoLike(320, 240), dir_ / "small.jpg", 80);
  const std::string small = ReadFile(dir_ / "small.jpg");
  ASSERT_LT(small.size(), kMaxPictureBytes);
  SaveJpeg(PhotoLike(2400, 1600), dir_ / "camera.jpg");
  const std::string camera = ReadFile(dir_ / "camera.jpg");
  ASSERT_GT(camera.size(), kMaxPictureBytes);
  EXPECT_EQ(DecodeDamage(small), std::nullopt);
  EXPECT_EQ(DecodeDamage(camera), std::nullopt);

  for (const Damage& damage : Damages()) {
    SCOPED_TRACE(damage.title);
    const std::string damaged = damage.apply(small);
    ExpectFinding(Render(DecodeDamage(damaged).value_or(Message::Plain("none"))), damage.finding);

    TempDir start;
    WriteFile(start / "a.jpg", damaged);
    RecordingReporter reporter;
    EXPECT_EQ(TransferPictures({"a.jpg"}, {true}, start.path(), reporter, nullptr, DecodeDamage),
              0);
    ASSERT_EQ(reporter.events.size(), 1u);
    ExpectFinding(reporter.events[0], "box: Bild a.jpg wird nicht übernommen: " + damage.finding);
    EXPECT_EQ(ReadFile(start / "a.jpg"), damaged);

    TempDir card;
    fs::create_directories(card / "PHOTO");
    WriteFile(card / "PHOTO" / PictureName(1), damaged);
    WriteLogSet(card.path(), "QQ7ZX", 1, {2015, 1, 2});
    const CardCheck check = CheckCardSet(card.path(), DecodeDamage);
    ASSERT_EQ(check.findings.size(), 1u);
    ExpectFinding(Render(check.findings[0].text),
                  "PHOTO/MT7HWQ000001.jpg: " + damage.finding +
                      ". Das Funkgerät zeigt dann nur eine Fehlermeldung.");

    // The shrinker reads a camera picture damaged alike.
    const std::string large = damage.apply(camera);
    WriteFile(dir_ / "large.jpg", large);
    const ShrinkResult shrunk = shrinker_.Shrink(dir_ / "large.jpg", kMaxPictureBytes);
    EXPECT_FALSE(shrunk.jpeg.has_value());
    ExpectFinding(Render(shrunk.failure.value_or(Message())), damage.finding);
  }
}

TEST_F(ShrinkTest, TransferShrinksCopiesAndKeepsTheOriginals) {
  SaveJpeg(PhotoLike(3000, 2000), dir_ / "b_large.jpg");
  const std::string large = ReadFile(dir_ / "b_large.jpg");
  WriteFile(dir_ / "a_small.jpg", testing::TinyJpeg("small picture"));
  // 60000 bytes is still over the limit of 40500, so this cut file goes to the shrinker and is not
  // simply passed on as small enough.
  WriteFile(dir_ / "c_broken.jpg", large.substr(0, 60000));
  WriteFile(dir_ / "d_fits.jpg", testing::PictureBytes("d_fits.jpg", 40500));
  RecordingReporter reporter;
  const std::vector<std::string> entries = {"a_small.jpg", "b_large.jpg", "c_broken.jpg",
                                            "d_fits.jpg"};
  // The broken picture is left out and uses up no number, so d_fits.jpg becomes 000003 and the
  // count is 3. Its message comes before the first transfer line, so shrinking is done before any
  // picture is transferred.
  EXPECT_EQ(TransferPictures(entries, {true, true, true, true}, dir_.path(), reporter, &shrinker_),
            3);

  EXPECT_EQ(reporter.events,
            (std::vector<std::string>{"box: Bild c_broken.jpg kann nicht gelesen werden: die Datei "
                                      "ist abgeschnitten, das Bild endet vorzeitig",
                                      "line: MT7HWQ000001.jpg", "line: MT7HWQ000002.jpg",
                                      "line: MT7HWQ000003.jpg"}));
  auto tree = Tree(dir_.path());
  // The exact bytes of the shrunk picture are not known here, so it is checked on its own and
  // taken out of the tree, and everything else is then compared exactly. a_small.jpg and
  // d_fits.jpg are gone from the top directory because they were moved; b_large.jpg stays, as only
  // a smaller copy of it was transferred.
  const std::string shrunk = tree.at("PHOTO/MT7HWQ000002.jpg");
  EXPECT_LE(shrunk.size(), 40500u);
  EXPECT_FALSE(Decode(shrunk).isNull());
  tree.erase("PHOTO/MT7HWQ000002.jpg");
  EXPECT_EQ(tree,
            (testing::Files{{"PHOTO/", ""},
                            {"PHOTO/MT7HWQ000001.jpg", testing::TinyJpeg("small picture")},
                            {"PHOTO/MT7HWQ000003.jpg", testing::PictureBytes("d_fits.jpg", 40500)},
                            {"b_large.jpg", large},
                            {"c_broken.jpg", large.substr(0, 60000)}}));
}

// Takes longer for earlier pictures, so that they finish out of order; "x.jpg" cannot be shrunk,
// and "boom.jpg" throws as an exhausted memory would.
class SlowFakeShrinker : public PictureShrinker {
 public:
  ShrinkResult Shrink(const fs::path& picture, std::uintmax_t maxBytes) override {
    const std::string name = PathText(picture.filename());
    std::this_thread::sleep_for(std::chrono::milliseconds(name.size() * 3));
    if (name == "boom.jpg") throw std::bad_alloc();
    if (name == "x.jpg") return {std::nullopt, Message::Plain("x")};
    return {name + " in " + std::to_string(maxBytes), {}};
  }
};

TEST(ParallelShrinkerTest, ResultsAndProgressComeInThePicturesOrder) {
  SlowFakeShrinker fake;
  RecordingReporter reporter;
  ParallelShrinker parallel(fake, reporter);
  const std::vector<fs::path> pictures = {"dir/a-long-name.jpg", "dir/x.jpg", "dir/boom.jpg",
                                          "dir/mid.jpg", "dir/b.jpg"};
  std::vector<std::optional<std::string>> shrunk;
  std::vector<std::string> failures;
  ::testing::internal::CaptureStderr();
  for (const ShrinkResult& result : parallel.ShrinkAll(pictures, 40500)) {
    shrunk.push_back(result.jpeg);
    failures.push_back(Render(result.failure.value_or(Message())));
  }
  // What boom.jpg threw is not lost.
  EXPECT_EQ(
      ::testing::internal::GetCapturedStderr(),
      "PICTRA: Bild boom.jpg nicht verkleinert: " + std::string(std::bad_alloc().what()) + "\n");
  EXPECT_EQ(shrunk, (std::vector<std::optional<std::string>>{
                        "a-long-name.jpg in 40500", std::nullopt, std::nullopt, "mid.jpg in 40500",
                        "b.jpg in 40500"}));
  EXPECT_EQ(failures, (std::vector<std::string>{"", "x", "", "", ""}));
  EXPECT_EQ(reporter.events,
            (std::vector<std::string>{
                "line: Verkleinere 1 von 5: a-long-name.jpg", "line: Verkleinere 2 von 5: x.jpg",
                "line: Verkleinere 3 von 5: boom.jpg", "line: Verkleinere 4 von 5: mid.jpg",
                "line: Verkleinere 5 von 5: b.jpg"}));
  EXPECT_EQ(parallel.Shrink("dir/b.jpg", 100).jpeg, "b.jpg in 100");
  EXPECT_TRUE(parallel.ShrinkAll({}, 40500).empty());
}

}  // namespace
}  // namespace pictra
