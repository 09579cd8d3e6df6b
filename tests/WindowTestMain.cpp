// The main of the window's test programs: a Qt application in German, under the offscreen platform
// unless a platform is given (Wine's runs pass "-platform windows").

#include <gtest/gtest.h>

#include <QApplication>

#include "app/GermanTexts.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  if (!pictra::InstallGermanQtTexts(application)) return 2;
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
