#pragma once

// A Windows profile (INI) file, read and changed as the Windows profile functions do it:
// "[Section]" lines and "key=value" lines below them, section and key names matched without
// regard to case and to blanks around them, the value being the text after the first "=" with
// its surrounding blanks removed, and without a pair of double quotes enclosing it. A line ends in
// CR LF, LF or a lone CR. The text is kept as the file's bytes; changing an entry touches no other
// byte of the file.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "text/MessageId.h"

namespace pictra {

class ProfileText {
 public:
  explicit ProfileText(std::string bytes = {}) : bytes_(std::move(bytes)) {}

  // The value of the first entry key in the first section named section.
  std::optional<std::string> Read(std::string_view section, std::string_view key) const;

  // Sets the entry: replaces the line of the first matching entry in place, or adds
  // "key=value" after the section's last entry, or adds the section with the entry at the end.
  // New lines end in CR LF, and a lone CR ending the line before them is completed to CR LF, so
  // that they stand on lines of their own also where lines end at LF only. A value that would not
  // read back the same, with blanks at either end or enclosed in double quotes, is written between
  // double quotes. False, and nothing changed, for a value holding a line break.
  bool Write(std::string_view section, std::string_view key, std::string_view value);

  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

// How a settings file is stored. Windows' profile functions read all three; Notepad writes the
// two with a byte order mark.
enum class ProfileEncoding {
  kWindows1252,  // no byte order mark
  kUtf8,         // EF BB BF, then UTF-8
  kUtf16Le,      // FF FE, then UTF-16 little-endian
};

// A settings file: its encoding and its text, changed entry by entry. Values go in and out as
// UTF-8; every other line keeps its bytes.
class ProfileFile {
 public:
  // The file of these bytes; an empty file is Windows-1252.
  static ProfileFile Decode(std::string bytes);
  std::string Encode() const;

  std::optional<std::string> Read(std::string_view section, std::string_view key) const;
  // False, and nothing changed, when the value holds a line break or the file's encoding cannot
  // hold it.
  bool Write(std::string_view section, std::string_view key, std::string_view value);

 private:
  ProfileEncoding encoding_ = ProfileEncoding::kWindows1252;
  ProfileText text_;     // Windows-1252 bytes, or UTF-8 for the two Unicode encodings
  std::string oddByte_;  // the last byte of a UTF-16 file of odd length, kept as it was
};

// Settings files larger than this are neither read nor replaced.
inline constexpr std::uintmax_t kMostProfileBytes = std::uintmax_t{1} << 20;

// The bytes of the settings file at path, read without blocking; nullopt when nothing stands
// there. Throws "<failure with the path>: <cause>" for a directory, FIFO, device or anything else
// that is not a regular file, for a file larger than kMostProfileBytes and for a read that fails.
std::optional<std::string> ReadProfileBytes(const std::filesystem::path& path, MessageId failure);

// One entry to set: section, key, UTF-8 value.
struct ProfileEntry {
  std::string section, key, value;
};

// The UTF-8 value of an entry of the settings file at path; nullopt when the file or the entry is
// missing or the file cannot be read as ReadProfileBytes reads it (the error then goes to standard
// error, TraceError).
std::optional<std::string> ReadProfileEntry(const std::filesystem::path& path,
                                            std::string_view section, std::string_view key);

// The bytes that WriteProfileEntries would put in place of the settings file at path, nothing
// written. Throws as WriteProfileEntries does: also for a write-protected file (one the user may
// not write, see platform::IsWriteProtected), for a link standing at path (it is read, but never
// written through nor replaced: EntryItself) and for a value the file cannot hold so that it
// reads back the same (a line break, a character its encoding lacks).
std::string ProfileBytesWith(const std::filesystem::path& path,
                             const std::vector<ProfileEntry>& entries);

// Sets the entries of the settings file at path in one replacement, creating the file when
// missing, keeping its encoding. The new file replaces the old one only once it is complete on
// disk; nothing is written when any entry is refused. Throws "nach <path> kann nicht geschrieben
// werden: <cause>".
void WriteProfileEntries(const std::filesystem::path& path,
                         const std::vector<ProfileEntry>& entries);

}  // namespace pictra
