// Which files the structure check refuses as pictures: JPEG files written byte for byte.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "pictures/JpegCheck.h"
#include "tests/TempDir.h"

namespace pictra {
namespace {

using testing::Hex;

const std::string kNoJpeg = "die Datei ist kein JPEG-Bild";
const std::string kDamaged = "die Bilddaten sind beschädigt";
const std::string kCutShort = "die Datei ist abgeschnitten, das Bild endet vorzeitig";

// Start of image; a baseline frame of one 1 × 1 component (SOF0) and a progressive one (SOF2);
// a scan header of one component (SOS); a comment; end of image.
const std::string kStart = "FF D8";
const std::string kBaseline = "FF C0 00 0B 08 00 01 00 01 01 01 11 00";
const std::string kProgressive = "FF C2 00 0B 08 00 01 00 01 01 01 11 00";
const std::string kScan = "FF DA 00 08 01 01 00 00 3F 00";
const std::string kComment = "FF FE 00 04 41 42";
const std::string kEnd = "FF D9";

struct JpegCase {
  const char* name;
  std::string hex;
  std::optional<std::string> damage;  // nullopt: a whole JPEG
};

void PrintTo(const JpegCase& jpegCase, std::ostream* out) {
  *out << jpegCase.name;
}

const std::vector<JpegCase> kCases = {
    {"Baseline", kStart + kBaseline + kScan + "12 34" + kEnd, std::nullopt},
    {"CommentBeforeTheFrame", kStart + kComment + kBaseline + kScan + "12" + kEnd, std::nullopt},
    {"RestartMarkersInTheScan", kStart + kBaseline + kScan + "12 FF D0 34 FF D1 56 FF D7 78" + kEnd,
     std::nullopt},
    {"ProgressiveScans",
     kStart + kProgressive + kScan + "12 34" + kComment + kScan + "56" + kScan + "78" + kEnd,
     std::nullopt},
    {"FillBytesBeforeSegmentMarkers", kStart + "FF FF" + kBaseline + "FF" + kScan + "12" + kEnd,
     std::nullopt},
    {"FillBytesEndingTheScan", kStart + kBaseline + kScan + "12 FF FF FF" + kEnd, std::nullopt},
    {"FillBytesBeforeARestartMarker", kStart + kBaseline + kScan + "12 FF FF D0 34" + kEnd,
     std::nullopt},
    {"StuffedByteEndingTheScan", kStart + kBaseline + kScan + "12 FF 00" + kEnd, std::nullopt},
    {"StuffedByteStartingTheScan", kStart + kBaseline + kScan + "FF 00 12" + kEnd, std::nullopt},
    {"StuffedByteEndingTheScanBeforeTheNextScan",
     kStart + kProgressive + kScan + "FF 00" + kScan + "FF 00" + kEnd, std::nullopt},
    {"TrailingBytesAfterTheEnd", kStart + kBaseline + kScan + "12" + kEnd + "00 00 FF D8 12 34",
     std::nullopt},

    {"Empty", "", kNoJpeg},
    {"StartOfImageAlone", kStart, kNoJpeg},
    {"NoStartOfImage", "47 49 46 38 39 61 01 00 01 00", kNoJpeg},
    {"EndOfImageFirst", kEnd + kStart + kBaseline + kScan + "12" + kEnd, kNoJpeg},
    {"OnlyStartAndEnd", kStart + kEnd, kNoJpeg},
    {"NoFrame", kStart + kComment + kEnd, kNoJpeg},
    {"ScanWithoutAFrame", kStart + kScan + "12 34" + kEnd, kNoJpeg},
    {"HuffmanTablesAreNoFrame", kStart + "FF C4 00 02" + kScan + "12" + kEnd, kNoJpeg},

    {"AByteWhereAMarkerBelongs", kStart + kBaseline + "12" + kScan + "12" + kEnd, kDamaged},
    {"StuffedByteBetweenSegments", kStart + kBaseline + "FF 00" + kScan + "12" + kEnd, kDamaged},
    {"SegmentLengthBelowTwo", kStart + "FF FE 00 01" + kBaseline + kScan + kEnd, kDamaged},

    {"SegmentLengthRunningPastTheEnd", kStart + kBaseline + "FF FE 00 10 41 42", kCutShort},
    {"SegmentEndingWithTheFile", kStart + kBaseline + kComment, kCutShort},
    {"CutInASegmentLength", kStart + kBaseline + "FF FE 00", kCutShort},
    {"CutAfterAMarker", kStart + kBaseline + "FF", kCutShort},
    {"CutInTheScan", kStart + kBaseline + kScan + "12 34 56", kCutShort},
    {"CutAfterARestartMarker", kStart + kBaseline + kScan + "12 FF D0", kCutShort},
    {"CutAfterAStuffedByte", kStart + kBaseline + kScan + "12 FF 00", kCutShort},
    {"CutInTheEndMarker", kStart + kBaseline + kScan + "12 FF", kCutShort},
    {"CutInTheScanHeader", kStart + kBaseline + "FF DA 00 08 01 01", kCutShort},
};

class JpegCheckTest : public ::testing::TestWithParam<JpegCase> {};

TEST_P(JpegCheckTest, RefusesWhatIsNoWholePicture) {
  EXPECT_EQ(JpegDamage(Hex(GetParam().hex)), GetParam().damage) << GetParam().hex;
}

INSTANTIATE_TEST_SUITE_P(Bytes, JpegCheckTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pictra
