/*
 * Overrides the proxy style's standardIcon for the two tool-bar extension arrows, building each
 * icon from Qt's bundled PNG resources read through PngImage; every other icon comes from the base
 * style.
 */
#include "ProgramStyle.h"

#include <QGuiApplication>
#include <QStyleOption>

#include "PngImage.h"

namespace quorvel {

namespace {

// Qt's own pictures of the extension arrows, at the sizes it ships.
QIcon ExtensionArrow(const char* name, std::initializer_list<int> sizes)
{
    QIcon icon;
    for (int size : sizes)
        icon.addPixmap(QPixmap::fromImage(
            PngImage(QStringLiteral(":/qt-project.org/styles/commonstyle/images/%1-%2.png")
                         .arg(QLatin1String(name))
                         .arg(size))));
    return icon;
}

} // namespace

QIcon ProgramStyle::standardIcon(StandardPixmap which, const QStyleOption* option,
                                 const QWidget* widget) const
{
    // Without an option, the application's layout direction decides; only the horizontal arrow has
    // a mirrored picture.
    const bool rightToLeft = option ? option->direction == Qt::RightToLeft
                                    : QGuiApplication::layoutDirection() == Qt::RightToLeft;
    if (which == SP_ToolBarHorizontalExtensionButton)
        return ExtensionArrow(rightToLeft ? "toolbar-ext-h-rtl" : "toolbar-ext-h", {8, 16, 32});
    if (which == SP_ToolBarVerticalExtensionButton)
        return ExtensionArrow("toolbar-ext-v", {5, 10, 20});
    return QProxyStyle::standardIcon(which, option, widget);
}

} // namespace quorvel
