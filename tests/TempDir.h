#pragma once

// A fresh directory under the system's temporary directory, removed with everything in it at the
// end of the test, and small helpers for real files.

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>

#include "disk/DiskFiles.h"

namespace pictra::testing {

class TempDir {
 public:
  TempDir() {
    std::random_device seed;
    std::mt19937_64 random(seed());
    for (int attempt = 0; attempt < 100; ++attempt) {
      auto candidate = std::filesystem::temp_directory_path() /
                       ("pictra-test-" + std::to_string(random() % 1000000000000ULL));
      if (std::filesystem::create_directory(candidate)) {
        path_ = candidate;
        return;
      }
    }
    throw std::runtime_error("no temporary directory");
  }
  ~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // A file in the directory, by its UTF-8 name (on Windows too).
  std::filesystem::path operator/(std::string_view name) const {
    return path_ / PathFromUtf8(name);
  }

 private:
  std::filesystem::path path_;
};

inline void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The fewest bytes PictureBytes makes: start of image, an empty comment, the frame header, the
// scan with one byte of data, end of image.
inline constexpr std::size_t kSmallestPictureBytes = 32;

// A JPEG file of exactly size bytes that no other picture of a test shares, whole as far as its
// structure goes (JpegDamage finds nothing; it has no tables, so no decoder shows it): start of
// image, comments holding the name repeated to the size, a frame header for 1 x 1 pixels, a scan
// with one byte of data, end of image. Throws for a size below kSmallestPictureBytes.
inline std::string PictureBytes(const std::string& name, std::size_t size) {
  if (size < kSmallestPictureBytes) throw std::invalid_argument("too small for a JPEG picture");
  const std::string frame("\xFF\xC0\x00\x0B\x08\x00\x01\x00\x01\x01\x01\x11\x00", 13);
  const std::string scan("\xFF\xDA\x00\x08\x01\x01\x00\x00\x3F\x00\x2A", 11);
  std::size_t left = size - kSmallestPictureBytes + 4;  // for the comments, 4 bytes each and text
  std::string text;
  while (text.size() < left) text += name + "|";
  std::string bytes = "\xFF\xD8";
  std::size_t used = 0;
  while (left > 0) {
    std::size_t segment = std::min<std::size_t>(left, 0xFFFF + 2);
    if (left - segment > 0 && left - segment < 4) segment -= 4;  // the rest makes one more
    const std::size_t length = segment - 2;
    bytes += "\xFF\xFE";
    bytes += static_cast<char>(length >> 8);
    bytes += static_cast<char>(length & 0xFF);
    bytes += text.substr(used, segment - 4);
    used += segment - 4;
    left -= segment;
  }
  return bytes + frame + scan + "\xFF\xD9";
}

// A whole JPEG file as far as its structure goes, told apart by text: start of image, a frame
// header, a comment holding text, end of image.
inline std::string TinyJpeg(const std::string& text) {
  const std::size_t length = text.size() + 2;
  return std::string("\xFF\xD8\xFF\xC0\x00\x0B\x08\x00\x01\x00\x01\x01\x01\x11\x00", 15) +
         "\xFF\xFE" + static_cast<char>(length >> 8) + static_cast<char>(length & 0xFF) + text +
         "\xFF\xD9";
}

// Bytes written as hexadecimal pairs, blanks anywhere ignored: "FF 00 2A".
inline std::string Hex(const std::string& pairs) {
  std::string digits;
  for (char c : pairs) {
    if (c != ' ') digits.push_back(c);
  }
  if (digits.size() % 2 != 0) throw std::invalid_argument("odd number of hex digits");
  std::string bytes;
  for (std::size_t i = 0; i < digits.size(); i += 2) {
    bytes.push_back(static_cast<char>(std::stoi(digits.substr(i, 2), nullptr, 16)));
  }
  return bytes;
}

// A calendar time for a pinned clock: month 1..12.
inline std::tm CalendarTime(int year, int month, int day, int hour, int minute, int second = 0) {
  std::tm time{};
  time.tm_year = year - 1900;
  time.tm_mon = month - 1;
  time.tm_mday = day;
  time.tm_hour = hour;
  time.tm_min = minute;
  time.tm_sec = second;
  return time;
}

using Files = std::map<std::string, std::string>;

// Every file below root, by its UTF-8 path relative to root (with '/' separators), with its bytes;
// directories as entries ending in '/' with no content.
inline Files Tree(const std::filesystem::path& root) {
  Files tree;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    std::string relative = PathText(entry.path().lexically_relative(root).generic_u8string());
    if (entry.is_directory()) {
      tree[relative + "/"] = "";
    } else {
      tree[relative] = ReadFile(entry.path());
    }
  }
  return tree;
}

}  // namespace pictra::testing
