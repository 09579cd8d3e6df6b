// Starts the main window in the directory given, waits until it is shown, and ends.
#include <QApplication>
#include <QTest>

#include "app/Unit1.h"
#include "app/UserMessages.h"
#include "bench/PeakMemory.h"

int main(int argc, char* argv[]) {
  if (argc != 2) return 2;
  QApplication application(argc, argv);
  pictra::SilentMessages messages;
  pictra::TForm1 form(messages, argv[1]);
  form.show();
  return pictra::bench::ReportPeakAndExit(QTest::qWaitForWindowExposed(&form));
}
