/*
 * Finds a place for a top-level window so that it lies within the usable screen area.
 * placeOnScreen picks an owner and its screen and works out the size with frame; then placeWindow
 * centres a window without a position, while keepInside merely pulls in one that has its own. Both
 * end in inside, once for each axis.
 */
#include "platform/forms/placement.h"

#include "platform/forms/mdihost.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace forms {

namespace {

// In an area from 0 to 1000, a length of 300 at 900 moves back to 700.
int inside(int start, int length, int areaStart, int areaLength)
{
    // Top-left wins over bottom-right when the window is larger than the area.
    return std::max(areaStart, std::min(start, areaStart + areaLength - length));
}

QWidget *ownerOf(const QWidget *window)
{
    QWidget *active = QApplication::activeWindow();
    if (active && active != window && active->isVisible())
        return active;
    // The host may be embedded, so its top-level window is the one measured.
    if (QWidget *host = mdiHost(); host && host != window && host->isVisible())
        return host->window();
    return nullptr;
}

} // namespace

QPoint keepInside(const QRect &window, const QRect &screen)
{
    return {inside(window.x(), window.width(), screen.x(), screen.width()),
            inside(window.y(), window.height(), screen.y(), screen.height())};
}

QPoint placeWindow(QSize window, const QRect &owner, const QRect &screen)
{
    // An owner of 1000 pixels at 100 puts a window of 400 at 400.
    const QRect around = owner.isValid() ? owner : screen;
    const QPoint centred(around.x() + (around.width() - window.width()) / 2,
                         around.y() + (around.height() - window.height()) / 2);
    return keepInside(QRect(centred, window), screen);
}

void placeOnScreen(QWidget *window)
{
    if (!window || !window->isWindow()
        || (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        return;
    const QWidget *owner = ownerOf(window);
    const QRect ownerRect = owner ? owner->frameGeometry() : QRect();
    QScreen *screen = owner ? owner->screen() : nullptr;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect free = screen->availableGeometry();
    QSize size = window->frameGeometry().size();
    // A window never shown has no frame yet: the owner's frame (same window manager) stands in.
    if (owner && size == window->size())
        size += owner->frameGeometry().size() - owner->size();
    // Position (0, 0) counts as not placed yet, so a window put exactly there is centred too.
    const QPoint target = window->pos().isNull() ? placeWindow(size, ownerRect, free)
                                                 : keepInside(QRect(window->pos(), size), free);
    if (target != window->pos())
        window->move(target);
}

} // namespace forms
