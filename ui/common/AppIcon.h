#pragma once

#include <QIcon>
#include <QPixmap>

namespace quorvel {

// The program's icon: every window shows it, and the about window shows its 128 x 128
// picture. Both come from the drawing in AppIconArt, rendered when the program is built.
QIcon AppIcon();
QPixmap AppIconPicture(); // 128 x 128

} // namespace quorvel
