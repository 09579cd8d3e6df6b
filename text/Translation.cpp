/*
 * Turns a message id or a marked text into the words to show. The pattern comes from the message
 * table or, once a Translation is installed, from that object, and Filled puts in arguments and
 * count. The installed pointer is not owned here; a rendering call loads it once, so that test and
 * use see one value.
 */
#include "text/Translation.h"

#include <atomic>
#include <vector>

#include "text/MessageTable.h"

namespace pictra {

namespace {

std::atomic<const Translation*> installed{nullptr};

std::string Filled(std::string_view pattern, const std::vector<std::string_view>& arguments,
                   std::string_view count) {
  std::string text;
  text.reserve(pattern.size() + 32);
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    // The '\0' lets a '%' at the very end be copied as it stands. "%3" with two arguments stays
    // too.
    const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
    if (pattern[i] == '%' && next >= '1' && next <= '9' &&
        static_cast<std::size_t>(next - '1') < arguments.size()) {
      text += arguments[static_cast<std::size_t>(next - '1')];
      ++i;
    } else if (pattern[i] == '%' && next == 'n' && !count.empty()) {
      // Say passes an empty count, which leaves its %n in place.
      text += count;
      ++i;
    } else {
      text += pattern[i];
    }
  }
  return text;
}

}  // namespace

void UseTranslation(const Translation* translation) {
  installed.store(translation);
}

bool IsTranslated() {
  return installed.load() != nullptr;
}

std::string Say(MessageId id, std::initializer_list<std::string_view> arguments) {
  const MessageEntry& entry = EntryOf(id);
  const Translation* translation = installed.load();
  const std::string pattern = translation ? translation->Translate(entry.text, -1) : entry.text;
  return Filled(pattern, arguments, {});
}

std::string SayCounted(MessageId id, long long count,
                       std::initializer_list<std::string_view> arguments) {
  const MessageEntry& entry = EntryOf(id);
  const Translation* translation = installed.load();
  // Qt's translations count in int; no count PICTRA shows comes near its limit.
  const std::string pattern = translation
                                  ? translation->Translate(entry.text, static_cast<int>(count))
                                  : (count == 1 && entry.one ? entry.one : entry.text);
  return Filled(pattern, arguments, std::to_string(count));
}

std::string Translated(std::string_view source) {
  const Translation* translation = installed.load();
  // Translate needs a C string, and a string_view need not end in a zero byte.
  return translation ? translation->Translate(std::string(source).c_str(), -1)
                     : std::string(source);
}

}  // namespace pictra
