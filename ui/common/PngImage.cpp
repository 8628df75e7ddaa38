/*
 * Reads the file through a reader fixed to PNG, detection off.
 */
#include "PngImage.h"

#include <QImageReader>

namespace quorvel {

QImage PngImage(const QString& path)
{
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

} // namespace quorvel
