#pragma once

#include <exception>
#include <utility>
#include <vector>

#include "base/Message.h"

namespace pictra {

// An error that ends the current step: what went wrong as a message of the table (the file, the
// operating system's cause or the cause in words among its arguments), and below it what the
// callers it passed through added (what stayed as it was, where a backup stands). It is rendered
// where it reaches the user (text/Messages.h, ErrorMessage); what() is for no user.
class PictraError : public std::exception {
 public:
  explicit PictraError(Message message) : message_(std::move(message)) {}

  // Adds a message below the others; for a caller that rethrows.
  PictraError& Add(Message further) {
    further_.push_back(std::move(further));
    return *this;
  }
  // The same, for a new error from an old one: PictraError(error).With(...).
  PictraError With(Message further) const {
    PictraError error = *this;
    error.Add(std::move(further));
    return error;
  }

  const Message& message() const { return message_; }
  const std::vector<Message>& further() const { return further_; }
  // The whole, one message a line.
  Message Whole() const {
    std::vector<Message> lines{message_};
    lines.insert(lines.end(), further_.begin(), further_.end());
    return further_.empty() ? message_ : Lines(std::move(lines));
  }

  const char* what() const noexcept override { return "PictraError"; }

 private:
  Message message_;
  std::vector<Message> further_;
};

}  // namespace pictra
