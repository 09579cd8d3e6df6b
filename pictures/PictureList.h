#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// The picture list: the names of a directory's visible plain files that match a mask, in list
// order. No Qt: the window's list shows it, and the tests and benchmarks read it as the window
// does.

namespace pictra {

// The file names of the picture list in list order: sorted without regard to the case of ASCII
// letters, names equal but for case in byte order, so that the order is total. All names share
// one buffer, so that a directory of a hundred thousand pictures costs no allocation per name and
// the sort moves small spans, not strings.
class NameList {
 public:
  static constexpr std::size_t kNotFound = static_cast<std::size_t>(-1);

  void Add(std::string_view name);
  void Sort();

  std::size_t size() const { return spans_.size(); }
  std::string_view operator[](std::size_t index) const;
  // The index of name in a sorted list, or kNotFound.
  std::size_t Find(std::string_view name) const;

 private:
  struct Span {
    std::size_t offset;
    std::uint32_t length;
  };
  std::string_view View(Span span) const { return {bytes_.data() + span.offset, span.length}; }

  std::string bytes_;
  std::vector<Span> spans_;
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
