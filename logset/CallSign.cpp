/*
 * Turns a call sign from UTF-8 into Windows-1252 bytes, and those into the fixed field of a log
 * record. CallSignField takes its bytes from CallSignBytes, so both refuse the same input. The
 * checks run in order, encoding, characters, then length, and the first to fail throws.
 */
#include "logset/CallSign.h"

#include <algorithm>

#include "base/PictraError.h"
#include "text/Messages.h"
#include "text/TextCodecs.h"

namespace pictra {

namespace {

bool IsControl(char32_t c) {
  return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

// The call sign for a message, with control characters shown as U+FFFD.
std::string Shown(const std::u32string& callSign) {
  std::u32string shown = callSign;
  std::replace_if(shown.begin(), shown.end(), IsControl, U'\uFFFD');
  return EncodeUtf8(shown);
}

}  // namespace

std::string CallSignBytes(std::string_view callSign) {
  const auto characters = DecodeUtf8(callSign);
  if (!characters) throw PictraError(Say(MessageId::kCallSignNotUtf8));
  // The first character the field cannot take decides the message.
  const auto control = std::find_if(characters->begin(), characters->end(), IsControl);
  std::size_t lackingAt = 0;
  const auto bytes = Windows1252Of(*characters, &lackingAt);
  // Without bytes, lackingAt is the index of the character that stopped the conversion. The <=
  // lets a control character that is itself the lacking one be reported as control.
  if (control != characters->end() &&
      (bytes || static_cast<std::size_t>(control - characters->begin()) <= lackingAt)) {
    throw PictraError(Say(MessageId::kCallSignHoldsControl, {Shown(*characters)}));
  }
  if (!bytes) {
    throw PictraError(
        Say(MessageId::kCallSignHoldsLacking,
            {Shown(*characters), EncodeUtf8(std::u32string(1, (*characters)[lackingAt]))}));
  }
  if (bytes->size() > kMaxCallSignLength) {
    throw PictraError(Say(MessageId::kCallSignTooLong, {Shown(*characters)}));
  }
  return *bytes;
}

std::array<unsigned char, kMaxCallSignLength> CallSignField(std::string_view callSign) {
  std::array<unsigned char, kMaxCallSignLength> field;
  field.fill(0xFF);
  const std::string bytes = CallSignBytes(callSign);
  // Fits, since a longer call sign has thrown: DL1ABC fills six bytes and leaves four at 0xFF.
  std::copy(bytes.begin(), bytes.end(), field.begin());
  return field;
}

}  // namespace pictra
