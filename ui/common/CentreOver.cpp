#include "CentreOver.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace quorvel {

void CentreOver(QWidget* window, const QWidget* owner)
{
    QRect area;
    if (owner && owner->isVisible()) {
        area = owner->frameGeometry();
    } else if (QScreen* screen = QGuiApplication::primaryScreen()) {
        area = screen->availableGeometry();
    } else {
        return;
    }
    QSize outer = window->frameGeometry().size();
    // A window not yet shown has no frame; the owner's frame is the best guess at the one it
    // will get.
    if (!window->isVisible() && owner && owner->isVisible())
        outer += owner->frameGeometry().size() - owner->geometry().size();
    window->move(area.x() + (area.width() - outer.width()) / 2,
                 area.y() + (area.height() - outer.height()) / 2);
}

} // namespace quorvel
