#pragma once

// Paths as UTF-8 text and back, the same on every system.

#include <filesystem>
#include <string>
#include <string_view>

namespace pictra {

// The path as UTF-8 text, for messages.
std::string PathText(const std::filesystem::path& path);

// The path of a UTF-8 file name, on every system.
std::filesystem::path PathFromUtf8(std::string_view name);

}  // namespace pictra
