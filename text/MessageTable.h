#pragma once

// One table for PICTRA's messages: each id's German text, with %1, %2 … for its arguments, marked
// for Qt's lupdate so that a translation can hold it. A counted message has %n for the count and
// two German forms: `text` for any count but one, `one` for a count of one; a translation gives
// as many forms as its language has (Qt Linguist's plural forms).

#include <span>

#include "text/MessageId.h"

namespace pictra {

// The translation context of every entry; a translation file groups them under it.
inline constexpr const char* kMessageContext = "PICTRA";

struct MessageEntry {
  MessageId id;
  const char* text;
  const char* one = nullptr;  // counted messages only
};

const MessageEntry& EntryOf(MessageId id);
std::span<const MessageEntry> AllMessages();

}  // namespace pictra
