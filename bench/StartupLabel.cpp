// Shows a window with one line of text, waits until it is shown, and ends: how much of the
// start-up any window with text pays for its fonts, beyond the empty window.
#include <QApplication>
#include <QLabel>
#include <QTest>

#include "PeakMemory.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QWidget window;
  window.resize(300, 465);
  QLabel label("Vor Programmstart die in Frage kommenden Bilder", &window);
  window.show();
  return pictra::bench::ReportPeakAndExit(QTest::qWaitForWindowExposed(&window));
}
