#pragma once

// The card directory that a fuzz input of the card check stands for. The input is split at
// kPartMarker into parts: QSOMNG.dat, QSOPCTFAT.dat and QSOPCTDIR.dat of QSOLOG, then the entries
// of PHOTO, each "NAME\n" followed by its bytes (a NAME ending in "/" is a directory). A log part
// that is exactly kAbsent stands for a missing file; missing parts stand for missing files too.

#include <array>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "logset/SetNames.h"

namespace pictra::fuzz {

inline constexpr std::string_view kPartMarker = "\n--PICTRA--\n";
inline constexpr std::string_view kAbsent = "<absent>";
inline constexpr std::size_t kMostPhotoEntries = 40;
inline constexpr std::size_t kLongestName = 64;

struct PhotoEntry {
  std::string name;  // ends in "/" for a directory
  std::string bytes;
};

struct CardInput {
  std::array<std::optional<std::string>, 3> logFiles;  // in the order of kLogFiles
  std::vector<PhotoEntry> photo;
};

// A name that stays inside PHOTO: letters, digits, ".", "_" and "-" only, never "." or "..";
// "entryN" for what is left empty.
inline std::string SafeName(std::string_view name, std::size_t index) {
  std::string safe;
  for (char c : name.substr(0, kLongestName)) {
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    const bool digit = c >= '0' && c <= '9';
    if (letter || digit || c == '.' || c == '_' || c == '-') safe.push_back(c);
  }
  if (safe.empty() || safe == "." || safe == "..") safe = "entry" + std::to_string(index);
  return safe;
}

inline CardInput SplitCardInput(std::string_view input) {
  std::vector<std::string_view> parts;
  for (std::size_t at = 0;;) {
    const std::size_t marker = input.find(kPartMarker, at);
    parts.push_back(input.substr(at, marker == std::string_view::npos ? marker : marker - at));
    if (marker == std::string_view::npos) break;
    at = marker + kPartMarker.size();
  }
  CardInput card;
  for (std::size_t i = 0; i < card.logFiles.size() && i < parts.size(); ++i) {
    if (parts[i] != kAbsent) card.logFiles[i] = std::string(parts[i]);
  }
  for (std::size_t i = card.logFiles.size(); i < parts.size(); ++i) {
    if (card.photo.size() == kMostPhotoEntries) break;
    const std::string_view part = parts[i];
    const std::size_t newline = std::min(part.find('\n'), part.size());
    const std::string_view name = part.substr(0, newline);
    const bool directory = name.ends_with('/');
    PhotoEntry entry{SafeName(name, i),
                     std::string(part.substr(std::min(newline + 1, part.size())))};
    if (directory) entry.name += '/';
    card.photo.push_back(std::move(entry));
  }
  return card;
}

inline std::string JoinCardInput(const CardInput& card) {
  std::string input;
  for (std::size_t i = 0; i < card.logFiles.size(); ++i) {
    if (i > 0) input += kPartMarker;
    input += card.logFiles[i] ? *card.logFiles[i] : std::string(kAbsent);
  }
  for (const PhotoEntry& entry : card.photo)
    input += std::string(kPartMarker) + entry.name + "\n" + entry.bytes;
  return input;
}

inline void WriteBytes(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Lays the card out in root: PHOTO and QSOLOG, emptied of what stood there before.
inline void LayOut(const CardInput& card, const std::filesystem::path& root) {
  namespace fs = std::filesystem;
  const fs::path photo = root / kPictureDirectory, log = root / kLogDirectory;
  std::error_code ignored;
  fs::remove_all(photo, ignored);
  fs::remove_all(log, ignored);
  fs::create_directories(photo);
  fs::create_directories(log);
  for (std::size_t i = 0; i < card.logFiles.size(); ++i) {
    if (card.logFiles[i]) WriteBytes(log / kLogFiles[i], *card.logFiles[i]);
  }
  for (const PhotoEntry& entry : card.photo) {
    if (entry.name.ends_with('/')) {
      fs::create_directory(photo / entry.name.substr(0, entry.name.size() - 1), ignored);
    } else if (!fs::is_directory(photo / entry.name)) {
      WriteBytes(photo / entry.name, entry.bytes);
    }
  }
}

}  // namespace pictra::fuzz
