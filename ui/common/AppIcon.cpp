#include "AppIcon.h"

#include <QString>

namespace quorvel {

QIcon AppIcon()
{
    // The files rendered at build time, read only when a size is first asked for.
    static const QIcon icon = [] {
        QIcon files;
        for (int size : {16, 24, 32, 48, 64, 128})
            files.addFile(QStringLiteral(":/appicon/%1.png").arg(size), QSize(size, size));
        return files;
    }();
    return icon;
}

QPixmap AppIconPicture()
{
    return QPixmap(QStringLiteral(":/appicon/128.png"));
}

} // namespace quorvel
