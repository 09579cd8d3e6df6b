#include "transfer/SetRecord.h"

#include <algorithm>
#include <set>
#include <sstream>

#include "base/PictraError.h"
#include "disk/DiskFiles.h"
#include "logset/PictureName.h"
#include "logset/SetNames.h"
#include "text/Messages.h"

namespace pictra {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kFirstLine = "PICTRA-Satz 1";
constexpr std::uintmax_t kMostRecordBytes = 64 << 10;

std::string HexOf(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (unsigned char c : bytes) {
    hex += kDigits[c >> 4];
    hex += kDigits[c & 0x0F];
  }
  return hex;
}

std::optional<std::string> BytesOfHex(std::string_view hex) {
  if (hex.size() % 2 != 0) return std::nullopt;
  auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  };
  std::string bytes;
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    const int high = digit(hex[i]), low = digit(hex[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    bytes += static_cast<char>(high * 16 + low);
  }
  return bytes;
}

fs::path RecordPath(const fs::path& startDirectory) {
  return startDirectory / std::string(kSetRecordFile);
}

}  // namespace

std::uint64_t CopyHash(std::string_view bytes) {
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  for (unsigned char c : bytes) {
    hash ^= c;
    hash *= 0x100000001b3ULL;
  }
  return hash;
}

std::string SetRecordText(const std::vector<RecordedPicture>& pictures) {
  std::ostringstream text;
  text << kFirstLine << '\n';
  for (const RecordedPicture& picture : pictures) {
    text << picture.number << ' ' << (picture.shrunk ? 1 : 0) << ' ' << picture.stamp.volume << ' '
         << picture.stamp.file << ' ' << picture.stamp.size << ' ' << picture.stamp.modified << ' '
         << picture.copySize << ' ' << std::hex << picture.copyHash << std::dec << ' '
         << HexOf(picture.name) << '\n';
  }
  text << "Ende " << pictures.size() << '\n';
  return text.str();
}

std::optional<std::vector<RecordedPicture>> ParseSetRecord(std::string_view text) {
  std::istringstream in{std::string(text)};
  std::string line;
  if (!std::getline(in, line) || line != kFirstLine) return std::nullopt;
  std::vector<RecordedPicture> pictures;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string word;
    if (fields >> word && word == "Ende") {
      std::size_t count = 0;
      if (!(fields >> count) || !(fields >> std::ws).eof() || count != pictures.size()) {
        return std::nullopt;
      }
      std::string rest;
      if (std::getline(in, rest) || !text.ends_with('\n')) return std::nullopt;
      return pictures;
    }
    RecordedPicture picture;
    int shrunk = -1;
    std::string name;
    std::istringstream numbers(line);
    if (!(numbers >> picture.number >> shrunk >> picture.stamp.volume >> picture.stamp.file >>
          picture.stamp.size >> picture.stamp.modified >> picture.copySize >> std::hex >>
          picture.copyHash >> std::dec >> name) ||
        !(numbers >> std::ws).eof() || (shrunk != 0 && shrunk != 1) || picture.number < 1 ||
        picture.number > kMaxPictures) {
      return std::nullopt;
    }
    const auto bytes = BytesOfHex(name);
    // A bare file name of the start directory, nothing that leads elsewhere.
    if (!bytes || bytes->empty() || *bytes == "." || *bytes == ".." ||
        bytes->find_first_of(std::string("/\\\0", 3)) != std::string::npos) {
      return std::nullopt;
    }
    picture.name = *bytes;
    picture.shrunk = shrunk == 1;
    pictures.push_back(std::move(picture));
  }
  return std::nullopt;  // no last line: not a whole record
}

void WriteSetRecord(const fs::path& startDirectory, const std::vector<RecordedPicture>& pictures) {
  ReplaceFileWith(RecordPath(startDirectory), SetRecordText(pictures),
                  MessageId::kCannotCreateFile);
}

void RemoveSetRecord(const fs::path& startDirectory) {
  std::error_code error;
  if (fs::remove(RecordPath(startDirectory), error)) {
    try {
      FlushDirectoryOf(startDirectory);
    } catch (const PictraError&) {
      // Passed over as the removal's own failure is.
    }
  }
}

std::vector<RecordedPicture> RecordMatchingPhoto(const fs::path& startDirectory, int count) {
  std::string text;
  if (platform::ReadStart(RecordPath(startDirectory), kMostRecordBytes, text)) return {};
  const auto record = ParseSetRecord(text);
  if (!record) return {};
  std::vector<RecordedPicture> matching;
  std::set<int> numbers;
  for (const RecordedPicture& picture : *record) {
    if (!numbers.insert(picture.number).second) return {};
    if (picture.number > count) continue;
    std::string copy;
    const fs::path placed = startDirectory / kPictureDirectory / PictureName(picture.number);
    if (platform::ReadStart(placed, picture.copySize + 1, copy) ||
        copy.size() != picture.copySize || CopyHash(copy) != picture.copyHash) {
      return {};
    }
    matching.push_back(picture);
  }
  std::sort(matching.begin(), matching.end(),
            [](const auto& a, const auto& b) { return a.number < b.number; });
  return matching;
}

}  // namespace pictra
