/*
 * Builds the bytes a file system gets for a path by re-encoding only its last component, then
 * wraps such bytes in a file URL.
 */
#include "NativePath.h"

#include <QFile>
#include <QFileInfo>

namespace quorvel {

QByteArray NativeFilePath(const QString& path, TextEncoding nameEncoding)
{
    // Without a slash, slash is -1, so the whole path is the name and no directory bytes come
    // first.
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const QString name = path.mid(slash + 1);
    QByteArray native = slash >= 0 ? QFile::encodeName(path.left(slash + 1)) : QByteArray();
    native += TextEncoder::encodeAll(name.toStdString(), nameEncoding);
    return native;
}

QUrl NativeFileUrl(const QByteArray& nativePath)
{
    return QUrl::fromEncoded("file://" + nativePath.toPercentEncoding("/"), QUrl::StrictMode);
}

} // namespace quorvel
