#pragma once

// Renders a message of the table in the language of this process. German, the language the
// table is written in, needs nothing; for any other the window installs a Translation once, at
// start, before any step runs, and it holds for the whole process.

#include <initializer_list>
#include <string>
#include <string_view>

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
bool IsTranslated();

// The message's text with %1, %2 … replaced by the arguments, in one pass: an argument that
// holds "%2" stays as it is.
std::string Say(MessageId id, std::initializer_list<std::string_view> arguments = {});
// A counted message: the form for count, with %n replaced by it.
std::string SayCounted(MessageId id, long long count,
                       std::initializer_list<std::string_view> arguments = {});
// A text marked for lupdate in kMessageContext outside the table, such as a log field's name.
std::string Translated(std::string_view source);

}  // namespace pictra
