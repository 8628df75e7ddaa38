#include "AppIcon.h"

#include <QString>

#include "PngPicture.h"

namespace quorvel {

QIcon AppIcon()
{
    // The pictures rendered at build time; the window manager is given every size.
    static const QIcon icon = [] {
        QIcon pictures;
        for (int size : {16, 24, 32, 48, 64, 128})
            pictures.addPixmap(PngPicture(QStringLiteral(":/appicon/%1.png").arg(size)));
        return pictures;
    }();
    return icon;
}

QPixmap AppIconPicture()
{
    return PngPicture(QStringLiteral(":/appicon/128.png"));
}

} // namespace quorvel
