/*
 * Keeps names back to back in one buffer, each located by a span of offset and length, so sorting
 * moves spans and not text. Find searches by halves, so Sort must run after the last Add.
 */
#include "NameList.h"

#include <algorithm>

#include "IgnoringCase.h"

namespace pictra {

bool ListedBefore(std::string_view a, std::string_view b) {
  const std::size_t common = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < common; ++i) {
    if (a[i] == b[i]) continue;
    const auto x = static_cast<unsigned char>(LowerAscii(a[i]));
    const auto y = static_cast<unsigned char>(LowerAscii(b[i]));
    if (x != y) return x < y;
  }
  // Equal but for case so far: the shorter goes first, then byte order decides, so "A.jpg"
  // precedes "a.jpg" and only identical names tie.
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
  // The search stops at the first name not before the wanted one, which may be a different name.
  return at != spans_.end() && View(*at) == name ? static_cast<std::size_t>(at - spans_.begin())
                                                 : kNotFound;
}

}  // namespace pictra
