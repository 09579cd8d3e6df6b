#pragma once

// Messages in tests: compared as data (id and arguments), printed as the user reads them.

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "base/Message.h"
#include "text/MessageId.h"
#include "text/Translation.h"

namespace pictra {

inline std::ostream& operator<<(std::ostream& out, const Message& message) {
  return out << Render(message);
}

inline void PrintTo(const Message& message, std::ostream* out) {
  *out << '"' << Render(message) << '"';
}

}  // namespace pictra

namespace pictra::testing {

// The messages as the user reads them.
inline std::vector<std::string> Texts(const std::vector<Message>& messages) {
  return Render(messages);
}

inline std::vector<std::vector<std::string>> Texts(
    const std::vector<std::vector<Message>>& messages) {
  std::vector<std::vector<std::string>> texts;
  for (const std::vector<Message>& each : messages) texts.push_back(Render(each));
  return texts;
}

// The text of a message that may be missing; empty when it is.
inline std::string TextOf(const std::optional<Message>& message) {
  return message ? Render(*message) : std::string();
}

}  // namespace pictra::testing
