#pragma once

// A text for the user as data: a message of the table (its id, its arguments, a count) that is
// rendered in the user's language only where it reaches the user (text/Translation.h, Render).
// Tests compare messages, not sentences.

#include <concepts>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <variant>
#include <vector>

namespace pictra {

// The ids of the messages; their values and texts are text/MessageId.h and the table.
enum class MessageId;

class Message;

// What fills a %1, %2 … of a message: a text as it stands (a name, a call sign, an entry such as
// "PHOTO/x.jpg", a number), a path, the operating system's cause, or another message.
class Argument {
 public:
  Argument(std::string text) : value_(std::move(text)) {}
  Argument(std::string_view text) : value_(std::string(text)) {}
  Argument(const char* text) : value_(std::string(text)) {}
  Argument(const std::filesystem::path& path) : value_(path) {}
  Argument(const std::error_code& cause) : value_(cause) {}
  Argument(const Message& message);
  template <std::integral Number>
  requires(!std::same_as<Number, bool> && !std::same_as<Number, char>) Argument(Number number)
      : value_(std::to_string(number)) {}

  const std::string* Text() const { return std::get_if<std::string>(&value_); }
  const std::filesystem::path* Path() const { return std::get_if<std::filesystem::path>(&value_); }
  const std::error_code* Cause() const { return std::get_if<std::error_code>(&value_); }
  const Message* Inner() const;

  bool operator==(const Argument& other) const;

 private:
  std::variant<std::string, std::filesystem::path, std::error_code, std::shared_ptr<const Message>>
      value_;
};

class Message {
 public:
  // No text: renders empty.
  Message() = default;
  // The table's message id with its arguments.
  Message(MessageId id, std::vector<Argument> arguments = {})
      : form_(Form::kEntry), id_(id), arguments_(std::move(arguments)) {}
  // A counted message of the table: the form for count, %n replaced by it.
  static Message Counted(MessageId id, long long count, std::vector<Argument> arguments = {}) {
    Message message(id, std::move(arguments));
    message.count_ = count;
    return message;
  }
  // Messages one after the other with separator between them: sentences (" "), lines ("\n").
  static Message Joined(std::vector<Message> parts, std::string separator) {
    Message message;
    message.form_ = Form::kJoined;
    message.parts_ = std::move(parts);
    message.text_ = std::move(separator);
    return message;
  }
  // An argument shown as it stands, in no message of the table: a name, an entry of a set, a
  // path, the operating system's cause.
  static Message Plain(Argument argument) {
    Message message;
    message.form_ = Form::kPlain;
    message.arguments_.push_back(std::move(argument));
    return message;
  }
  // A text outside the table marked for translation in the table's context (a log field's name).
  static Message Marked(std::string source) {
    Message message;
    message.form_ = Form::kMarked;
    message.text_ = std::move(source);
    return message;
  }

  enum class Form { kEntry, kJoined, kPlain, kMarked };
  Form form() const { return form_; }
  MessageId id() const { return id_; }                                   // of an entry
  const std::vector<Argument>& arguments() const { return arguments_; }  // one of a plain one
  std::optional<long long> count() const { return count_; }
  const std::vector<Message>& parts() const { return parts_; }  // of a joined message
  // The separator of a joined message, the source of a marked one.
  const std::string& text() const { return text_; }

  bool operator==(const Message& other) const = default;

 private:
  Form form_ = Form::kJoined;
  MessageId id_{};
  std::vector<Argument> arguments_;
  std::optional<long long> count_;
  std::vector<Message> parts_;
  std::string text_;
};

inline Argument::Argument(const Message& message)
    : value_(std::make_shared<const Message>(message)) {}

inline const Message* Argument::Inner() const {
  const auto* inner = std::get_if<std::shared_ptr<const Message>>(&value_);
  return inner ? inner->get() : nullptr;
}

inline bool Argument::operator==(const Argument& other) const {
  if (const Message* inner = Inner()) {
    const Message* theirs = other.Inner();
    return theirs && *inner == *theirs;
  }
  return value_ == other.value_;
}

// Messages one after the other, each on a line of its own.
inline Message Lines(std::vector<Message> lines) {
  return Message::Joined(std::move(lines), "\n");
}

// Sentences one after the other.
inline Message Sentences(std::vector<Message> sentences) {
  return Message::Joined(std::move(sentences), " ");
}

}  // namespace pictra
