#pragma once

#include <QString>
#include <filesystem>

namespace pictra {

// The widest preview a list entry's tooltip shows, in pixels.
inline constexpr int kPreviewWidth = 160;

// Tooltip text for a picture: a small upright preview of it above its name; the name alone
// when it cannot be read.
QString PreviewToolTip(const std::filesystem::path& picture, const QString& name);

}  // namespace pictra
