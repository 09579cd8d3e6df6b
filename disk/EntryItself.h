#pragma once

#include <filesystem>
#include <optional>

#include "base/Message.h"

namespace pictra {

// An entry PICTRA names in a start directory or on a card: PHOTO, QSOLOG, a backup, the settings
// file. It is used as the entry itself only: where a link stands at its name (a symbolic link; on
// Windows also a junction or another reparse point), it leads somewhere PICTRA did not name, and
// nothing is written, removed or moved through it. The one rule for the run, the card write, the
// check and the mend.
class EntryItself {
 public:
  explicit EntryItself(std::filesystem::path path) : path_(std::move(path)) {}

  const std::filesystem::path& path() const { return path_; }

  // Whether a link stands at the path instead of the entry itself.
  bool IsLink() const;

  // What the user is told when a link stands there: what it is, that nothing was changed, and
  // what to do. nullopt when the entry itself stands there, or nothing.
  std::optional<Message> Refusal() const;

  // Throws PictraError with the Refusal() when there is one; returns the path otherwise.
  const std::filesystem::path& Checked() const;

 private:
  std::filesystem::path path_;
};

}  // namespace pictra
