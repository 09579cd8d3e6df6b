#pragma once

// The few calls that differ between Windows and POSIX systems.

#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace pictra::platform {

// Creates or truncates path, writes bytes, flushes them to the disk and closes the file.
std::error_code WriteAndFlush(const std::filesystem::path& path, std::string_view bytes);

// Reads the whole file into bytes.
std::error_code ReadAll(const std::filesystem::path& path, std::string& bytes);

// Renames from to to, replacing an existing file to. The rename reaches the disk with the next
// FlushDirectory of the directory (on Windows at once).
std::error_code MoveOver(const std::filesystem::path& from, const std::filesystem::path& to);

// Makes the renames and deletions inside directory reach the disk.
std::error_code FlushDirectory(const std::filesystem::path& directory);

// The operating system's text for an error, UTF-8.
std::string ErrorText(const std::error_code& error);

// True for a file the user does not normally see (a dot file, or hidden or system on Windows).
bool IsHiddenOrSystem(const std::filesystem::path& path);

// The calendar time in the local time zone.
std::tm LocalTime(std::time_t time);

}  // namespace pictra::platform
