/*
 * Turns the start arguments into a StartRequest in steps that each take the request of the one
 * before. ParseCommandLine settles the kind from the text alone, InCurrentDirectory fills in the
 * folder of a kHere request, and WithFolderChecked looks on the disk and makes the folder
 * absolute. The later two hand back kinds that do not concern them unchanged, so an error or a
 * call for help passes through. A kHere request has no folder until InCurrentDirectory has run, so
 * that comes before the check.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "disk/DiskFiles.h"
#include "text/Messages.h"

namespace pictra {

namespace fs = std::filesystem;

namespace {

// Qt's own options, as its application, its widgets and its X11 platform take them from the
// command line, with one dash or two: those followed by a value, those that stand alone, and
// those that carry their value after "=".
constexpr std::string_view kQtOptionsWithValue[] = {
    // Qt's application and its widgets
    "platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry", "qwindowicon",
    "qwindowtitle", "session", "style", "stylesheet",
    // X11
    "geometry", "icon", "title", "display", "name", "visual"};
constexpr std::string_view kQtFlags[] = {"reverse", "testability", "widgetcount", "qdebug",
                                         "qdevel",  "nograb",      "dograb",      "sync"};
// Compared as prefixes: "-style=fusion" matches "style=" and no following argument is skipped.
constexpr std::string_view kQtOptionsWithEquals[] = {"style=", "stylesheet=", "qmljsdebugger="};

// An option's name without its dashes; empty for anything that is no option.
std::string_view OptionName(std::string_view argument) {
  // The two dashes are tested first; otherwise "--style" would yield "-style" and match no name.
  if (argument.starts_with("--")) return argument.substr(2);
  if (argument.starts_with("-")) return argument.substr(1);
  return {};
}

template <std::size_t N>
bool Among(std::string_view name, const std::string_view (&names)[N]) {
  return std::find(std::begin(names), std::end(names), name) != std::end(names);
}

}  // namespace

StartRequest ParseCommandLine(const std::vector<std::string>& arguments) {
  StartRequest request;
  bool choose = false;
  std::vector<std::string> folders;
  // Starts at the first element, so the program's own name must not be in arguments: it would
  // count as a folder.
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // Ends the parse here, so the first of help, version or an unknown option decides.
    if (argument == "--help" || argument == "-h") return {StartRequest::Kind::kHelp, {}, {}};
    if (argument == "--version") return {StartRequest::Kind::kVersion, {}, {}};
    const std::string_view name = OptionName(argument);
    if (argument == "--ordner-waehlen") {
      choose = true;
    } else if (Among(name, kQtOptionsWithValue)) {
      // Without the skip, "fusion" in "-style fusion" would be taken for a folder. As the last
      // argument, the option just ends the loop.
      ++i;  // for Qt, with its value
    } else if (Among(name, kQtFlags) ||
               std::any_of(std::begin(kQtOptionsWithEquals), std::end(kQtOptionsWithEquals),
                           [&](std::string_view option) { return name.starts_with(option); })) {
      // for Qt
    } else if (argument.starts_with("-") && argument != "-") {
      return {StartRequest::Kind::kError, {}, Say(MessageId::kUnknownOption, {argument})};
    } else {
      folders.push_back(argument);
    }
  }
  // Counted after the loop, so an unknown option anywhere is reported before surplus folders.
  if (folders.size() > 1) return {StartRequest::Kind::kError, {}, Say(MessageId::kTooManyFolders)};
  // A folder named wins over "--ordner-waehlen".
  if (!folders.empty()) return {StartRequest::Kind::kFolder, PathFromUtf8(folders[0]), {}};
  request.kind = choose ? StartRequest::Kind::kChooseFolder : StartRequest::Kind::kHere;
  return request;
}

StartRequest InCurrentDirectory(StartRequest request) {
  if (request.kind != StartRequest::Kind::kHere) return request;
  std::error_code error;
  request.folder = fs::current_path(error);
  if (error) return {StartRequest::Kind::kError, {}, Say(MessageId::kNoCurrentFolder, {error})};
  return request;
}

StartRequest WithFolderChecked(StartRequest request) {
  if (request.kind != StartRequest::Kind::kFolder && request.kind != StartRequest::Kind::kHere) {
    return request;
  }
  std::error_code error;
  const fs::path absolute = fs::absolute(request.folder, error);
  // If absolute failed, the default status counts as neither directory nor existing, which leads
  // to kNoSuchFolder.
  const fs::file_status status = error ? fs::file_status() : fs::status(absolute, error);
  if (fs::is_directory(status)) {
    request.folder = absolute;
    return request;
  }
  // Names the folder as the request held it, not its absolute form.
  const Message text = fs::exists(status) ? Say(MessageId::kNotAFolder, {request.folder})
                                          : Say(MessageId::kNoSuchFolder, {request.folder});
  return {StartRequest::Kind::kError, {}, text};
}

bool WindowSystemNamed() {
#ifdef _WIN32
  return true;
#else
  for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);
    // A variable set but empty counts as not set.
    if (value != nullptr && *value != '\0') return true;
  }
  return false;
#endif
}

}  // namespace pictra
