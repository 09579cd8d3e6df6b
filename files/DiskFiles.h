#pragma once

// File operations that never leave a half-written file where a good one stood.
// Every failure is a PictraError that names the file and carries the operating system's text.

#include <filesystem>
#include <string>
#include <string_view>

namespace pictra {

// The path as UTF-8 text, for messages.
std::string PathText(const std::filesystem::path& path);

// The path of a UTF-8 file name, on every system.
std::filesystem::path PathFromUtf8(std::string_view name);

// An error text: pattern with its "%s" replaced by the path, then ": " and the cause.
std::string FileErrorText(std::string_view pattern, const std::filesystem::path& path,
                          const std::error_code& cause);

// Creates directory (one level) unless it exists already.
// Throws "Verzeichnis <path> kann nicht erstellt werden".
void EnsureDirectory(const std::filesystem::path& directory);

// Reads a whole file. Throws "Datei <path> kann nicht geöffnet werden: <cause>".
std::string ReadWholeFile(const std::filesystem::path& path);

// New content for a file, written and flushed to a temporary file beside the target at
// construction and put in the target's place by Commit(). Until then the target is untouched;
// a StagedFile destroyed without Commit() removes its temporary file. The new name reaches the
// disk with FlushDirectoryOf, once for all files committed in a directory.
// failureText holds one "%s" for the target's path, e.g. "Datei %s kann nicht erstellt werden".
class StagedFile {
 public:
  StagedFile(std::filesystem::path target, std::string_view bytes, std::string failureText);
  ~StagedFile();
  StagedFile(const StagedFile&) = delete;
  StagedFile& operator=(const StagedFile&) = delete;

  void Commit();

 private:
  [[noreturn]] void Fail(const std::error_code& cause);

  std::filesystem::path target_;
  std::filesystem::path temporary_;
  std::string failureText_;
  bool pending_ = true;
};

// Makes the commits and deletions in directory reach the disk.
// Throws "Verzeichnis <path> kann nicht geschrieben werden: <cause>".
void FlushDirectoryOf(const std::filesystem::path& directory);

// Replaces target with bytes in one step: StagedFile, Commit() and FlushDirectoryOf.
void ReplaceFileWith(const std::filesystem::path& target, std::string_view bytes,
                     std::string failureText);

}  // namespace pictra
