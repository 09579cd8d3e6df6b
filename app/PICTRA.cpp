#include <QApplication>
#include <filesystem>

#include "GermanTexts.h"
#include "Unit1.h"
#include "UserMessages.h"

// PICTRA works in the directory it is started in; it takes no arguments.
int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  pictra::InstallGermanQtTexts(application);
  pictra::MessageBoxes messages;
  pictra::TForm1 form(messages, std::filesystem::current_path());
  messages.SetParent(&form);
  form.show();
  return application.exec();
}
