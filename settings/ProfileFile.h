#pragma once

// A Windows profile (INI) file, read and changed as the Windows profile functions do it:
// "[Section]" lines and "key=value" lines below them, section and key names matched without
// regard to case and to blanks around them, the value being the text after the first "=" with
// its surrounding blanks removed. The text is kept as the file's bytes; changing an entry touches
// no other byte of the file.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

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

// The value of an entry of the profile file at path, as stored (Windows-1252 bytes);
// nullopt when the file or the entry is missing or the file cannot be read.
std::optional<std::string> ReadProfileEntry(const std::filesystem::path& path,
                                            std::string_view section, std::string_view key);

// Sets an entry of the profile file at path, creating the file when missing. The new file
// replaces the old one only once it is complete on disk.
// Throws "nach <path> kann nicht geschrieben werden: <cause>".
void WriteProfileEntry(const std::filesystem::path& path, std::string_view section,
                       std::string_view key, std::string_view value);

}  // namespace pictra
