#pragma once

#include <QPixmap>

namespace quorvel {

// The program's icon drawn at any size. The build renders it once into the icon theme's sizes
// and the program's resources, so that no start pays for the drawing and its CJK bold face.
QPixmap RenderAppIcon(int size);

} // namespace quorvel
