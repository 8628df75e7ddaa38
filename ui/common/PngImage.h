#pragma once

#include <QImage>
#include <QString>

namespace quorvel {

// A PNG from the resources, read as PNG without guessing: a reader left to detect the format
// loads every image-format plugin (and Qt SVG with them) to ask each whether it knows the file,
// which a start pays for before its first window is drawn. A null image when it cannot be read.
// Any thread.
QImage PngImage(const QString& path);

} // namespace quorvel
