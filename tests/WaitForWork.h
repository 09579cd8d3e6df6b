#pragma once

#include <QDeadlineTimer>
#include <QTest>

namespace pictra::testing {

// Spins the event loop until the window's work (Working()) has ended, its boxes and its end
// handled meanwhile; at most a minute.
template <class Window>
void WaitForWork(const Window& window) {
  const QDeadlineTimer deadline(60000);
  while (window.Working() && !deadline.hasExpired()) QTest::qWait(1);
}

}  // namespace pictra::testing
