#pragma once

#include <filesystem>
#include <optional>

#include "base/Message.h"

namespace pictra {

// Why the card at cardRoot must not be written from startDirectory: its PHOTO or QSOLOG is,
// contains or lies inside the start directory, the start directory's PHOTO or QSOLOG, or a
// backup folder PICTRA made there. Directories are compared as the file system sees them: by
// device and inode (volume and file id) and by resolved path, never by spelling. nullopt when
// the card is apart from all of them.
std::optional<Message> CardConflict(const std::filesystem::path& startDirectory,
                                    const std::filesystem::path& cardRoot);

}  // namespace pictra
