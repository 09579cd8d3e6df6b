/*
 * Builds the messages that several callers share by nesting messages as arguments of table
 * patterns or joining them with a separator. Nothing is worded here, except in TextForUser: the
 * nested result stays language-neutral until Render walks it. ErrorMessage decides what an
 * exception becomes, and both AsPictraError and TextForUser go through it.
 */
#include "text/Messages.h"

#include <new>

#include "base/ErrorTrace.h"
#include "base/PictraError.h"

namespace pictra {

namespace fs = std::filesystem;
using enum MessageId;

Message FileError(MessageId pattern, const fs::path& path, Argument cause) {
  return Say(kErrorWithCause, {Say(pattern, {path}), std::move(cause)});
}

Message Joined(const std::vector<Message>& parts) {
  if (parts.empty()) return Message::Plain("");
  Message text = parts.front();
  // Folds from the left: A, B, C becomes kListNext{A, B}, then kListLast{that, C}. Two parts go
  // straight to kListLast, and a single part comes back unchanged.
  for (std::size_t i = 1; i < parts.size(); ++i) {
    text = Say(i + 1 == parts.size() ? kListLast : kListNext, {text, parts[i]});
  }
  return text;
}

Message Listed(const std::vector<fs::path>& paths) {
  std::vector<Message> texts;
  for (const fs::path& path : paths) texts.push_back(Message::Plain(path));
  return Joined(texts);
}

Message Grouped(std::uintmax_t number) {
  const std::string digits = std::to_string(number);
  // Length of the leading group, 1 to 3 and never 0: "1204224" has 7 digits, so 6 % 3 + 1 = 1 and
  // the groups are 1, 204, 224.
  std::size_t at = (digits.size() - 1) % 3 + 1;
  Message text = Message::Plain(digits.substr(0, at));
  for (; at < digits.size(); at += 3) text = Say(kDigitGroups, {text, digits.substr(at, 3)});
  return text;
}

Message KindInWords(fs::file_type type) {
  switch (type) {
    case fs::file_type::regular:
      return Say(kAFile);
    case fs::file_type::directory:
      return Say(kADirectory);
    case fs::file_type::symlink:
      return Say(kALink);
    case fs::file_type::fifo:
      return Say(kAFifo);
    default:
      break;
  }
  return Say(kASpecialFile);
}

std::vector<Message> Plain(const std::vector<std::string>& texts) {
  std::vector<Message> messages;
  for (const std::string& text : texts) messages.push_back(Message::Plain(text));
  return messages;
}

std::vector<Message> AScreenfulOf(const std::vector<Message>& lines, std::size_t most) {
  // One line too many is shown itself, as the closing line would take the same room. With most =
  // 20, 22 lines become 20 and a closing line for 2.
  if (lines.size() <= most + 1) return lines;
  std::vector<Message> shown(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(most));
  shown.push_back(Say(kAndMore, {lines.size() - most}));
  return shown;
}

Message IndentedLines(const std::vector<Message>& lines) {
  // The empty first part puts the separator before the first line too; an empty list gives an
  // empty text.
  std::vector<Message> parts{Message::Plain("")};
  for (const Message& line : AScreenfulOf(lines)) parts.push_back(line);
  return Message::Joined(std::move(parts), "\n  ");
}

Message ErrorMessage(const std::exception& error) {
  if (const auto* own = dynamic_cast<const PictraError*>(&error)) return own->Whole();
  // The standard library's own text goes where a developer finds it.
  TraceError("unerwarteter Fehler", error.what());
  if (dynamic_cast<const std::bad_alloc*>(&error)) return Say(kOutOfMemory);
  if (const auto* file = dynamic_cast<const fs::filesystem_error*>(&error)) {
    return FileError(kAccessFailed, file->path1(), file->code());
  }
  return Say(kInternalError);
}

PictraError AsPictraError(const std::exception& error) {
  if (const auto* own = dynamic_cast<const PictraError*>(&error)) return *own;
  return PictraError(ErrorMessage(error));
}

std::string TextForUser(const std::exception& error) {
  return Render(ErrorMessage(error));
}

}  // namespace pictra
