#include "AppIcon.h"

namespace quorvel {

QIcon AppIcon()
{
    return QIcon(AppIconPicture());
}

QPixmap AppIconPicture()
{
    QPixmap picture(128, 128);
    picture.fill(Qt::darkGreen);
    return picture;
}

} // namespace quorvel
