#pragma once

#include <QIcon>
#include <QPixmap>

namespace quorvel {

// The program's icon, drawn by the program itself: every window shows it, and the about
// window shows its 128 x 128 picture.
QIcon AppIcon();
QPixmap AppIconPicture(); // 128 x 128
// The same drawing at any size, for the desktop's icon theme.
QPixmap RenderAppIcon(int size);

} // namespace quorvel
