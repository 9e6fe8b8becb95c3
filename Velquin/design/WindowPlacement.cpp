#include "design/WindowPlacement.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace velquin::windowPlacement {

QRect fit(QSize preferred, QSize minimum, const QRect& available, const QMargins& frame) {
    const QSize room = available.size().shrunkBy(frame);
    QSize size = preferred.boundedTo(room).expandedTo(minimum);
    // A minimum larger than the area: the window is as large as the area lets it be, and what
    // remains reachable is its top left, with the title bar.
    size = size.boundedTo(room.expandedTo(QSize(1, 1)));
    const QRect outer(QPoint(), size.grownBy(frame));
    const int x = available.left() + std::max(0, (available.width() - outer.width()) / 2);
    const int y = available.top() + std::max(0, (available.height() - outer.height()) / 2);
    return QRect(QPoint(x + frame.left(), y + frame.top()), size);
}

QRect availableAtPointer() {
    const QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

void placeAtPointer(QWidget* window, QSize preferred, QSize minimum) {
    const QRect area = availableAtPointer();
    if (area.isEmpty()) {
        window->resize(preferred);
        return;
    }
    const QRect geometry = fit(preferred, minimum, area);
    // A minimum larger than the screen would push the window past its edges.
    window->setMinimumSize(window->minimumSize().boundedTo(geometry.size()));
    window->resize(geometry.size());
    // A window's position is its frame's.
    window->move(geometry.topLeft() - QPoint(assumedFrame.left(), assumedFrame.top()));
}

} // namespace velquin::windowPlacement
