#pragma once

// A card for the tests: a FAT image made as SD cards come (32 KiB clusters; FAT16 at the default
// size, FAT12 below about 128 MB) and mounted through fusefat, or a plain directory where FUSE
// cannot be used. fusefat cannot grow a directory past its first cluster: with small clusters a
// full set of 30 pictures would fail for reasons that are fusefat's.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "tests/TempDir.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace pictra::testing {

inline int Shell(const std::string& command) {
  return std::system(("{ " + command + "; } >/dev/null 2>&1").c_str());
}

class Card {
 public:
  Card(const std::filesystem::path& where, bool fat, [[maybe_unused]] int kilobytes = 140000)
      : image_(where / "card.img"), root_(where / "card") {
    std::filesystem::create_directory(root_);
    if (!fat) return;
#ifdef _WIN32
    skip_ = "no FUSE on Windows";
#else
    if (Shell("command -v mkfs.vfat && command -v fusefat && command -v fsck.fat") != 0) {
      skip_ = "mkfs.vfat, fusefat or fsck.fat missing (Debian: dosfstools, fusefat)";
    } else if (Shell("mkfs.vfat -s 64 -C '" + image_.string() + "' " + std::to_string(kilobytes)) !=
               0) {
      skip_ = "mkfs.vfat failed";
    } else if (!Mount()) {
      skip_ = "FUSE cannot be used here (no /dev/fuse or no permission)";
    }
#endif
  }
  ~Card() {
    if (mounted_) Unmount();
  }

  const std::string& skip() const {
    return skip_;
  }
  const std::filesystem::path& root() const {
    return root_;
  }
  bool fat() const {
    return std::filesystem::exists(image_);
  }

  // Mounts the card, read-only as a locked card is when readOnly.
  bool Mount([[maybe_unused]] bool readOnly = false) {
#ifdef _WIN32
    return false;
#else
    if (Shell(std::string("fusefat -o ") + (readOnly ? "ro" : "rw+") + " '" + image_.string() +
              "' '" + root_.string() + "'") != 0) {
      return false;
    }
    struct stat card, parent;
    mounted_ = ::stat(root_.c_str(), &card) == 0 &&
               ::stat(root_.parent_path().c_str(), &parent) == 0 && card.st_dev != parent.st_dev;
    return mounted_;
#endif
  }

  // Takes the card out, as a user pulling it would: at once, even while files are open.
  void Unmount(bool lazy = false) {
    if (!mounted_) return;
    for (int attempt = 0; attempt < 50; ++attempt) {
      if (Shell(std::string("fusermount -u") + (lazy ? "z" : "") + " '" + root_.string() + "'") ==
          0) {
        break;
      }
      Shell("sleep 0.1");
    }
    mounted_ = false;
  }

  // fsck.fat -n on the image, unmounted; the card is mounted again afterwards.
  bool Consistent() {
    if (!fat()) return true;
    Unmount();
    const bool clean = Shell("fsck.fat -n '" + image_.string() + "'") == 0;
    Mount();
    return clean;
  }

 private:
  std::filesystem::path image_, root_;
  std::string skip_;
  bool mounted_ = false;
};

// A test that runs on a FAT card and on a plain directory (the parameter: FAT or not), skipped
// where FUSE cannot be used; the start directory beside the card.
class OnCard : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    card_ = std::make_unique<Card>(dir_.path(), GetParam());
    if (!card_->skip().empty()) GTEST_SKIP() << card_->skip();
    std::filesystem::create_directory(Start());
  }

  std::filesystem::path Start() const { return dir_ / "bilder"; }
  std::filesystem::path Root() const { return card_->root(); }

  TempDir dir_;
  std::unique_ptr<Card> card_;
};

}  // namespace pictra::testing
