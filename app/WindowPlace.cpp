/*
 * Fits a designed rectangle, frame included, into one screen's free room and applies the result to
 * the window.
 */
#include "app/WindowPlace.h"

#include <QGuiApplication>
#include <QScreen>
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

void PlaceOnScreen(QWidget& window, const QRect& designed) {
  const QScreen* screen = QGuiApplication::screenAt(designed.center());
  if (screen == nullptr) screen = window.screen();
  const QRect placed =
      screen == nullptr ? designed : PlacedOnScreen(designed, screen->availableGeometry());
  const QSize frame = window.frameGeometry().size() - window.geometry().size();
  // resize() excludes the frame while move() includes it, so only the size is reduced.
  window.resize(placed.size() - frame);
  window.move(placed.topLeft());
}

}  // namespace pictra
