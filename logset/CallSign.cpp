#include "CallSign.h"

#include <algorithm>

#include "PictraError.h"
#include "Windows1252.h"

namespace pictra {

namespace {

bool IsControl(char32_t c) {
  return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

// The call sign for a message, with control characters shown as U+FFFD.
std::string Shown(const std::u32string& callSign) {
  std::u32string shown = callSign;
  std::replace_if(shown.begin(), shown.end(), IsControl, U'\uFFFD');
  return "„" + EncodeUtf8(shown) + "“";
}

}  // namespace

std::string CallSignBytes(std::string_view callSign) {
  auto characters = DecodeUtf8(callSign);
  if (!characters) throw PictraError("Das Rufzeichen enthält ungültige Zeichen.");
  std::string bytes;
  for (char32_t c : *characters) {
    if (IsControl(c)) {
      throw PictraError("Das Rufzeichen " + Shown(*characters) + " enthält ein Steuerzeichen.");
    }
    auto byte = ToWindows1252(c);
    if (!byte) {
      throw PictraError("Das Rufzeichen " + Shown(*characters) + " enthält das Zeichen „" +
                        EncodeUtf8(std::u32string(1, c)) + "“, das nicht gespeichert werden kann.");
    }
    bytes.push_back(*byte);
  }
  if (bytes.size() > kMaxCallSignLength) {
    throw PictraError("Das Rufzeichen " + Shown(*characters) +
                      " ist zu lang: höchstens 10 Zeichen sind erlaubt.");
  }
  return bytes;
}

std::array<unsigned char, kMaxCallSignLength> CallSignField(std::string_view callSign) {
  std::array<unsigned char, kMaxCallSignLength> field;
  field.fill(0xFF);
  std::string bytes = CallSignBytes(callSign);
  std::copy(bytes.begin(), bytes.end(), field.begin());
  return field;
}

}  // namespace pictra
