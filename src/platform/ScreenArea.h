#pragma once
// The part of the screen that windows may take (the screen less its panels and task bars), and
// a window kept inside it.
#include <QRect>

class QWidget;

namespace dunmor {

// The available area, in pixels, of the screen a window stands on (the primary screen when it
// stands on none).
QRect AvailableArea(const QWidget* window);

// A place of the given size, moved as little as it takes to lie inside the area; a place larger
// than the area stands at its top left corner.
QRect KeptInside(const QRect& place, const QRect& area);

// Moves a top-level window so that its outer frame lies inside the available area.
void KeepOnScreen(QWidget* window);

}  // namespace dunmor
