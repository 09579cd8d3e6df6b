#pragma once

#include <QString>
#include <string>

#include "base/Message.h"
#include "text/Translation.h"

namespace pictra {

// A QString of the program's UTF-8 text.
inline QString Text(const std::string& utf8) {
  return QString::fromStdString(utf8);
}

// A message as the user reads it, in the language of this process.
inline QString Text(const Message& message) {
  return Text(Render(message));
}

}  // namespace pictra
