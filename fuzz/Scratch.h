/*
 * Claims a randomly named directory in the constructor, hands out its path and deletes the whole
 * tree in the destructor. Copying is barred, since two owners would delete the same directory.
 */
#pragma once

// A fresh directory of one fuzz process under the system's temporary directory, removed at exit.

#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>

namespace pictra::fuzz {

class Scratch {
 public:
  Scratch() {
    std::random_device seed;
    std::mt19937_64 random(seed());
    for (int attempt = 0; attempt < 100; ++attempt) {
      auto candidate = std::filesystem::temp_directory_path() /
                       ("pictra-fuzz-" + std::to_string(random() % 1000000000000ULL));
      // False means the directory already exists, perhaps as another process's, so the next
      // attempt draws a new name.
      if (std::filesystem::create_directory(candidate)) {
        path_ = candidate;
        return;
      }
    }
    throw std::runtime_error("no temporary directory");
  }
  ~Scratch() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace pictra::fuzz
