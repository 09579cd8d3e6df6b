#include "app/WindowPlace.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <algorithm>

namespace pictra {

QRect PlacedOnScreen(const QRect& designed, const QRect& available) {
  if (available.isEmpty()) return designed;
  const QSize size = designed.size().boundedTo(available.size());
  // right() is the last column inside, hence the + 1: with 1920 columns from 0 and a width of 800,
  // x = 1500 becomes 1120. Bounding the size first keeps clamp's limits in order.
  const int x = std::clamp(designed.x(), available.left(), available.right() + 1 - size.width());
  const int y = std::clamp(designed.y(), available.top(), available.bottom() + 1 - size.height());
  return QRect(QPoint(x, y), size);
}

namespace {

void Place(QWidget& window, const QRect& designed, const QScreen* screen) {
  const QRect placed =
      screen == nullptr ? designed : PlacedOnScreen(designed, screen->availableGeometry());
  const QSize frame = window.frameGeometry().size() - window.geometry().size();
  window.resize(placed.size() - frame);
  window.move(placed.topLeft());
}

}  // namespace

void PlaceOnScreen(QWidget& window, const QRect& designed) {
  const QScreen* screen = QGuiApplication::screenAt(designed.center());
  if (screen == nullptr) screen = window.screen();
  Place(window, designed, screen);
  // The frame Qt knows at the first show can differ from the one the system draws (a window
  // manager's, a scaled desktop's title bar): once the window stands, it is fitted again to the
  // frame it really has, should that reach beyond the free room.
  QTimer::singleShot(0, &window, [shown = QPointer<QWidget>(&window)] {
    if (shown == nullptr || shown->screen() == nullptr) return;
    if (shown->screen()->availableGeometry().contains(shown->frameGeometry())) return;
    Place(*shown, shown->frameGeometry(), shown->screen());
  });
}

}  // namespace pictra
