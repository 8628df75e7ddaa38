#include "WindowShortcuts.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPointer>
#include <QWidget>

namespace quorvel {

namespace {

// Watches the whole application, because the focus can be on any control of the window,
// including ones created after this was installed; only the window's own controls are touched.
class MenuShortcutsFirst final : public QObject {
public:
    explicit MenuShortcutsFirst(QWidget* window) : QObject(window), m_window(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::ShortcutOverride || !watched->isWidgetType())
            return false;
        const auto* widget = static_cast<QWidget*>(watched);
        if (widget->window() != m_window)
            return false;
        const QKeySequence pressed(static_cast<QKeyEvent*>(event)->keyCombination());
        for (const QAction* action : m_window->findChildren<QAction*>()) {
            if (action->isEnabled() && !action->shortcut().isEmpty() &&
                action->shortcut() == pressed) {
                // Not accepted as an override: the key goes on to the shortcut map.
                event->ignore();
                return true;
            }
        }
        return false;
    }

private:
    QPointer<QWidget> m_window;
};

} // namespace

void KeepMenuShortcutsFirst(QWidget* window)
{
    qApp->installEventFilter(new MenuShortcutsFirst(window));
}

} // namespace quorvel
