#include "CentreOver.h"

#include <QGuiApplication>
#include <QPoint>
#include <QRect>
#include <QScreen>
#include <QWidget>

namespace quorvel {

namespace {

QPoint Centre(const QRect& area, const QSize& outer)
{
    return {area.x() + (area.width() - outer.width()) / 2,
            area.y() + (area.height() - outer.height()) / 2};
}

QPoint KeepTopLeftIn(const QRect& area, QPoint place)
{
    return {qMax(place.x(), area.x()), qMax(place.y(), area.y())};
}

} // namespace

QPoint CentredIn(const QRect& area, const QSize& outer)
{
    return KeepTopLeftIn(area, Centre(area, outer));
}

void CentreOver(QWidget* window, const QWidget* owner)
{
    QRect area;
    QScreen* screen = QGuiApplication::primaryScreen();
    if (owner && owner->isVisible()) {
        area = owner->frameGeometry();
        if (owner->screen())
            screen = owner->screen();
    } else if (screen) {
        area = screen->availableGeometry();
    } else {
        return;
    }
    QSize outer = window->frameGeometry().size();
    // A window not yet shown has no frame; the owner's frame is the best guess at the one it
    // will get.
    if (!window->isVisible() && owner && owner->isVisible())
        outer += owner->frameGeometry().size() - owner->geometry().size();
    // Over an owner smaller than the window, or near the screen's top, the window may reach past
    // the owner's edges but its title bar stays on the screen.
    QPoint place = Centre(area, outer);
    if (screen)
        place = KeepTopLeftIn(screen->availableGeometry(), place);
    window->move(place);
}

} // namespace quorvel
