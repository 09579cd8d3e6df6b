#pragma once

// The tests' stand-in for the rule that a card is a drive: a plain directory counts as the root of
// a card, so that runs can write cards on any file system. A card pulled leaves its folder behind
// as the system does, and that folder is no card; a card pushed in where another stood is another
// card. The program itself never takes a plain folder for a card (platform::DriveAt).

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "card/CardWriter.h"
#include "platform/Platform.h"

namespace pictra::testing {

// Any directory that can be reached is a card, told apart by the directory's own stamp.
inline std::optional<platform::VolumeId> PlainDirectoryCard(const std::filesystem::path& root) {
  std::error_code error;
  platform::FileStamp stamp;
  if (!std::filesystem::is_directory(root, error) || platform::StampOf(root, stamp)) {
    return std::nullopt;
  }
  return platform::VolumeId{stamp.volume, stamp.file, 0, {}};
}

// Plain directories as cards that a test pulls, puts back and exchanges. Must outlive the sessions
// that use its Rule().
class PlainCards {
 public:
  CardVolumes Rule() {
    return [this](const std::filesystem::path& root) -> std::optional<platform::VolumeId> {
      const std::string key = Key(root);
      if (pulled_.count(key) > 0) return std::nullopt;
      std::optional<platform::VolumeId> volume = PlainDirectoryCard(root);
      if (volume) volume->blocks = pushedIn_[key];
      return volume;
    };
  }

  // The card at root is taken out: what it holds goes with it, and its empty folder stays behind,
  // which is no card.
  void Pull(const std::filesystem::path& root) {
    std::filesystem::rename(root, InHand(root));
    std::filesystem::create_directory(root);
    pulled_.insert(Key(root));
  }

  // The card pulled from root is put back: the same card, holding what it held.
  void PutBack(const std::filesystem::path& root) {
    std::filesystem::remove(root);  // the empty folder
    std::filesystem::rename(InHand(root), root);
    pulled_.erase(Key(root));
  }

  // Another card is pushed in at root, holding nothing yet: another card than any that stood
  // there before.
  void PushIn(const std::filesystem::path& root) {
    std::error_code error;
    std::filesystem::create_directory(root, error);
    pulled_.erase(Key(root));
    ++pushedIn_[Key(root)];
  }

 private:
  static std::string Key(const std::filesystem::path& root) {
    return root.lexically_normal().generic_string();
  }
  static std::filesystem::path InHand(const std::filesystem::path& root) {
    return root.parent_path() / (root.filename().string() + ".in-hand");
  }

  std::set<std::string> pulled_;
  std::map<std::string, std::uint64_t> pushedIn_;
};

}  // namespace pictra::testing
