/*
 * Gives a label a click of its own through an event filter: a left press sets a flag and is
 * swallowed, and a left release inside the label with the flag set runs the callback.
 */
#include "LinkLabel.h"

#include <QLabel>
#include <QMouseEvent>

namespace quorvel {

// The label is the filter's parent, so the filter is deleted with it and install keeps no pointer
// to it.
LinkLabel::LinkLabel(QLabel* label, std::function<void()> onClick)
    : QObject(label), m_onClick(std::move(onClick))
{
}

void LinkLabel::install(QLabel* label, std::function<void()> onClick)
{
    label->setCursor(Qt::PointingHandCursor);
    label->installEventFilter(new LinkLabel(label, std::move(onClick)));
}

bool LinkLabel::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonRelease)
        return QObject::eventFilter(watched, event);
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton)
        return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonPress) {
        m_pressed = true;
        return true;
    }
    // Like a button: letting go outside the label takes the click back.
    const bool click =
        m_pressed && static_cast<QWidget*>(watched)->rect().contains(mouse->position().toPoint());
    m_pressed = false;
    if (click)
        m_onClick();
    return true;
}

} // namespace quorvel
