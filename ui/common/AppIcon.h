#pragma once

#include <QIcon>
#include <QPixmap>

namespace quorvel {

// The program's icon: every window shows it, and the about window shows its 128 x 128
// picture. Both come from the drawing in AppIconArt, rendered when the program is built.
QIcon AppIcon();
QPixmap AppIconPicture(); // 128 x 128

// Starts reading the icon's pictures on a thread of their own, for the first AppIcon() to take
// over; without it AppIcon() reads them itself. Once, after QApplication is made.
void StartReadingAppIcon();

} // namespace quorvel
