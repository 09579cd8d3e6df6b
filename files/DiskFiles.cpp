#include "DiskFiles.h"

#include <utility>

#include "PictraError.h"
#include "Platform.h"

namespace pictra {

namespace fs = std::filesystem;

namespace {

// Removes our temporary file; never a directory that happens to bear its name.
void RemoveTemporary(const fs::path& temporary) {
  std::error_code ignored;
  if (fs::is_regular_file(fs::symlink_status(temporary, ignored))) fs::remove(temporary, ignored);
}

}  // namespace

std::string PathText(const fs::path& path) {
  std::u8string utf8 = path.u8string();
  return std::string(utf8.begin(), utf8.end());
}

std::string FileErrorText(std::string_view pattern, const fs::path& path,
                          const std::error_code& cause) {
  std::string text(pattern);
  auto at = text.find("%s");
  if (at != std::string::npos) text.replace(at, 2, PathText(path));
  return text + ": " + platform::ErrorText(cause);
}

fs::path PathFromUtf8(std::string_view name) {
  return fs::path(std::u8string(name.begin(), name.end()));
}

void EnsureDirectory(const fs::path& directory) {
  std::error_code ignored;
  if (fs::is_directory(directory, ignored)) return;
  fs::create_directory(directory, ignored);
  if (!fs::is_directory(directory, ignored)) {
    throw PictraError("Verzeichnis " + PathText(directory) + " kann nicht erstellt werden");
  }
}

std::string ReadWholeFile(const fs::path& path) {
  std::string bytes;
  if (std::error_code cause = platform::ReadAll(path, bytes)) {
    throw PictraError(FileErrorText("Datei %s kann nicht geöffnet werden", path, cause));
  }
  return bytes;
}

StagedFile::StagedFile(fs::path target, std::string_view bytes, std::string failureText)
    : target_(std::move(target)), failureText_(std::move(failureText)) {
  fs::path temporaryName = ".";
  temporaryName += target_.filename();
  temporaryName += ".pictra-tmp";
  temporary_ = target_.parent_path() / temporaryName;
  std::error_code ignored;
  if (fs::is_directory(fs::symlink_status(target_, ignored))) {
    Fail(std::make_error_code(std::errc::is_a_directory));
  }
  if (std::error_code cause = platform::WriteAndFlush(temporary_, bytes)) Fail(cause);
}

StagedFile::~StagedFile() {
  if (pending_) RemoveTemporary(temporary_);
}

void StagedFile::Commit() {
  if (std::error_code cause = platform::MoveOver(temporary_, target_)) Fail(cause);
  pending_ = false;
}

void StagedFile::Fail(const std::error_code& cause) {
  RemoveTemporary(temporary_);
  pending_ = false;
  throw PictraError(FileErrorText(failureText_, target_, cause));
}

void FlushDirectoryOf(const fs::path& directory) {
  if (std::error_code cause = platform::FlushDirectory(directory)) {
    throw PictraError(
        FileErrorText("Verzeichnis %s kann nicht geschrieben werden", directory, cause));
  }
}

void ReplaceFileWith(const fs::path& target, std::string_view bytes, std::string failureText) {
  StagedFile file(target, bytes, std::move(failureText));
  file.Commit();
  FlushDirectoryOf(target.parent_path());
}

}  // namespace pictra
