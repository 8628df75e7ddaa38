#include "LegacyWindowName.h"

#include <langinfo.h>

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPlatformSurfaceEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <cstring>

#ifdef QUORVEL_HAS_XLIB
#include <QtGui/qguiapplication_platform.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#endif

namespace quorvel {

#ifdef QUORVEL_HAS_XLIB
namespace {

void WriteLegacyName(Display* display, QWindow* window)
{
    if (!window->handle())
        return;
    QByteArray title = window->title().toUtf8();
    char* list[] = {title.data()};
    XTextProperty property{};
    // Typed UTF8_STRING rather than COMPOUND_TEXT: Xlib's GBK locale writes compound text
    // with a "gbk-0" segment that its own reader then decodes wrongly when Latin text follows
    // ("禾岚 v2.4" comes back with " v2.4" shifted into the upper half), while readers in
    // every locale convert UTF8_STRING correctly.
    if (Xutf8TextListToTextProperty(display, list, 1, XUTF8StringStyle, &property) < Success)
        return;
    XSetWMName(display, static_cast<::Window>(window->winId()), &property);
    XFree(property.value);
    XFlush(display);
}

class LegacyNameWriter : public QObject {
public:
    LegacyNameWriter(Display* display, QObject* parent) : QObject(parent), m_display(display) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        QWindow* window = nullptr;
        switch (event->type()) {
        case QEvent::PlatformSurface:
            if (static_cast<QPlatformSurfaceEvent*>(event)->surfaceEventType() ==
                QPlatformSurfaceEvent::SurfaceCreated)
                window = qobject_cast<QWindow*>(watched);
            break;
        case QEvent::WindowTitleChange:
        case QEvent::ModifiedChange:
        case QEvent::Show:
            if (auto* widget = qobject_cast<QWidget*>(watched); widget && widget->isWindow())
                window = widget->windowHandle();
            break;
        default:
            break;
        }
        if (window && window->isTopLevel()) {
            // Queued: Qt writes its own WM_NAME after some of these events are sent.
            QMetaObject::invokeMethod(
                this,
                [this, target = QPointer<QWindow>(window)] {
                    if (target)
                        WriteLegacyName(m_display, target);
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    Display* m_display;
};

} // namespace

void KeepLegacyWindowNamesReadable(QApplication& app)
{
    if (std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0)
        return;
    auto* x11 = app.nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->display())
        return;
    app.installEventFilter(new LegacyNameWriter(x11->display(), &app));
}
#else
void KeepLegacyWindowNamesReadable(QApplication&) {}
#endif

} // namespace quorvel
