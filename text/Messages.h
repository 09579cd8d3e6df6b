#pragma once

// The messages that several folders compose alike: an error with its file and cause, lists in a
// sentence or on lines of their own, a screenful of lines; and what the user is told of any error
// that ended a step. A composer with logic of one folder's own lives in that folder; a message
// without any is said where it is raised (Say, text/Translation.h).

#include <cstdint>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "base/Message.h"
#include "base/PictraError.h"
#include "text/MessageId.h"
#include "text/Translation.h"

namespace pictra {

// The pattern's message with the path for its %1, then ": " and the cause: the operating
// system's (a std::error_code) or one in words (a Message).
Message FileError(MessageId pattern, const std::filesystem::path& path, Argument cause);

// "A", "A und B", "A, B und C".
Message Joined(const std::vector<Message>& parts);
Message Listed(const std::vector<std::filesystem::path>& paths);

// A number with its digits grouped as the language writes large numbers: "1.204.224".
Message Grouped(std::uintmax_t number);

// The kind of an entry in words: "eine Datei", "ein Verzeichnis", a link, a FIFO or a special
// file.
Message KindInWords(std::filesystem::file_type type);

// Texts shown as they stand, one message each.
std::vector<Message> Plain(const std::vector<std::string>& texts);

// Lists in boxes and windows: at most kScreenful lines, then one that says how many more. A list
// of kScreenful + 1 lines is shown whole.
inline constexpr std::size_t kScreenful = 20;
std::vector<Message> AScreenfulOf(const std::vector<Message>& lines, std::size_t most = kScreenful);

// A screenful of lines, each on a line of its own after a line break and indented: "\n  a\n  b".
Message IndentedLines(const std::vector<Message>& lines);

// What the user is told of an error that ended a step: a PictraError's message with what its
// callers added; for the standard library's errors, whose texts are not the user's, one of the
// table's, and their own text goes to standard error (TraceError).
Message ErrorMessage(const std::exception& error);
// The same, rendered.
std::string TextForUser(const std::exception& error);

// The error as a PictraError, to add to: itself, or one with its ErrorMessage.
PictraError AsPictraError(const std::exception& error);

}  // namespace pictra
