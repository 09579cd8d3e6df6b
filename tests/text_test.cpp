// The text encodings: UTF-8, Windows-1252 and UTF-16LE, byte for byte.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tests/TempDir.h"
#include "text/TextCodecs.h"

namespace pictra {
namespace {

using testing::Hex;

// A refusal covers the whole text: 41 C3 yields nothing, not even its valid A. The rows sit on
// both sides of each limit, so ED 9F BF (U+D7FF) decodes while ED A0 80, which would be U+D800,
// does not.
TEST(Utf8Test, DecodesWellFormedTextAndRefusesTheRest) {
  struct Case {
    const char* what;
    std::string utf8;                       // hexadecimal
    std::optional<std::u32string> decoded;  // nullopt: refused
  };
  // The temporary vector lives until the loop ends, so the reference c stays valid in the body.
  for (const Case& c : std::vector<Case>{
           {"empty", "", U""},
           {"ASCII", "51 51 37 5A 58", U"QQ7ZX"},
           {"two bytes", "C3 84 C3 9F", U"Äß"},
           {"three bytes", "E2 82 AC", U"€"},
           {"four bytes", "F0 9F 98 80", U"\U0001F600"},
           {"smallest of each length", "00 C2 80 E0 A0 80 F0 90 80 80",
            std::u32string{0, 0x80, 0x800, 0x10000}},
           {"largest code point", "F4 8F BF BF", U"\U0010FFFF"},
           {"last before the surrogates", "ED 9F BF", U"\uD7FF"},
           {"first after the surrogates", "EE 80 80", U"\uE000"},
           {"overlong slash in two bytes", "C0 AF", std::nullopt},
           {"overlong in two bytes", "C1 BF", std::nullopt},
           {"overlong in three bytes", "E0 80 AF", std::nullopt},
           {"overlong in four bytes", "F0 80 80 AF", std::nullopt},
           {"overlong zero", "C0 80", std::nullopt},
           {"high surrogate", "ED A0 80", std::nullopt},
           {"low surrogate", "ED BF BF", std::nullopt},
           {"surrogate pair as two sequences", "ED A0 BD ED B8 80", std::nullopt},
           {"beyond the largest code point", "F4 90 80 80", std::nullopt},
           {"lead byte beyond four bytes", "F8 88 80 80 80", std::nullopt},
           {"lone continuation byte", "80", std::nullopt},
           {"cut in two bytes", "41 C3", std::nullopt},
           {"cut in three bytes", "E2 82", std::nullopt},
           {"continuation missing", "C3 41", std::nullopt},
           {"FE", "FE", std::nullopt},
           {"FF", "FF", std::nullopt},
       }) {
    // Comparing optionals keeps empty text apart from a refusal: U"" is not equal to nullopt.
    EXPECT_EQ(DecodeUtf8(Hex(c.utf8)), c.decoded) << c.what;
  }
}

// The encoder is laxer than DecodeUtf8: the ED A0 80 it writes for U+D800 is refused when decoded,
// so text holding surrogates does not survive a round trip through these two.
TEST(Utf8Test, EncodesLoneSurrogatesAsTheirOwnThreeBytes) {
  struct Case {
    std::u32string text;
    std::string utf8;  // hexadecimal
  };
  for (const Case& c : std::vector<Case>{
           {U"A\u00C4\u20AC\U0001F600", "41 C3 84 E2 82 AC F0 9F 98 80"},
           {std::u32string{0xD800}, "ED A0 80"},
           {std::u32string{0xDBFF}, "ED AF BF"},
           {std::u32string{0xDC00}, "ED B0 80"},
           {std::u32string{0xDFFF}, "ED BF BF"},
           // A high and a low surrogate stay two characters: they are not joined to one.
           {std::u32string{0xD83D, 0xDE00}, "ED A0 BD ED B8 80"},
       }) {
    EXPECT_EQ(EncodeUtf8(c.text), Hex(c.utf8)) << c.utf8;
  }
}

// The units are little-endian: 3D D8 00 DE reads as D83D DE00, a pair that gives 0x10000 + 0x3D *
// 0x400 + 0x200 = U+1F600. A surrogate without its partner becomes three bytes of its own, so
// nothing but an odd last byte is lost.
TEST(Utf16Test, DecodesUtf16LeKeepingLoneSurrogatesAndDroppingAnOddTail) {
  struct Case {
    const char* what;
    std::string utf16;  // hexadecimal
    std::string utf8;   // hexadecimal
  };
  for (const Case& c : std::vector<Case>{
           {"empty", "", ""},
           {"ASCII and Latin-1", "51 00 C4 00", "51 C3 84"},
           {"euro sign", "AC 20", "E2 82 AC"},
           {"surrogate pair", "3D D8 00 DE", "F0 9F 98 80"},
           {"lone high surrogate", "3D D8 41 00", "ED A0 BD 41"},
           {"lone high surrogate at the end", "41 00 3D D8", "41 ED A0 BD"},
           {"lone low surrogate", "00 DE 41 00", "ED B8 80 41"},
           {"low before high", "00 DE 3D D8", "ED B8 80 ED A0 BD"},
           {"two high surrogates, then a low", "3D D8 3D D8 00 DE", "ED A0 BD F0 9F 98 80"},
           {"odd tail", "41 00 42", "41"},
           {"one byte alone", "41", ""},
           {"odd tail after a high surrogate", "3D D8 00", "ED A0 BD"},
           {"zero", "00 00", "00"},
       }) {
    EXPECT_EQ(Utf8OfUtf16Le(Hex(c.utf16)), Hex(c.utf8)) << c.what;
    // Integer division rounds down to whole units: three bytes give 3 / 2 * 2 = 2, which leaves
    // out the tail the decoder dropped.
    const std::string even = Hex(c.utf16).substr(0, Hex(c.utf16).size() / 2 * 2);
    // The way back must turn ED A0 BD into the single unit D83D again, although DecodeUtf8 refuses
    // those bytes.
    EXPECT_EQ(Utf16LeOfUtf8(Utf8OfUtf16Le(Hex(c.utf16))), even) << c.what << ": back to UTF-16";
  }
}

// Where no sequence is valid, each byte becomes one unit of the same value: E2 82 gives 00E2 and
// 0082. The last row is the valid neighbour of the refused F4 90, and becomes the pair DBFF DFFF.
TEST(Utf16Test, BytesThatAreNoUtf8SequenceStandForThemselves) {
  struct Case {
    const char* what;
    std::string utf8;   // hexadecimal
    std::string utf16;  // hexadecimal
  };
  for (const Case& c : std::vector<Case>{
           {"lone continuation byte", "41 80", "41 00 80 00"},
           {"cut sequence", "E2 82", "E2 00 82 00"},
           {"overlong slash", "C0 AF", "C0 00 AF 00"},
           {"beyond the largest code point", "F4 90 80 80", "F4 00 90 00 80 00 80 00"},
           {"largest code point", "F4 8F BF BF", "FF DB FF DF"},
       }) {
    EXPECT_EQ(Utf16LeOfUtf8(Hex(c.utf8)), Hex(c.utf16)) << c.what;
  }
}

TEST(Windows1252Test, TheFiveUndefinedBytes) {
  // An unsigned type matters here: a signed char would turn 0x81 negative, and widening it to
  // char32_t would no longer give U+0081.
  for (const unsigned char byte : {0x81, 0x8D, 0x8F, 0x90, 0x9D}) {
    const std::string one(1, static_cast<char>(byte));
    SCOPED_TRACE(HexOf(one));
    // The C1 character of the same value, which is no printable character.
    EXPECT_EQ(FromWindows1252(one), EncodeUtf8(std::u32string(1, byte)));
    EXPECT_FALSE(PrintableInWindows1252(byte));
    // The display form is the byte's two hexadecimal digits in angle brackets, <81> for 0x81.
    EXPECT_EQ(ShownWindows1252(one), "<" + HexOf(one) + ">");
    // And back to the byte it stands for.
    EXPECT_EQ(ToWindows1252(byte), static_cast<char>(byte));
  }
}

// The character value and the byte value differ between 0x80 and 0x9F: U+20AC maps to byte 0x80,
// whereas U+0080 has no byte at all. From 0xA0 to 0xFF the rows expect both to be equal.
TEST(Windows1252Test, CharactersOfTheCodePage) {
  struct Case {
    char32_t character;
    std::optional<unsigned char> byte;
  };
  for (const Case& c : std::vector<Case>{
           {U'A', 0x41},
           {0x7F, 0x7F},
           {0x20AC, 0x80},
           {0x201A, 0x82},
           {0x017D, 0x8E},
           {0x2018, 0x91},
           {0x0178, 0x9F},
           {0xA0, 0xA0},
           {0xC4, 0xC4},
           {0xFF, 0xFF},
           {0x80, std::nullopt},  // the byte 0x80 is the euro sign
           {0x9F, std::nullopt},
           {0x100, std::nullopt},
           {0x141, std::nullopt},  // Ł
           {0x1F600, std::nullopt},
       }) {
    const auto byte = ToWindows1252(c.character);
    // ToWindows1252 gives a char, which may be signed; without the cast the byte 0x80 could arrive
    // as -128 and not as the expected 128.
    const std::optional<unsigned char> found =
        byte ? std::optional(static_cast<unsigned char>(*byte)) : std::nullopt;
    // The cast to an integer makes the stream print the code point's number.
    EXPECT_EQ(found, c.byte) << "U+" << std::hex << static_cast<std::uint32_t>(c.character);
  }
}

TEST(Windows1252Test, EveryByteGoesToUtf8AndBack) {
  // The counter is an int because an unsigned char would wrap from 255 to 0 and the loop would not
  // end.
  for (int value = 0; value < 256; ++value) {
    const std::string one(1, static_cast<char>(value));
    EXPECT_EQ(Windows1252OfUtf8(FromWindows1252(one)), one) << HexOf(one);
  }
}

TEST(Windows1252Test, TextsOfTheCodePage) {
  EXPECT_EQ(FromWindows1252(Hex("44 C4 31 D6 DC DF 80 9A")), "DÄ1ÖÜß€š");
  EXPECT_EQ(Windows1252OfUtf8("DÄ1ÖÜß€š"), Hex("44 C4 31 D6 DC DF 80 9A"));
  // There are two grounds for refusal: a character the code page lacks, as here, and bytes that
  // are not UTF-8, as in the next check.
  EXPECT_EQ(Windows1252OfUtf8("Łódź"), std::nullopt);
  EXPECT_EQ(Windows1252OfUtf8("\xC0\xAF"), std::nullopt) << "no UTF-8";
  // 99 cannot be a position in a four-character text, so finding 2 afterwards proves that the call
  // wrote it.
  std::size_t lackingAt = 99;
  EXPECT_EQ(Windows1252Of(U"ab\u0141c", &lackingAt), std::nullopt);
  EXPECT_EQ(lackingAt, 2u);
}

TEST(ShownTest, HexOf) {
  EXPECT_EQ(HexOf(""), "");
  EXPECT_EQ(HexOf(Hex("00")), "00");
  EXPECT_EQ(HexOf(Hex("40 00 01 00")), "40 00 01 00");
  EXPECT_EQ(HexOf(Hex("FF AB 0A 9D")), "FF AB 0A 9D");
}

// Control bytes, 7F and the five undefined bytes appear in brackets, so they stay visible in a
// message. The no-break space A0 counts as printable and is passed through as itself.
TEST(ShownTest, ShownWindows1252) {
  struct Case {
    std::string bytes;  // hexadecimal
    std::string shown;
  };
  for (const Case& c : std::vector<Case>{
           {"", ""},
           {"51 51 37 5A 58", "QQ7ZX"},
           {"51 51 07 5A 58", "QQ<07>ZX"},
           {"00 0A 0D 1F", "<00><0A><0D><1F>"},
           {"20 7E 7F", " ~<7F>"},
           {"80 81 8A 8D 8F 90 9D 9F", "€<81>Š<8D><8F><90><9D>Ÿ"},
           {"A0 C4 D6 FF", "\u00A0ÄÖÿ"},
           {"FF FF", "ÿÿ"},
       }) {
    EXPECT_EQ(ShownWindows1252(Hex(c.bytes)), c.shown) << c.bytes;
  }
}

}  // namespace
}  // namespace pictra
