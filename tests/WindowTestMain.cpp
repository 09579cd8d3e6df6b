// The main of the window's test programs: a Qt application in German, under the offscreen platform
// unless a platform is given (Wine's runs pass "-platform windows").

#include <gtest/gtest.h>

#include <QApplication>

#include "app/Language.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  // German, whatever the machine's language; tests of English switch to it and back.
  if (!pictra::InstallLanguage(application, pictra::Language::kGerman)) return 2;
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
