#pragma once

class QCoreApplication;

namespace pictra {

// Gives Qt's own texts (the edit fields' context menus, the boxes' buttons) in German, from Qt's
// translation built into the program. False when the translation could not be loaded.
bool InstallGermanQtTexts(QCoreApplication& application);

}  // namespace pictra
