#include <QApplication>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/FolderChoice.h"
#include "app/Language.h"
#include "app/QtText.h"
#include "app/Unit1.h"
#include "app/UserMessages.h"
#include "text/Messages.h"

namespace {

// A wrong start: the text on standard error, and in a box when a window can be shown; status 2.
int Refuse(int& argc, char* argv[], QApplication* application, pictra::Language language,
           const pictra::Message& message) {
  const std::string text = pictra::Render(message);
  std::fprintf(stderr, "%s\n", text.c_str());
  if (application == nullptr && !pictra::WindowSystemNamed()) return 2;
  std::unique_ptr<QApplication> own;
  if (application == nullptr) {
    own = std::make_unique<QApplication>(argc, argv);
    pictra::InstallLanguage(*own, language);
  }
  pictra::MessageBoxes().ShowError(pictra::Text(text));
  return 2;
}

}  // namespace

// PICTRA works in the picture folder: the directory it is started in, or the one its command line
// names or asks for (pictra --help). The command line is answered before the window system
// starts, so that help and a wrong start need no display. It speaks the system's language, German
// or English, from the first line on.
int main(int argc, char* argv[]) {
  using Kind = pictra::StartRequest::Kind;
  const pictra::Language language = pictra::SystemLanguage();
  pictra::UseLanguage(language);
  pictra::StartRequest start = pictra::WithFolderChecked(pictra::InCurrentDirectory(
      pictra::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc))));
  if (start.kind == Kind::kHelp) {
    std::fputs(pictra::Render(pictra::Say(pictra::MessageId::kUsage)).c_str(), stdout);
    return 0;
  }
  if (start.kind == Kind::kVersion) {
    std::fputs("PICTRA " PICTRA_VERSION "\n", stdout);
    return 0;
  }
  if (start.kind == Kind::kError) return Refuse(argc, argv, nullptr, language, start.error);

  // Qt takes its own options out of argv.
  QApplication application(argc, argv);
  pictra::InstallLanguage(application, language);
  if (start.kind == Kind::kChooseFolder) {
    const auto chosen = pictra::ChoosePictureFolder();
    if (!chosen) return 0;  // cancelled: nothing is touched
    start = pictra::WithFolderChecked({Kind::kFolder, *chosen, {}});
    if (start.kind == Kind::kError) return Refuse(argc, argv, &application, language, start.error);
  }
  pictra::MessageBoxes messages;
  pictra::TForm1 form(messages, start.folder);
  messages.SetParent(&form);
  form.show();
  return application.exec();
}
