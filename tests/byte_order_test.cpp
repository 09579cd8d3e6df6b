// Numbers read from and written into bytes in either order, at the bounds of the bytes and of the
// width: literal bytes in, literal values out.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "base/ByteOrder.h"

namespace pictra {
namespace {

const std::string kBytes("\x12\x34\x56\x78\x9A", 5);

TEST(ByteOrderTest, ANumberIsReadInEitherOrderUpToTheEndAndNoFurther) {
  struct Case {
    std::size_t at, width;
    std::optional<std::uint32_t> bigEndian, littleEndian;
  };
  constexpr std::size_t kHuge = std::numeric_limits<std::size_t>::max();
  for (const Case& c : std::vector<Case>{
           {0, 1, 0x12, 0x12},
           {0, 2, 0x1234, 0x3412},
           {1, 3, 0x3456'78, 0x78'5634},
           {0, 4, 0x1234'5678, 0x7856'3412},
           {1, 4, 0x3456'789A, 0x9A78'5634},    // ending at the last byte
           {4, 1, 0x9A, 0x9A},                  // the last byte alone
           {2, 0, 0, 0},                        // width 0: nothing read, zero
           {5, 0, 0, 0},                        // width 0 right at the end
           {5, 1, std::nullopt, std::nullopt},  // at the end
           {4, 2, std::nullopt, std::nullopt},  // one byte past the end
           {2, 4, std::nullopt, std::nullopt},
           {6, 0, std::nullopt, std::nullopt},      // past the end
           {0, 5, std::nullopt, std::nullopt},      // wider than a number, though the bytes hold it
           {0, kHuge, std::nullopt, std::nullopt},  // a width that would wrap around
           {kHuge, 1, std::nullopt, std::nullopt},  // a place that would wrap around
           {kHuge, 2, std::nullopt, std::nullopt},
       }) {
    SCOPED_TRACE("at " + std::to_string(c.at) + ", width " + std::to_string(c.width));
    EXPECT_EQ(BigEndianAt(kBytes, c.at, c.width), c.bigEndian);
    EXPECT_EQ(LittleEndianAt(kBytes, c.at, c.width), c.littleEndian);
  }
  EXPECT_EQ(BigEndianAt("", 0, 0), 0u);
  EXPECT_EQ(BigEndianAt("", 0, 1), std::nullopt);
  EXPECT_EQ(LittleEndianAt("", 0, 1), std::nullopt);
  EXPECT_EQ(BigEndianAt(std::string(4, '\xFF'), 0, 4), 0xFFFF'FFFFu) << "no sign carried in";
}

TEST(ByteOrderTest, AppendingWritesTheLowestBytesMostSignificantFirst) {
  struct Case {
    std::uint32_t value;
    std::size_t width;
    std::string bytes;
  };
  for (const Case& c : std::vector<Case>{
           {0x1234'5678, 4, std::string("\x12\x34\x56\x78", 4)},
           {0x1234'5678, 3, std::string("\x34\x56\x78", 3)},
           {0x1234'5678, 1, std::string("\x78", 1)},
           {0x1234'5678, 0, std::string()},
           {0x80, 3, std::string("\x00\x00\x80", 3)},
           {0xFFFF'FFFF, 4, std::string("\xFF\xFF\xFF\xFF", 4)},
           {0x1234'5678, 6, std::string("\x00\x00\x12\x34\x56\x78", 6)},  // wider than a number
       }) {
    std::string out = "ab";
    AppendBigEndian(out, c.value, c.width);
    EXPECT_EQ(out, "ab" + c.bytes) << std::hex << c.value << ", width " << c.width;
  }
}

}  // namespace
}  // namespace pictra
