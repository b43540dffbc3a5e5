/*
 * Fits top-level windows inside the available area of their screen, measured by their outer
 * frames. PlaceOnScreen does the work: it makes the native window so the frame is known, fits the
 * wanted frame rectangle with FittedInside, shrinks the window by whatever was cut, and then moves
 * it. KeepOnScreen and CentreOver only choose the corner it starts from.
 */
#include "platform/ScreenArea.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace dunmor {

void EnsureCreated(const QWidget* window)
{
    // Calling winId() makes the native window; the attribute test skips the call when one already
    // exists.
    if (!window->testAttribute(Qt::WA_WState_Created)) window->winId();
}

QSize FrameExtra(const QWidget* window)
{
    const QSize extra = window->frameGeometry().size() - window->size();
    // Clamped at zero, so a frame that is not yet known adds nothing.
    return QSize(std::max(0, extra.width()), std::max(0, extra.height()));
}

QRect AvailableArea(const QWidget* window)
{
    QScreen* screen = window && window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

QRect FittedInside(const QRect& place, const QRect& area)
{
    if (area.isEmpty()) return place;
    QRect r(place.topLeft(), place.size().boundedTo(area.size()));
    // right() + 1 is the area's outer edge; for example, with an area from 0 to 1919 and a width
    // of 800, the largest allowed left edge is 1120.
    r.moveLeft(std::clamp(r.left(), area.left(), area.right() + 1 - r.width()));
    r.moveTop(std::clamp(r.top(), area.top(), area.bottom() + 1 - r.height()));
    return r;
}

QSize RoomOnScreen(const QWidget* window)
{
    const QRect area = AvailableArea(window);
    if (area.isEmpty()) return QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    return (area.size() - FrameExtra(window)).expandedTo(QSize(1, 1));
}

QSize PlaceOnScreen(QWidget* window, const QPoint& frameTopLeft)
{
    if (!window) return QSize();
    EnsureCreated(window);
    const QRect wanted(frameTopLeft, window->frameGeometry().size());
    const QRect fitted = FittedInside(wanted, AvailableArea(window));
    const QSize cut = wanted.size() - fitted.size();
    if (!cut.isNull()) {
        const QSize inner = window->size() - cut;
        // A fixed size stays fixed, at the area's size.
        const bool fixed = window->minimumSize() == window->maximumSize();
        window->setMinimumSize(window->minimumSize().boundedTo(inner));
        if (fixed) window->setMaximumSize(inner);
        window->resize(inner);
    }
    // move() places the window by pos(), while fitting was done on the frame, so the window is
    // shifted by how far the frame must move.
    window->move(window->pos() + (fitted.topLeft() - window->frameGeometry().topLeft()));
    return cut;
}

QSize KeepOnScreen(QWidget* window)
{
    return window ? PlaceOnScreen(window, window->frameGeometry().topLeft()) : QSize();
}

QSize CentreOver(QWidget* window, const QWidget* over)
{
    if (!window) return QSize();
    EnsureCreated(window);
    const QRect o = over ? over->frameGeometry() : AvailableArea(window);
    const QSize w = window->frameGeometry().size();
    return PlaceOnScreen(window, QPoint(o.x() + (o.width() - w.width()) / 2, o.y() + (o.height() - w.height()) / 2));
}

}  // namespace dunmor
