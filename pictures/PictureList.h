#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The picture list: the names of a directory's visible plain files that match a mask, in list
// order. No Qt: the window's list shows it, and the tests and benchmarks read it as the window
// does.

namespace pictra {

// The file names of the picture list in list order: sorted without regard to the case of ASCII
// letters, names equal but for case in byte order, so that the order is total. The names are
// packed into blocks, each behind its length; an entry is its name's place, four bytes, so that a
// directory of a hundred thousand pictures costs no allocation per name, growing the list never
// copies the names it holds, and the sort moves places, not strings.
class NameList {
 public:
  static constexpr std::size_t kNotFound = static_cast<std::size_t>(-1);

  // False when the list cannot hold name: longer than a block, or four gigabytes of names.
  bool Add(std::string_view name);
  void Sort();

  std::size_t size() const { return places_.size(); }
  std::string_view operator[](std::size_t index) const;
  // The index of name in a sorted list, or kNotFound.
  std::size_t Find(std::string_view name) const;

 private:
  // A block holds names of any length a file system gives (up to 255 characters, 1020 bytes in
  // UTF-8) many times over.
  static constexpr std::size_t kBlockBytes = 64 * 1024;
  static constexpr std::size_t kLengthBytes = 2;
  static constexpr std::size_t kMaxBlocks = (std::size_t{1} << 32) / kBlockBytes;

  std::string_view At(std::uint32_t place) const;

  std::vector<std::unique_ptr<char[]>> blocks_;
  std::size_t lastBlockUsed_ = kBlockBytes;  // no block yet: the next name opens one
  std::vector<std::uint32_t> places_;        // block index * kBlockBytes + offset of the length
};

// Whether a comes before b in list order.
bool ListedBefore(std::string_view a, std::string_view b);

// A file name mask in the form MatchesMask takes: ASCII letters in lower case, "*" when empty.
std::string FoldedMask(std::string_view mask);

// Whether name matches mask (folded by FoldedMask): '*' stands for any run of characters, '?' for
// one. ASCII letters match without regard to case.
bool MatchesMask(std::string_view name, std::string_view foldedMask);

// The visible plain files of directory whose names match mask, in list order (links followed; no
// dot file, nothing hidden or system on Windows). An unreadable directory gives an empty list.
NameList ReadPictureList(const std::filesystem::path& directory, std::string_view mask);

}  // namespace pictra
