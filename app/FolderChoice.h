#pragma once

#include <filesystem>
#include <optional>

class QWidget;

namespace pictra {

// Asks for the picture folder with a folder dialog, titled "Bildverzeichnis für PICTRA wählen",
// opening at the home directory; nullopt when the user cancels.
std::optional<std::filesystem::path> ChoosePictureFolder(QWidget* parent = nullptr);

}  // namespace pictra
