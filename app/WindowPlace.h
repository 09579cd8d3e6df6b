#pragma once

#include <QRect>

class QWidget;

namespace pictra {

// Where a window drawn for designed (its frame included) goes on a screen whose free room is
// available: where designed, when it fits; otherwise no larger than available, and moved just as
// far as it must to lie inside it.
QRect PlacedOnScreen(const QRect& designed, const QRect& available);

// Places the shown top-level window, whose frame Qt knows now, by PlacedOnScreen of designed on
// the free room of the screen that holds designed's centre (else the window's own screen); and
// once more as soon as the window stands, should its real frame then reach beyond that room.
void PlaceOnScreen(QWidget& window, const QRect& designed);

}  // namespace pictra
