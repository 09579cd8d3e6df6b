#pragma once

// Messages of the table (base/Message.h): said where they are raised, rendered in the language of
// this process where they reach the user. German, the language the table is written in, needs
// nothing; for any other the window installs a Translation once, at start, before any step runs,
// and it holds for the whole process.

#include <string>
#include <vector>

#include "base/Message.h"
#include "text/MessageId.h"

namespace pictra {

class Translation {
 public:
  virtual ~Translation() = default;
  // The translation of a text marked in kMessageContext, as UTF-8: for a counted text (count is
  // not -1) the form for count, with its %n left in place; the source itself when none is known.
  virtual std::string Translate(const char* source, int count) const = 0;
};

// nullptr (the default) for German. The translation must outlive every step.
void UseTranslation(const Translation* translation);

// The message id with its arguments, for %1, %2 …
inline Message Say(MessageId id, std::vector<Argument> arguments = {}) {
  return Message(id, std::move(arguments));
}
// A counted message: the form for count, with %n replaced by it.
inline Message SayCounted(MessageId id, long long count, std::vector<Argument> arguments = {}) {
  return Message::Counted(id, count, std::move(arguments));
}
// A text marked for lupdate in kMessageContext outside the table, such as a log field's name.
inline Message Translated(std::string source) {
  return Message::Marked(std::move(source));
}

// The message as the user reads it: its pattern in the language of this process with %1, %2 …
// replaced by the arguments, in one pass (an argument that holds "%2" stays as it is); a path as
// UTF-8, the operating system's cause in its words, a message rendered in turn.
std::string Render(const Message& message);
// The same for each.
std::vector<std::string> Render(const std::vector<Message>& messages);

}  // namespace pictra
