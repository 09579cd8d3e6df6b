#pragma once

// A Windows profile (INI) file, read and changed as the Windows profile functions do it:
// "[Section]" lines and "key=value" lines below them, section and key names matched without
// regard to case and to blanks around them, the value being the text after the first "=" with
// its surrounding blanks removed, and without a pair of double quotes enclosing it. The text is
// kept as the file's bytes; changing an entry touches no other byte of the file.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pictra {

class ProfileText {
 public:
  explicit ProfileText(std::string bytes = {}) : bytes_(std::move(bytes)) {}

  // The value of the first entry key in the first section named section.
  std::optional<std::string> Read(std::string_view section, std::string_view key) const;

  // Sets the entry: replaces the line of the first matching entry in place, or adds
  // "key=value" after the section's last entry, or adds the section with the entry at the end.
  // New lines end in CR LF.
  void Write(std::string_view section, std::string_view key, std::string_view value);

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
  // False, and nothing changed, when the file's encoding cannot hold the value.
  bool Write(std::string_view section, std::string_view key, std::string_view value);

 private:
  ProfileEncoding encoding_ = ProfileEncoding::kWindows1252;
  ProfileText text_;  // Windows-1252 bytes, or UTF-8 for the two Unicode encodings
};

// One entry to set: section, key, UTF-8 value.
struct ProfileEntry {
  std::string section, key, value;
};

// The UTF-8 value of an entry of the settings file at path; nullopt when the file or the entry is
// missing or the file cannot be read.
std::optional<std::string> ReadProfileEntry(const std::filesystem::path& path,
                                            std::string_view section, std::string_view key);

// Sets the entries of the settings file at path in one replacement, creating the file when
// missing, keeping its encoding. The new file replaces the old one only once it is complete on
// disk. Throws "nach <path> kann nicht geschrieben werden: <cause>".
void WriteProfileEntries(const std::filesystem::path& path,
                         const std::vector<ProfileEntry>& entries);

}  // namespace pictra
