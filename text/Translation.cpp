/*
 * Turns a Message into the text the user reads, by recursion: Render chooses by the message's
 * form, ArgumentText sends nested messages back through Render, and Filled sets the finished
 * argument texts into the pattern. The only shared state is the installed pointer, which each
 * Render of a message loads anew; while it is null, the table's own text is used.
 */
#include "text/Translation.h"

#include <atomic>
#include <optional>
#include <vector>

#include "platform/Platform.h"
#include "text/MessageTable.h"
#include "text/PathText.h"

namespace pictra {

namespace {

std::atomic<const Translation*> installed{nullptr};

// Walks the pattern once and never rescans inserted text: "%2: %1" with "a%2" and "b" gives "b:
// a%2". A placeholder is a single digit, so "%12" is argument 1 followed by "2". One without an
// argument, or %n with an empty count, stays as written.
std::string Filled(std::string_view pattern, const std::vector<std::string_view>& arguments,
                   std::string_view count) {
  std::string text;
  text.reserve(pattern.size() + 32);
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
    if (pattern[i] == '%' && next >= '1' && next <= '9' &&
        static_cast<std::size_t>(next - '1') < arguments.size()) {
      text += arguments[static_cast<std::size_t>(next - '1')];
      ++i;
    } else if (pattern[i] == '%' && next == 'n' && !count.empty()) {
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

namespace {

std::string ArgumentText(const Argument& argument) {
  if (const std::string* text = argument.Text()) return *text;
  if (const std::filesystem::path* path = argument.Path()) return PathText(*path);
  if (const std::error_code* cause = argument.Cause()) return platform::ErrorText(*cause);
  // Reached only when the other three accessors gave null, so the argument must hold a message
  // here.
  return Render(*argument.Inner());
}

}  // namespace

std::string Render(const Message& message) {
  const Translation* translation = installed.load();
  switch (message.form()) {
    case Message::Form::kJoined: {
      std::string text;
      for (const Message& part : message.parts()) {
        // Compares addresses, not contents, so a later part equal to the first still gets its
        // separator.
        if (&part != &message.parts().front()) text += message.text();
        text += Render(part);
      }
      return text;
    }
    case Message::Form::kPlain:
      return ArgumentText(message.arguments().front());
    case Message::Form::kMarked:
      return translation ? translation->Translate(message.text().c_str(), -1) : message.text();
    case Message::Form::kEntry:
      break;
  }
  const MessageEntry& entry = EntryOf(message.id());
  std::vector<std::string> texts;
  for (const Argument& argument : message.arguments()) texts.push_back(ArgumentText(argument));
  // These views point into texts, which must be complete by now: growing it could move the
  // strings.
  const std::vector<std::string_view> arguments(texts.begin(), texts.end());
  const std::optional<long long> count = message.count();
  if (!count) {
    return Filled(translation ? translation->Translate(entry.text, -1) : entry.text, arguments, {});
  }
  // Qt's translations count in int; no count PICTRA shows comes near its limit.
  const std::string pattern = translation
                                  ? translation->Translate(entry.text, static_cast<int>(*count))
                                  : (*count == 1 && entry.one ? entry.one : entry.text);
  return Filled(pattern, arguments, std::to_string(*count));
}

std::vector<std::string> Render(const std::vector<Message>& messages) {
  std::vector<std::string> texts;
  for (const Message& message : messages) texts.push_back(Render(message));
  return texts;
}

}  // namespace pictra
