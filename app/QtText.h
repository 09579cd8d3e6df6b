#pragma once

#include <QString>
#include <string>

namespace pictra {

// A QString of the program's UTF-8 text.
inline QString Text(const std::string& utf8) {
  return QString::fromStdString(utf8);
}

}  // namespace pictra
