#pragma once

// Whether a card is in place at its path: a drive mounted there, not the empty folder a pulled
// card was mounted on.

#include <filesystem>
#include <functional>
#include <optional>

#include "base/Message.h"
#include "platform/Platform.h"

namespace pictra {

// The file system of the card whose root is root when root is the root of a drive; nullopt for a
// plain folder (the empty folder a pulled card was mounted on) or a path that cannot be reached.
// The program takes platform::DriveAt; tests may take a plain directory for a card.
using CardVolumes =
    std::function<std::optional<platform::VolumeId>(const std::filesystem::path& root)>;

// Why no card can be written or checked at cardRoot, where CardVolumes finds no drive: it cannot
// be reached, or it is only a folder.
Message CardNotThere(const std::filesystem::path& cardRoot);

}  // namespace pictra
