/*
 * Keeps the text record of a picture set and uses it to recognise the set's pictures again after a
 * run was cut off. SetRecordText and ParseSetRecord are counterparts: a field added or moved in
 * one must change in the other. CompleteRecordedPictures and RecordMatchingPhoto read the stored
 * record and trust a picture file only when its size and hash equal the recorded ones. A record
 * that cannot be read or parsed counts as no record, without an error. IsRecordedSource makes the
 * matching check for a picture's source file.
 */
#include "transfer/SetRecord.h"

#include <algorithm>
#include <set>
#include <sstream>
#include <vector>

#include "base/PictraError.h"
#include "disk/DiskFiles.h"
#include "logset/PictureName.h"
#include "logset/SetNames.h"
#include "text/Messages.h"

namespace pictra {

namespace fs = std::filesystem;

namespace {

// The first line chooses the format: this one is written, both are read. Records that open with
// the other have no source hash field.
constexpr std::string_view kFirstLine = "PICTRA-Satz 2";
constexpr std::string_view kFirstLineWithoutSourceHashes = "PICTRA-Satz 1";
constexpr std::uintmax_t kMostRecordBytes = 64 << 10;

// Hexadecimal keeps a name with spaces or line breaks a single field of its line. The loop
// variable must be unsigned: a negative char would index before kDigits.
std::string HexOf(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (unsigned char c : bytes) {
    hex += kDigits[c >> 4];
    hex += kDigits[c & 0x0F];
  }
  return hex;
}

// Takes only what HexOf writes: digit pairs in lower case. "4d" gives 4 * 16 + 13 = 77, the byte
// 'M'; an odd length or any other character gives nothing.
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

// A hash written in hexadecimal, at most 16 digits.
std::optional<std::uint64_t> HashOfHex(std::string_view hex) {
  // Sixteen digits fill 64 bits exactly, so the sum below cannot overflow. Odd lengths are fine,
  // as the hash is written without leading zeros: "1f" is 1 * 16 + 15 = 31.
  if (hex.empty() || hex.size() > 16) return std::nullopt;
  std::uint64_t value = 0;
  for (char c : hex) {
    int digit = -1;
    if (c >= '0' && c <= '9') digit = c - '0';
    if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    if (digit < 0) return std::nullopt;
    value = value * 16 + static_cast<std::uint64_t>(digit);
  }
  return value;
}

fs::path RecordPath(const fs::path& startDirectory) {
  return startDirectory / std::string(kSetRecordFile);
}

}  // namespace

// The value carries over from call to call, so a file taken piece by piece, in order, hashes like
// its bytes taken at once.
void ContentHash::Take(std::string_view bytes) {
  for (unsigned char c : bytes) {
    value_ ^= c;
    value_ *= 0x100000001b3ULL;
  }
}

std::uint64_t CopyHash(std::string_view bytes) {
  ContentHash hash;
  hash.Take(bytes);
  return hash.Value();
}

std::optional<std::uint64_t> FileHash(const fs::path& path, std::uintmax_t size) {
  platform::FileReader file;
  if (file.Open(path)) return std::nullopt;
  ContentHash hash;
  std::vector<char> piece(256 * 1024);
  std::uintmax_t total = 0;
  for (;;) {
    std::size_t got = 0;
    if (file.Read(piece.data(), piece.size(), got)) return std::nullopt;
    if (got == 0) break;
    total += got;
    // A file longer than expected ends the reading early; a shorter one is caught after the loop.
    if (total > size) return std::nullopt;
    hash.Take(std::string_view(piece.data(), got));
  }
  if (total != size) return std::nullopt;
  return hash.Value();
}

// On success now holds the file's present stamp, which may differ from the recorded one when the
// source hash decided.
bool IsRecordedSource(const RecordedPicture& picture, const fs::path& path,
                      platform::FileStamp& now) {
  if (platform::StampOf(path, now)) return false;
  // Without a hash the whole stamp must be equal. With one, a different size already rules the
  // file out, without reading it.
  if (!picture.sourceHash) return now == picture.stamp;
  if (now.size != picture.stamp.size) return false;
  // Its bytes decide; the stamp taken again after them tells that they are the file's as found.
  const auto hash = FileHash(path, now.size);
  platform::FileStamp after;
  // The recorded hash is present here, so an empty result from FileHash compares unequal and means
  // no match.
  return hash == picture.sourceHash && !platform::StampOf(path, after) && after == now;
}

// One line per picture: with the name "M", no source hash and copy hash 31, it may read "1 0 7 42
// 1000 99 900 1f - 4d".
std::string SetRecordText(const std::vector<RecordedPicture>& pictures) {
  std::ostringstream text;
  text << kFirstLine << '\n';
  for (const RecordedPicture& picture : pictures) {
    text << picture.number << ' ' << (picture.shrunk ? 1 : 0) << ' ' << picture.stamp.volume << ' '
         << picture.stamp.file << ' ' << picture.stamp.size << ' ' << picture.stamp.modified << ' '
         << picture.copySize << ' ' << std::hex << picture.copyHash << ' ';
    if (picture.sourceHash) {
      text << *picture.sourceHash;
    } else {
      text << '-';
    }
    // std::hex stays set on the stream; without std::dec the next picture's numbers would come out
    // in hexadecimal.
    text << std::dec << ' ' << HexOf(picture.name) << '\n';
  }
  text << "Ende " << pictures.size() << '\n';
  return text.str();
}

// All or nothing: a single bad line, a wrong count or a missing "Ende" line discards the whole
// record.
std::optional<std::vector<RecordedPicture>> ParseSetRecord(std::string_view text) {
  std::istringstream in{std::string(text)};
  std::string line;
  if (!std::getline(in, line) || (line != kFirstLine && line != kFirstLineWithoutSourceHashes)) {
    return std::nullopt;
  }
  const bool withSourceHashes = line == kFirstLine;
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
      // getline also accepts a line without its newline, so the end of the text is checked
      // separately. Nothing may follow the "Ende" line.
      if (std::getline(in, rest) || !text.ends_with('\n')) return std::nullopt;
      return pictures;
    }
    RecordedPicture picture;
    int shrunk = -1;
    std::string sourceHash, name;
    // A fresh stream, because the test for "Ende" has already taken the first word from the other.
    std::istringstream numbers(line);
    if (!(numbers >> picture.number >> shrunk >> picture.stamp.volume >> picture.stamp.file >>
          picture.stamp.size >> picture.stamp.modified >> picture.copySize >> std::hex >>
          picture.copyHash >> std::dec) ||
        (withSourceHashes && !(numbers >> sourceHash)) || !(numbers >> name) ||
        !(numbers >> std::ws).eof() || (shrunk != 0 && shrunk != 1) || picture.number < 1 ||
        picture.number > kMaxPictures) {
      return std::nullopt;
    }
    // The length 3 below keeps the null byte among the refused characters; a plain literal would
    // end before it.
    const auto bytes = BytesOfHex(name);
    // A bare file name of the start directory, nothing that leads elsewhere.
    if (!bytes || bytes->empty() || *bytes == "." || *bytes == ".." ||
        bytes->find_first_of(std::string("/\\\0", 3)) != std::string::npos) {
      return std::nullopt;
    }
    // "-" leaves sourceHash empty, and IsRecordedSource then goes by the stamp.
    if (withSourceHashes && sourceHash != "-") {
      const auto hash = HashOfHex(sourceHash);
      if (!hash) return std::nullopt;
      picture.sourceHash = *hash;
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

// Must run before leftover temporary files are removed, as TidyAfterCutOff does, or there is
// nothing left to complete. Returns how many pictures got their final names.
int CompleteRecordedPictures(const fs::path& startDirectory) {
  std::string text;
  if (platform::ReadStart(RecordPath(startDirectory), kMostRecordBytes, text)) return 0;
  const auto record = ParseSetRecord(text);
  if (!record) return 0;
  const fs::path pictureDirectory = startDirectory / kPictureDirectory;
  int completed = 0;
  for (const RecordedPicture& picture : *record) {
    const fs::path final = pictureDirectory / PictureName(picture.number);
    const fs::path temporary = TemporaryPathFor(final);
    std::error_code error;
    // Whatever stands at the final name, even a dangling link, is left alone, and a temporary that
    // is itself a link is not followed.
    if (fs::exists(fs::symlink_status(final, error)) ||
        fs::symlink_status(temporary, error).type() != fs::file_type::regular) {
      continue;
    }
    std::string bytes;
    // One byte more than recorded is asked for, so that a longer file fails the size comparison.
    // The move comes last in the condition and happens only once size and hash agree.
    if (platform::ReadStart(temporary, picture.copySize + 1, bytes) ||
        bytes.size() != picture.copySize || CopyHash(bytes) != picture.copyHash ||
        platform::MoveOver(temporary, final)) {
      continue;
    }
    ++completed;
  }
  if (completed > 0) {
    try {
      FlushDirectoryOf(pictureDirectory);
    } catch (const PictraError&) {
      // The renames stand; the next flush takes them to the disk.
    }
  }
  return completed;
}

// One picture up to count that is unreadable or differs empties the result, as does a number
// recorded twice. Numbers the record lacks are not reported: with count 2 and pictures 1 and 3
// recorded, only 1 is returned.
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
  // ParseSetRecord accepts the pictures in any order.
  std::sort(matching.begin(), matching.end(),
            [](const auto& a, const auto& b) { return a.number < b.number; });
  return matching;
}

}  // namespace pictra
