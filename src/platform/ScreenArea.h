#pragma once
// The part of the screen that windows may take (the screen less its panels and task bars), and
// windows placed inside it.
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace dunmor {

// The available area, in pixels, of the screen a window stands on (the primary screen when it
// stands on none).
QRect AvailableArea(const QWidget* window);

// A place fitted into an area: its size cut to the area's, then moved as little as it takes to
// lie inside. An empty area leaves the place as it is.
QRect FittedInside(const QRect& place, const QRect& area);

// Makes a top-level window's native window when it has none yet, so that its frame and its
// screen are known before it is first shown.
void EnsureCreated(const QWidget* window);

// The frame the window system adds around a top-level window (border and caption); known once
// the window exists on the screen.
QSize FrameExtra(const QWidget* window);

// The largest inner size of a top-level window whose outer frame still fits the available area.
QSize RoomOnScreen(const QWidget* window);

// Moves a top-level window's outer frame to the given top left corner, then fits it into the
// available area: a window larger than the area, even one of fixed size, is made as large as the
// area, and the window is moved as little as it takes to lie inside. Gives how much its width and
// height were cut, so that a window can rearrange its controls.
QSize PlaceOnScreen(QWidget* window, const QPoint& frameTopLeft);

// Fits a top-level window into the available area where it stands.
QSize KeepOnScreen(QWidget* window);

// Centres a top-level window over another (by their outer frames; over the available area when
// there is none), then fits it into the available area.
QSize CentreOver(QWidget* window, const QWidget* over);

}  // namespace dunmor
