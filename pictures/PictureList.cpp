/*
 * Turns a directory and a file name mask into a sorted, searchable list of names. ReadPictureList
 * folds the mask once, sends the names from the platform's directory walk through MatchesMask into
 * NameList::Add, and sorts when the walk is over. Sort and Find share ListedBefore, and Find is a
 * binary search, so a name added after Sort calls for another Sort before Find is used.
 */
#include "pictures/PictureList.h"

#include <algorithm>

#include "platform/Platform.h"
#include "text/IgnoringCase.h"

namespace pictra {

// "IMG" and "img" fold alike and have the same length, so the last line decides by raw bytes: 'I'
// (0x49) puts "IMG" first. Comparing as unsigned char puts the bytes of non-ASCII UTF-8 characters
// after ASCII.
bool ListedBefore(std::string_view a, std::string_view b) {
  const std::size_t common = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < common; ++i) {
    if (a[i] == b[i]) continue;
    const auto x = static_cast<unsigned char>(LowerAscii(a[i]));
    const auto y = static_cast<unsigned char>(LowerAscii(b[i]));
    if (x != y) return x < y;
  }
  if (a.size() != b.size()) return a.size() < b.size();
  return a < b;
}

bool NameList::Add(std::string_view name) {
  if (name.size() > kBlockBytes - kLengthBytes) return false;
  // A name never straddles two blocks, so At can hand out one contiguous view; the rest of the old
  // block stays unused.
  if (lastBlockUsed_ + kLengthBytes + name.size() > kBlockBytes) {
    if (blocks_.size() >= kMaxBlocks) return false;
    blocks_.push_back(std::make_unique_for_overwrite<char[]>(kBlockBytes));
    lastBlockUsed_ = 0;
  }
  char* at = blocks_.back().get() + lastBlockUsed_;
  at[0] = static_cast<char>(name.size() & 0xFF);
  at[1] = static_cast<char>(name.size() >> 8);
  std::copy(name.begin(), name.end(), at + kLengthBytes);
  // Block 2 at offset 10 gives 2 * 65536 + 10 = 131082, which At splits again by division and
  // remainder.
  places_.push_back(
      static_cast<std::uint32_t>((blocks_.size() - 1) * kBlockBytes + lastBlockUsed_));
  lastBlockUsed_ += kLengthBytes + name.size();
  return true;
}

std::string_view NameList::At(std::uint32_t place) const {
  const char* at = blocks_[place / kBlockBytes].get() + place % kBlockBytes;
  const std::size_t length = static_cast<unsigned char>(at[0]) |
                             static_cast<std::size_t>(static_cast<unsigned char>(at[1])) << 8;
  return {at + kLengthBytes, length};
}

void NameList::Sort() {
  std::sort(places_.begin(), places_.end(),
            [this](std::uint32_t a, std::uint32_t b) { return ListedBefore(At(a), At(b)); });
}

std::string_view NameList::operator[](std::size_t index) const {
  return At(places_.at(index));
}

std::size_t NameList::Find(std::string_view name) const {
  auto at = std::lower_bound(places_.begin(), places_.end(), name,
                             [this](std::uint32_t place, std::string_view wanted) {
                               return ListedBefore(At(place), wanted);
                             });
  // lower_bound only gives the first entry not before name: searching "A.JPG" can land on "A.jpg",
  // and the exact comparison turns that into kNotFound.
  return at != places_.end() && At(*at) == name ? static_cast<std::size_t>(at - places_.begin())
                                                : kNotFound;
}

std::string FoldedMask(std::string_view mask) {
  std::string folded;
  for (char c : mask.empty() ? std::string_view("*") : mask) folded.push_back(LowerAscii(c));
  return folded;
}

bool MatchesMask(std::string_view name, std::string_view mask) {
  // The usual mask, "*.jpg": the name's ending alone decides.
  if (mask.size() > 1 && mask[0] == '*' && mask.find_first_of("*?", 1) == std::string_view::npos) {
    const std::string_view ending = mask.substr(1);
    return name.size() >= ending.size() &&
           std::equal(ending.begin(), ending.end(), name.end() - ending.size(),
                      [](char m, char c) { return m == LowerAscii(c); });
  }
  std::size_t n = 0, m = 0;
  std::size_t starAt = std::string_view::npos, resumeAt = 0;  // the last '*' and its run's end
  while (n < name.size()) {
    if (m < mask.size() && mask[m] == '?') {
      // One character: a UTF-8 lead byte with its continuation bytes.
      ++n;
      while (n < name.size() && (static_cast<unsigned char>(name[n]) & 0xC0) == 0x80) ++n;
      ++m;
    } else if (m < mask.size() && mask[m] == LowerAscii(name[n])) {
      ++n;
      ++m;
    } else if (m < mask.size() && mask[m] == '*') {
      starAt = m++;
      resumeAt = n;
    } else if (starAt != std::string_view::npos) {
      // The last '*' takes one more byte and matching restarts behind it. With "a*bc" and "abbc",
      // the second 'b' fails against 'c', so n goes back to 2 and "bc" then matches.
      m = starAt + 1;
      n = ++resumeAt;
    } else {
      return false;
    }
  }
  while (m < mask.size() && mask[m] == '*') ++m;
  return m == mask.size();
}

NameList ReadPictureList(const std::filesystem::path& directory, std::string_view mask) {
  const std::string folded = FoldedMask(mask);
  NameList names;
  (void)platform::ForEachVisibleFile(directory, [&](std::string_view name) {
    if (MatchesMask(name, folded)) names.Add(name);
  });
  names.Sort();
  return names;
}

}  // namespace pictra
