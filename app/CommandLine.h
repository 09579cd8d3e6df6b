#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "base/Message.h"

namespace pictra {

// What PICTRA's command line asks for. Started without arguments, PICTRA works in the directory
// it is started in; a menu entry or a file manager names the picture folder, or asks for one.
struct StartRequest {
  enum class Kind {
    kHere,          // no arguments: the current directory
    kChooseFolder,  // --ordner-waehlen alone: a folder dialog first
    kFolder,        // a folder given, with or without --ordner-waehlen
    kHelp,          // --help or -h
    kVersion,       // --version
    kError,         // anything else; error says why
  };
  Kind kind = Kind::kHere;
  std::filesystem::path folder;
  Message error;
};

// The request of the arguments after the program's name, as they are before Qt starts: Qt's own
// options (-platform windows, -style Fusion, -reverse, ...) and their values are left for Qt.
StartRequest ParseCommandLine(const std::vector<std::string>& arguments);

// request, and for kHere the current directory as its folder. A current directory that cannot be
// told (deleted while the shell stood in it, as a rule) makes it kError, with the cause.
StartRequest InCurrentDirectory(StartRequest request);

// request, and for kFolder and kHere its folder made absolute. A folder that does not exist, or
// that is a file, makes it kError.
StartRequest WithFolderChecked(StartRequest request);

// Whether a window can be shown to tell the user of a wrong start: always on Windows; elsewhere
// when the environment names Qt's platform, an X display or a Wayland display.
bool WindowSystemNamed();

}  // namespace pictra
