/*
 * Reads the file as PNG only, detection off, and returns a pixmap.
 */
#include "PngPicture.h"

#include <QImageReader>

namespace quorvel {

QPixmap PngPicture(const QString& path)
{
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

} // namespace quorvel
