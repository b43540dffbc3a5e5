#include "platform/ScreenArea.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace dunmor {

QRect AvailableArea(const QWidget* window)
{
    QScreen* screen = window && window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

QRect KeptInside(const QRect& place, const QRect& area)
{
    if (area.isEmpty()) return place;
    QRect r = place;
    r.moveLeft(std::max(area.left(), std::min(r.left(), area.right() + 1 - r.width())));
    r.moveTop(std::max(area.top(), std::min(r.top(), area.bottom() + 1 - r.height())));
    return r;
}

void KeepOnScreen(QWidget* window)
{
    const QRect frame = window->frameGeometry();
    const QRect kept = KeptInside(frame, AvailableArea(window));
    if (kept.topLeft() != frame.topLeft()) window->move(window->pos() + (kept.topLeft() - frame.topLeft()));
}

}  // namespace dunmor
