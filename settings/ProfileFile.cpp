#include "ProfileFile.h"

#include <algorithm>
#include <vector>

#include "DiskFiles.h"
#include "PictraError.h"
#include "Platform.h"

namespace pictra {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kBlanks = " \t";
constexpr std::string_view kLineEnd = "\r\n";

std::string_view Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

bool SameName(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    return lower(x) == lower(y);
  });
}

// One line of the file: where it starts, its text without the line end, and where it ends
// including the line end.
struct Line {
  std::size_t begin;
  std::string_view text;
  std::size_t end;
};

std::vector<Line> SplitLines(std::string_view bytes) {
  std::vector<Line> lines;
  std::size_t begin = 0;
  while (begin < bytes.size()) {
    std::size_t newline = bytes.find('\n', begin);
    std::size_t end = newline == std::string_view::npos ? bytes.size() : newline + 1;
    std::size_t textEnd = newline == std::string_view::npos ? bytes.size() : newline;
    if (textEnd > begin && bytes[textEnd - 1] == '\r') --textEnd;
    lines.push_back({begin, bytes.substr(begin, textEnd - begin), end});
    begin = end;
  }
  return lines;
}

// The section name of a "[name]" line.
std::optional<std::string_view> SectionName(std::string_view line) {
  line = Trimmed(line);
  if (line.empty() || line.front() != '[') return std::nullopt;
  const auto close = line.find(']');
  return Trimmed(line.substr(1, close == std::string_view::npos ? close : close - 1));
}

struct Entry {
  std::string_view key, value;
};

std::optional<Entry> EntryOf(std::string_view line) {
  const auto equals = line.find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  return Entry{Trimmed(line.substr(0, equals)), Trimmed(line.substr(equals + 1))};
}

// Where a section and its entry stand among the lines.
struct Place {
  std::optional<std::size_t> section;    // the "[section]" line
  std::optional<std::size_t> entry;      // the matching "key=value" line
  std::optional<std::size_t> lastEntry;  // the section's last non-blank line
};

Place Find(const std::vector<Line>& lines, std::string_view section, std::string_view key) {
  Place place;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    auto name = SectionName(lines[i].text);
    if (!place.section) {
      if (name && SameName(*name, section)) place.section = i;
      continue;
    }
    if (name) break;  // the next section
    if (Trimmed(lines[i].text).empty()) continue;
    place.lastEntry = i;
    auto entry = EntryOf(lines[i].text);
    if (!place.entry && entry && SameName(entry->key, key)) place.entry = i;
  }
  return place;
}

}  // namespace

std::optional<std::string> ProfileText::Read(std::string_view section, std::string_view key) const {
  const auto lines = SplitLines(bytes_);
  const Place place = Find(lines, section, key);
  if (!place.entry) return std::nullopt;
  return std::string(EntryOf(lines[*place.entry].text)->value);
}

void ProfileText::Write(std::string_view section, std::string_view key, std::string_view value) {
  const std::string entryLine = std::string(key) + "=" + std::string(value);
  const auto lines = SplitLines(bytes_);
  const Place place = Find(lines, section, key);
  if (place.entry) {
    const Line& line = lines[*place.entry];
    bytes_.replace(line.begin, line.text.size(), entryLine);
    return;
  }
  if (place.section) {
    const Line& after = lines[place.lastEntry.value_or(*place.section)];
    std::string insertion = entryLine + std::string(kLineEnd);
    if (after.end == bytes_.size() && (bytes_.empty() || bytes_.back() != '\n')) {
      insertion = std::string(kLineEnd) + insertion;
    }
    bytes_.insert(after.end, insertion);
    return;
  }
  if (!bytes_.empty() && bytes_.back() != '\n') bytes_ += kLineEnd;
  bytes_ +=
      "[" + std::string(section) + "]" + std::string(kLineEnd) + entryLine + std::string(kLineEnd);
}

std::optional<std::string> ReadProfileEntry(const fs::path& path, std::string_view section,
                                            std::string_view key) {
  std::string bytes;
  if (platform::ReadAll(path, bytes)) return std::nullopt;
  return ProfileText(std::move(bytes)).Read(section, key);
}

void WriteProfileEntry(const fs::path& path, std::string_view section, std::string_view key,
                       std::string_view value) {
  const std::string failure = "nach %s kann nicht geschrieben werden";
  std::string bytes;
  std::error_code ignored;
  if (fs::exists(path, ignored) && !fs::is_directory(path, ignored)) {
    if (std::error_code cause = platform::ReadAll(path, bytes)) {
      throw PictraError(FileErrorText(failure, path, cause));
    }
  }
  ProfileText profile(std::move(bytes));
  profile.Write(section, key, value);
  ReplaceFileWith(path, profile.bytes(), failure);
}

}  // namespace pictra
