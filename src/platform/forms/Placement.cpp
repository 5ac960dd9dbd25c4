#include "platform/forms/Placement.h"

#include "platform/forms/System.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace platform {

void centreWindow(QWidget* window, const QWidget* opener, bool overOpener, bool framed)
{
    makeRoomOnScreen(window);
    const QWidget* shown = opener ? opener->window() : nullptr;
    const QRect screen = (shown ? shown->screen() : QGuiApplication::primaryScreen())->availableGeometry();
    const QRect area = overOpener && shown ? shown->frameGeometry() : screen;
    QMargins decorations;
    if (framed && shown) {
        const QRect inner = shown->geometry(), outer = shown->frameGeometry();
        decorations = QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                               outer.bottom() - inner.bottom());
    }
    QRect frame(QPoint(), window->size().grownBy(decorations));
    frame.moveCenter(area.center());
    // Pulled onto the screen where it would run off, as over an opener moved into a corner.
    frame = keptOnScreen(frame, screen);
    // Placed by its client area: where a hidden window has no frame yet, a place given for its
    // frame would be taken for its client area and the frame would grow above it.
    window->setGeometry(QRect(frame.topLeft() + QPoint(decorations.left(), decorations.top()), window->size()));
}

QRect keptOnScreen(QRect rect, const QRect& screen)
{
    rect.moveRight(std::min(rect.right(), screen.right()));
    rect.moveBottom(std::min(rect.bottom(), screen.bottom()));
    rect.moveLeft(std::max(rect.left(), screen.left()));
    rect.moveTop(std::max(rect.top(), screen.top()));
    return rect;
}

bool windowSystemPlacesWindows()
{
    return QGuiApplication::platformName().startsWith(u"wayland");
}

}  // namespace platform
