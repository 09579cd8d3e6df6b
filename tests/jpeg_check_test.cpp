// Which files the structure check and the picture rule refuse as pictures: JPEG files written byte
// for byte; and the tests' own pictures.

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "pictures/JpegCheck.h"
#include "pictures/PictureCheck.h"
#include "tests/Said.h"
#include "tests/TempDir.h"

namespace pictra {
namespace {

using testing::Hex;

// The three refusals of the structure check, shared by the table and the tests below. These
// constants and the byte strings are initialised in the order they stand here, so they have to
// stay above kCases, which is built from them.
const Message kNoJpeg = Say(MessageId::kNotAJpeg);
const Message kDamaged = Say(MessageId::kJpegDamaged);
const Message kCutShort = Say(MessageId::kJpegTruncated);

// Start of image; a baseline frame of one 1 × 1 component (SOF0) and a progressive one (SOF2);
// a scan header of one component (SOS); a comment; end of image.
const std::string kStart = "FF D8";
// The length 00 0B is 11 and counts itself: 2 length bytes, 1 for the precision, 2 each for height
// and width, 1 for the number of components and 3 for the one component.
const std::string kBaseline = "FF C0 00 0B 08 00 01 00 01 01 01 11 00";
const std::string kProgressive = "FF C2 00 0B 08 00 01 00 01 01 01 11 00";
// The length is 8: 2 length bytes, 1 for the number of components, 2 for the component and 3
// closing parameters. The compressed data follows outside this length, so its end has to be found
// by looking for a marker.
const std::string kScan = "FF DA 00 08 01 01 00 00 3F 00";
const std::string kComment = "FF FE 00 04 41 42";
const std::string kEnd = "FF D9";

// name becomes part of the test's name, so it has to be unique and made of letters, digits and
// underscores.
struct JpegCase {
  const char* name;
  std::string hex;
  std::optional<Message> damage;  // nullopt: a whole JPEG
};

// GoogleTest finds this by its name and signature. Without it a failing case would be printed as
// the raw bytes of the struct.
void PrintTo(const JpegCase& jpegCase, std::ostream* out) {
  *out << jpegCase.name;
}

// The groups are whole files, files that are no JPEG, damaged ones and cut ones. Within a scan, FF
// 00 is a data byte, FF D0 to FF D7 are restart markers and further FF bytes are filling, so none
// of them ends it. FF C4 lies among the frame markers' numbers but holds Huffman tables. A segment
// length counts its own two bytes, so 1 is damage, while 00 10 promises 16 bytes where 4 are left,
// which is a cut.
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

// A file checked as it is read gets the finding of the whole, in pieces of every size and split
// at every place; once the finding is made, nothing after it is asked for.
TEST_P(JpegCheckTest, PiecesOfAnySizeGetTheFindingOfTheWhole) {
  const std::string bytes = Hex(GetParam().hex);
  // The list holds the end offset of each piece in rising order; a piece starts where the one
  // before it ended. A new check is made for each division, so no state is carried over.
  auto inPieces = [&](const std::vector<std::size_t>& ends) {
    JpegStructureCheck check;
    std::size_t from = 0;
    for (std::size_t end : ends) {
      const bool more = check.Take(std::string_view(bytes).substr(from, end - from));
      // Take answers whether it wants more, which has to agree with Decided after every piece.
      EXPECT_EQ(more, !check.Decided());
      if (!more) break;
      from = end;
    }
    // The pieces may run out before anything is decided. Finding then has to judge the input as
    // ended, which is how a cut file is recognised.
    return check.Finding();
  };
  for (std::size_t size = 1; size <= bytes.size(); ++size) {
    std::vector<std::size_t> ends;
    // The bound lets the last step go past the end, and min cuts it back. For 10 bytes in pieces
    // of 4 the ends are 4, 8 and 10; in pieces of 5 they are 5 and 10, with no empty piece added.
    for (std::size_t end = size; end < bytes.size() + size; end += size) {
      ends.push_back(std::min(end, bytes.size()));
    }
    EXPECT_EQ(inPieces(ends), GetParam().damage) << "pieces of " << size;
  }
  // Splitting at 0 or at the full size makes one empty piece, which must not change the finding.
  // For the empty input this is the loop that tests anything, with two empty pieces; the loop
  // above does not run.
  for (std::size_t split = 0; split <= bytes.size(); ++split) {
    EXPECT_EQ(inPieces({split, bytes.size()}), GetParam().damage) << "split at " << split;
  }
}

INSTANTIATE_TEST_SUITE_P(Bytes, JpegCheckTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The rule of the transfer and the card check: empty, then the structure, then the decode, which
// sees only what the structure check lets through.
TEST(PictureFaultTest, EmptyThenStructureThenDecode) {
  const std::string whole = Hex(kStart + kBaseline + kScan + "12" + kEnd);
  std::vector<std::string> decoded;
  const PictureDamage decode = [&](std::string_view jpeg) -> std::optional<Message> {
    decoded.emplace_back(jpeg);
    return Say(MessageId::kJpegUndecodable);
  };
  struct Case {
    const char* title;
    std::string bytes;
    bool withDecode;
    std::optional<Message> fault;
  };
  for (const Case& c : std::vector<Case>{
           {"empty", "", true, Say(MessageId::kPictureEmpty)},
           {"text", "kein Bild", true, kNoJpeg},
           {"start and end marker only", Hex(kStart + kEnd), true, kNoJpeg},
           {"cut short", Hex(kStart + kBaseline + kScan + "12"), true, kCutShort},
           {"whole, no decode", whole, false, std::nullopt},
           {"whole, the decode refuses", whole, true, Say(MessageId::kJpegUndecodable)},
       }) {
    SCOPED_TRACE(c.title);
    // The notes are shared by all cases and have to start empty for each.
    decoded.clear();
    // A default-made PictureDamage holds no function and stands for a check without decoding.
    EXPECT_EQ(PictureFault(c.bytes, c.withDecode ? decode : PictureDamage{}), c.fault);
    // Exactly one call is expected when the structure is whole and a decoder is given, and none
    // otherwise.
    EXPECT_EQ(decoded, c.withDecode && c.bytes == whole ? std::vector<std::string>{whole}
                                                        : std::vector<std::string>{});
  }
}

// The tests' pictures: comments holding the name fill them to their size, one comment at most
// 65537 bytes.
TEST(PictureBytesTest, AWholeJpegOfExactlyTheSize) {
  // The fixed parts take 28 bytes: 2 + 13 + 10 + 1 + 2. The comment fills the other 10: marker,
  // length 8 and "ab|" twice.
  EXPECT_EQ(testing::PictureBytes("ab", 38),
            Hex(kStart + "FF FE 00 08 61 62 7C 61 62 7C" + kBaseline + kScan + "2A" + kEnd));
  // With 4 bytes left the comment is a marker and a length of 2, holding nothing.
  EXPECT_EQ(testing::PictureBytes("ab", 32),
            Hex(kStart + "FF FE 00 02" + kBaseline + kScan + "2A" + kEnd));
  // One full comment reaches 28 + 65537 = 65565 bytes. The next three sizes leave 1 to 3 bytes
  // over, too few for a second comment of at least 4, so the filling has to be divided differently
  // there.
  for (std::size_t size :
       {32, 33, 40500, 65563, 65564, 65565, 65566, 65567, 65568, 131100, 200000}) {
    SCOPED_TRACE(size);
    const std::string bytes = testing::PictureBytes("Bild.jpg", size);
    EXPECT_EQ(bytes.size(), size);
    EXPECT_EQ(JpegDamage(bytes), std::nullopt);
  }
  // The name is part of the bytes, so pictures of equal size but different names can be told
  // apart.
  EXPECT_NE(testing::PictureBytes("a.jpg", 100), testing::PictureBytes("b.jpg", 100));
  // 31 bytes leave 3 for the comment, one fewer than its marker and length need.
  EXPECT_THROW(testing::PictureBytes("ab", 31), std::invalid_argument);
  EXPECT_THROW(testing::PictureBytes("ab", 0), std::invalid_argument);
}

}  // namespace
}  // namespace pictra
