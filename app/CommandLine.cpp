#include "app/CommandLine.h"

#include "disk/DiskFiles.h"
#include "text/Messages.h"

namespace pictra {

StartRequest ParseCommandLine(const std::vector<std::string>& arguments) {
  StartRequest request;
  bool choose = false;
  std::vector<std::string> folders;
  for (const std::string& argument : arguments) {
    if (argument == "--help" || argument == "-h") return {StartRequest::Kind::kHelp, {}, {}};
    if (argument == "--ordner-waehlen") {
      choose = true;
    } else if (argument.starts_with("-") && argument != "-") {
      return {StartRequest::Kind::kError, {}, msg::UnknownOption(argument)};
    } else {
      folders.push_back(argument);
    }
  }
  if (folders.size() > 1) return {StartRequest::Kind::kError, {}, msg::TooManyFolders()};
  if (!folders.empty()) return {StartRequest::Kind::kFolder, PathFromUtf8(folders[0]), {}};
  request.kind = choose ? StartRequest::Kind::kChooseFolder : StartRequest::Kind::kHere;
  return request;
}

StartRequest InCurrentDirectory(StartRequest request) {
  if (request.kind != StartRequest::Kind::kHere) return request;
  std::error_code error;
  request.folder = std::filesystem::current_path(error);
  if (error) return {StartRequest::Kind::kError, {}, msg::NoCurrentFolder(error)};
  return request;
}

}  // namespace pictra
