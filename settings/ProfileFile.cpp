#include "settings/ProfileFile.h"

#include <algorithm>
#include <vector>

#include "base/ErrorTrace.h"
#include "base/PictraError.h"
#include "disk/DiskFiles.h"
#include "disk/EntryItself.h"
#include "platform/Platform.h"
#include "text/IgnoringCase.h"
#include "text/Messages.h"
#include "text/TextCodecs.h"

namespace pictra {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kBlanks = " \t";
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kLineEnd = "\r\n";

// Text of blanks alone gives an empty view. For " Call " the first non-blank is at 1 and the last
// at 4, so 4 characters remain.
std::string_view Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// One line of the file: where it starts, its text without the line end, and where it ends
// including the line end.
struct Line {
  std::size_t begin;
  std::string_view text;
  std::size_t end;
};

// Lines end in CR LF, LF or a lone CR.
std::vector<Line> SplitLines(std::string_view bytes) {
  std::vector<Line> lines;
  std::size_t begin = 0;
  while (begin < bytes.size()) {
    // A last line without a line end gives npos here, which min turns into the end of the bytes.
    const std::size_t textEnd = std::min(bytes.find_first_of("\r\n", begin), bytes.size());
    std::size_t end = textEnd;
    // CR LF is stepped over as one line end: in "a\r\nb" the text ends at 1 and the next line
    // begins at 3. Taken singly, the pair would yield an extra empty line.
    if (end < bytes.size()) end += bytes.compare(end, kLineEnd.size(), kLineEnd) == 0 ? 2 : 1;
    lines.push_back({begin, bytes.substr(begin, textEnd - begin), end});
    begin = end;
  }
  return lines;
}

// What must come before a line added at position at so that it starts on a line of its own also
// for a reader that splits lines at LF only (the Windows profile functions): CR LF after a last
// line without a line end, LF after a lone CR, which completes it to CR LF.
std::string_view LineEndBefore(std::string_view bytes, std::size_t at) {
  if (at == 0) return {};
  if (bytes[at - 1] == '\n') return {};
  if (bytes[at - 1] == '\r') return "\n";
  return kLineEnd;
}

bool IsBlank(char c) {
  return kBlanks.find(c) != std::string_view::npos;
}

// The value as an entry line holds it so that it reads back the same: between double quotes when
// reading would take blanks from its ends or a pair of quotes around it.
std::string Stored(std::string_view value) {
  // A lone quote is no pair, hence the minimum of two characters. The value "x" with its quotes is
  // stored as ""x"", and reading takes off just the outer pair.
  const bool quoted = value.size() >= 2 && value.front() == '"' && value.back() == '"';
  if (!value.empty() && (IsBlank(value.front()) || IsBlank(value.back()) || quoted)) {
    return "\"" + std::string(value) + "\"";
  }
  return std::string(value);
}

bool HoldsLineBreak(std::string_view value) {
  return value.find_first_of("\r\n") != std::string_view::npos;
}

// The section name of a "[name]" line.
std::optional<std::string_view> SectionName(std::string_view line) {
  line = Trimmed(line);
  if (line.empty() || line.front() != '[') return std::nullopt;
  const auto close = line.find(']');
  // For "[Call]" the bracket closes at 5, so 4 characters are taken from 1. Without a closing
  // bracket the name runs to the end of the line.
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

// Only the first section of the name is searched, even if a later one repeats it. Comment lines
// count towards lastEntry but blank lines do not, so a new entry lands above the blank lines that
// separate the next section.
Place Find(const std::vector<Line>& lines, std::string_view section, std::string_view key) {
  Place place;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    auto name = SectionName(lines[i].text);
    if (!place.section) {
      if (name && SameIgnoringCase(*name, section)) place.section = i;
      continue;
    }
    if (name) break;  // the next section
    if (Trimmed(lines[i].text).empty()) continue;
    place.lastEntry = i;
    auto entry = EntryOf(lines[i].text);
    if (!place.entry && entry && SameIgnoringCase(entry->key, key)) place.entry = i;
  }
  return place;
}

}  // namespace

std::optional<std::string> ProfileText::Read(std::string_view section, std::string_view key) const {
  const auto lines = SplitLines(bytes_);
  const Place place = Find(lines, section, key);
  if (!place.entry) return std::nullopt;
  // Find sets entry only where EntryOf gave a result, so the dereference holds. The view points
  // into bytes_ and is copied before returning.
  std::string_view value = EntryOf(lines[*place.entry].text)->value;
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
    value = value.substr(1, value.size() - 2);
  }
  return std::string(value);
}

bool ProfileText::Write(std::string_view section, std::string_view key, std::string_view value) {
  if (HoldsLineBreak(value)) return false;
  const std::string entryLine = std::string(key) + "=" + Stored(value);
  const auto lines = SplitLines(bytes_);
  const Place place = Find(lines, section, key);
  if (place.entry) {
    const Line& line = lines[*place.entry];
    bytes_.replace(line.begin, line.text.size(), entryLine);
    return true;
  }
  // What is added starts on a line of its own, after the line end of the line before; a lone CR
  // there is completed to CR LF (LineEndBefore), the only byte of another line that changes.
  if (place.section) {
    const Line& after = lines[place.lastEntry.value_or(*place.section)];
    bytes_.insert(after.end, std::string(LineEndBefore(bytes_, after.end)) + entryLine +
                                 std::string(kLineEnd));
    return true;
  }
  bytes_ += LineEndBefore(bytes_, bytes_.size());
  bytes_ +=
      "[" + std::string(section) + "]" + std::string(kLineEnd) + entryLine + std::string(kLineEnd);
  return true;
}

ProfileFile ProfileFile::Decode(std::string bytes) {
  ProfileFile file;
  if (bytes.starts_with(kUtf8Mark)) {
    file.encoding_ = ProfileEncoding::kUtf8;
    bytes.erase(0, kUtf8Mark.size());
  } else if (bytes.starts_with(kUtf16LeMark)) {
    file.encoding_ = ProfileEncoding::kUtf16Le;
    // The mark is two bytes long, so an odd total means one byte is left over after the last
    // 16-bit unit. It is set aside here for Encode to append again.
    if (bytes.size() % 2 != 0) file.oddByte_ = bytes.substr(bytes.size() - 1);
    bytes = Utf8OfUtf16Le(std::string_view(bytes).substr(kUtf16LeMark.size()));
  }
  file.text_ = ProfileText(std::move(bytes));
  return file;
}

std::string ProfileFile::Encode() const {
  switch (encoding_) {
    case ProfileEncoding::kUtf8:
      return std::string(kUtf8Mark) + text_.bytes();
    case ProfileEncoding::kUtf16Le:
      return std::string(kUtf16LeMark) + Utf16LeOfUtf8(text_.bytes()) + oddByte_;
    case ProfileEncoding::kWindows1252:
      break;
  }
  return text_.bytes();
}

std::optional<std::string> ProfileFile::Read(std::string_view section, std::string_view key) const {
  auto value = text_.Read(section, key);
  // Text from the two Unicode encodings is UTF-8 already; converting it here would garble
  // characters beyond ASCII.
  if (value && encoding_ == ProfileEncoding::kWindows1252) return FromWindows1252(*value);
  return value;
}

bool ProfileFile::Write(std::string_view section, std::string_view key, std::string_view value) {
  if (encoding_ != ProfileEncoding::kWindows1252) {
    return DecodeUtf8(value) && text_.Write(section, key, value);
  }
  const auto bytes = Windows1252OfUtf8(value);
  // A value with no Windows-1252 form stops at the first operand, before the text is touched.
  return bytes && text_.Write(section, key, *bytes);
}

std::optional<std::string> ReadProfileBytes(const fs::path& path, MessageId failure) {
  // Opened once, without blocking: a FIFO never hangs the start, and a device or a huge file is
  // not read at all.
  platform::FileSnapshot snapshot;
  if (std::error_code cause = platform::Snapshot(path, kMostProfileBytes, snapshot)) {
    if (platform::IsMissing(cause)) return std::nullopt;
    throw PictraError(FileError(failure, path, cause));
  }
  if (!snapshot.regular)
    throw PictraError(FileError(failure, path, Say(MessageId::kSettingsNotARegularFile)));
  if (!snapshot.bytes || snapshot.bytes->size() > kMostProfileBytes) {
    throw PictraError(
        FileError(failure, path, Say(MessageId::kSettingsTooLarge, {kMostProfileBytes >> 20})));
  }
  return std::move(snapshot.bytes);
}

std::optional<std::string> ReadProfileEntry(const fs::path& path, std::string_view section,
                                            std::string_view key) {
  try {
    auto bytes = ReadProfileBytes(path, MessageId::kCannotReadSettings);
    if (!bytes) return std::nullopt;
    return ProfileFile::Decode(std::move(*bytes)).Read(section, key);
  } catch (const PictraError& error) {
    // The default stands in for the value, and the cause is kept where a report finds it.
    TraceError(TextForUser(error));
    return std::nullopt;
  }
}

std::string ProfileBytesWith(const fs::path& path, const std::vector<ProfileEntry>& entries) {
  const MessageId failure = MessageId::kCannotWriteSettings;
  ProfileFile file = ProfileFile::Decode(ReadProfileBytes(path, failure).value_or(""));
  // A link is read, but neither written through nor replaced by a file of its own.
  if (EntryItself(path).IsLink()) {
    throw PictraError(FileError(failure, path, Say(MessageId::kSettingsIsALink)));
  }
  if (platform::IsWriteProtected(path)) {
    throw PictraError(FileError(failure, path, std::make_error_code(std::errc::permission_denied)));
  }
  for (const ProfileEntry& entry : entries) {
    if (HoldsLineBreak(entry.value)) {
      throw PictraError(
          FileError(failure, path, Say(MessageId::kSettingsValueBreaksLines, {entry.key})));
    }
    if (!file.Write(entry.section, entry.key, entry.value)) {
      throw PictraError(
          FileError(failure, path, Say(MessageId::kSettingsValueNotStorable, {entry.key})));
    }
  }
  return file.Encode();
}

void WriteProfileEntries(const fs::path& path, const std::vector<ProfileEntry>& entries) {
  ReplaceFileWith(path, ProfileBytesWith(path, entries), MessageId::kCannotWriteSettings);
}

}  // namespace pictra
