#include <QApplication>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/FolderChoice.h"
#include "app/GermanTexts.h"
#include "app/QtText.h"
#include "app/Unit1.h"
#include "app/UserMessages.h"
#include "text/Messages.h"

// PICTRA works in the picture folder: the directory it is started in, or the one its command line
// names or asks for (pictra --help).
int main(int argc, char* argv[]) {
  // Help needs no window, and no display.
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--help" || argument == "-h") {
      std::fputs(pictra::msg::Usage().c_str(), stdout);
      return 0;
    }
  }
  QApplication application(argc, argv);
  pictra::InstallGermanQtTexts(application);
  pictra::MessageBoxes messages;
  // QApplication has taken its own options out of argv.
  const pictra::StartRequest start = pictra::InCurrentDirectory(
      pictra::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc)));

  namespace fs = std::filesystem;
  fs::path folder;
  switch (start.kind) {
    case pictra::StartRequest::Kind::kHelp:  // answered above
      return 0;
    case pictra::StartRequest::Kind::kError:
      std::fprintf(stderr, "%s\n", start.error.c_str());
      messages.ShowError(pictra::Text(start.error));
      return 2;
    case pictra::StartRequest::Kind::kChooseFolder:
      if (const auto chosen = pictra::ChoosePictureFolder()) {
        folder = *chosen;
      } else {
        return 0;  // cancelled: nothing is touched
      }
      break;
    case pictra::StartRequest::Kind::kFolder:
    case pictra::StartRequest::Kind::kHere:
      folder = start.folder;
      break;
  }
  std::error_code error;
  const fs::path absolute = fs::absolute(folder, error);
  if (error || !fs::is_directory(absolute, error)) {
    const std::string text = pictra::msg::NoSuchFolder(folder);
    std::fprintf(stderr, "%s\n", text.c_str());
    messages.ShowError(pictra::Text(text));
    return 2;
  }
  pictra::TForm1 form(messages, absolute);
  messages.SetParent(&form);
  form.show();
  return application.exec();
}
