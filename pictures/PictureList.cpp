#include "pictures/PictureList.h"

#include <algorithm>

#include "platform/Platform.h"
#include "text/IgnoringCase.h"

namespace pictra {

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

void NameList::Add(std::string_view name) {
  spans_.push_back({bytes_.size(), static_cast<std::uint32_t>(name.size())});
  bytes_.append(name);
}

void NameList::Sort() {
  std::sort(spans_.begin(), spans_.end(),
            [this](Span a, Span b) { return ListedBefore(View(a), View(b)); });
}

std::string_view NameList::operator[](std::size_t index) const {
  return View(spans_.at(index));
}

std::size_t NameList::Find(std::string_view name) const {
  auto at = std::lower_bound(
      spans_.begin(), spans_.end(), name,
      [this](Span span, std::string_view wanted) { return ListedBefore(View(span), wanted); });
  return at != spans_.end() && View(*at) == name ? static_cast<std::size_t>(at - spans_.begin())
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
