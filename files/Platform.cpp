/*
 * Wraps file, error text and time calls in two implementations, of which _WIN32 selects one at
 * compile time. The file operations return an error_code, empty on success, and leave throwing to
 * their callers. LastError picks up the system's error right after a failed call, before a later
 * call can overwrite it. Its category differs between the systems, and ErrorText on Windows
 * depends on that to choose the source of its text.
 */
#include "Platform.h"

#include <ctime>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace pictra::platform {

#ifdef _WIN32

namespace {

std::error_code LastError() {
  return {static_cast<int>(GetLastError()), std::system_category()};
}

}  // namespace

std::error_code WriteAndFlush(const std::filesystem::path& path, std::string_view bytes) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return LastError();
  std::error_code result;
  DWORD written = 0;
  // The cast cuts sizes of 4 GiB and more, which then fail the comparison with bytes.size() below
  // and end as io_error.
  if (!WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr)) {
    result = LastError();
  } else if (written != bytes.size()) {
    result = std::make_error_code(std::errc::io_error);
  } else if (!FlushFileBuffers(file)) {
    result = LastError();
  }
  // The handle is closed on every path, but a failed close is reported only if no earlier error is
  // held.
  if (!CloseHandle(file) && !result) result = LastError();
  return result;
}

std::error_code ReadAll(const std::filesystem::path& path, std::string& bytes) {
  // Others may read the file meanwhile, but opening fails if someone holds it open for writing.
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return LastError();
  std::error_code result;
  bytes.clear();
  char buffer[65536];
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(file, buffer, sizeof buffer, &got, nullptr)) {
      result = LastError();
      break;
    }
    if (got == 0) break;
    bytes.append(buffer, got);
  }
  CloseHandle(file);
  return result;
}

std::error_code MoveOver(const std::filesystem::path& from, const std::filesystem::path& to) {
  // Without MOVEFILE_COPY_ALLOWED a move of a file to another volume fails instead of turning into
  // a copy, much as rename does across file systems.
  if (!MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return LastError();
  }
  return {};
}

std::error_code FlushDirectory(const std::filesystem::path&) {
  return {};  // MOVEFILE_WRITE_THROUGH has written the rename already
}

std::string ErrorText(const std::error_code& error) {
  // Codes made from std::errc are in the generic category, and their numbers would mean something
  // else to FormatMessageW.
  if (error.category() != std::system_category()) return error.message();
  // The system's own text in its language, as UTF-8 rather than in the ANSI code page.
  wchar_t* text = nullptr;
  // With ALLOCATE_BUFFER the system allocates the text and stores its address in text, hence the
  // cast and the LocalFree. IGNORE_INSERTS leaves placeholders such as %1 alone, as no arguments
  // are passed.
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, static_cast<DWORD>(error.value()), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  if (length == 0 || text == nullptr) return error.message();
  std::wstring wide(text, length);
  LocalFree(text);
  while (!wide.empty() && (wide.back() == L'\n' || wide.back() == L'\r' || wide.back() == L' ')) {
    wide.pop_back();
  }
  // The first call only measures the UTF-8 length in bytes; the second fills a string of that
  // size.
  const int size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                       nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), size,
                      nullptr, nullptr);
  return utf8;
}

bool IsHiddenOrSystem(const std::filesystem::path& path) {
  DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return false;
  return (attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) != 0;
}

std::tm LocalTime(std::time_t time) {
  std::tm local{};
  // The Windows function takes the result first, the reverse of localtime_r.
  localtime_s(&local, &time);
  return local;
}

#else

namespace {

std::error_code LastError() {
  return {errno, std::generic_category()};
}

}  // namespace

std::error_code WriteAndFlush(const std::filesystem::path& path, std::string_view bytes) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return LastError();
  std::error_code result;
  const char* next = bytes.data();
  std::size_t left = bytes.size();
  // write may take only part: if 4 of 10 bytes go out, next advances by 4 and 6 are left. An
  // interrupted call (EINTR) leaves result empty and is repeated; any other error ends the loop.
  while (left > 0 && !result) {
    ssize_t written = ::write(fd, next, left);
    if (written < 0) {
      if (errno != EINTR) result = LastError();
      continue;
    }
    next += written;
    left -= static_cast<std::size_t>(written);
  }
  if (!result && ::fsync(fd) != 0) result = LastError();
  if (::close(fd) != 0 && !result) result = LastError();
  return result;
}

std::error_code ReadAll(const std::filesystem::path& path, std::string& bytes) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return LastError();
  std::error_code result;
  bytes.clear();
  char buffer[65536];
  for (;;) {
    ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      result = LastError();
      break;
    }
    if (got == 0) break;
    // A read error after this point leaves the bytes gathered so far, so callers must test the
    // returned code before using them.
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(fd);
  return result;
}

std::error_code MoveOver(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (::rename(from.c_str(), to.c_str()) != 0) return LastError();
  return {};
}

std::string ErrorText(const std::error_code& error) {
  return error.message();
}

std::error_code FlushDirectory(const std::filesystem::path& directory) {
  // Flushing a file doesn't guarantee that its directory entry is on the disk, so the directory
  // itself is opened and synced.
  int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return LastError();
  std::error_code result;
  if (::fsync(fd) != 0) result = LastError();
  ::close(fd);
  return result;
}

bool IsHiddenOrSystem(const std::filesystem::path& path) {
  std::string name = path.filename().string();
  return !name.empty() && name.front() == '.';
}

std::tm LocalTime(std::time_t time) {
  std::tm local{};
  localtime_r(&time, &local);
  return local;
}

#endif

}  // namespace pictra::platform
