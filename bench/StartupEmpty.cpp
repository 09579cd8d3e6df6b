// Shows an empty Qt window, waits until it is shown, and ends: the start-up baseline.
#include <QApplication>
#include <QTest>
#include <QWidget>

#include "bench/PeakMemory.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QWidget window;
  window.resize(300, 465);
  window.show();
  return pictra::bench::ReportPeakAndExit(QTest::qWaitForWindowExposed(&window));
}
