#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include "TextEncoding.h"

namespace quorvel {

// The bytes the file system gets for a file the program names itself. The directory is taken
// as the toolkit found it; the file's own name is written in the given character set, the one
// the file's content is in, so that a GBK system lists 子网划分结果.txt rather than the UTF-8
// bytes of it.
QByteArray NativeFilePath(const QString& path, TextEncoding nameEncoding);

// A file:// address for those bytes: each byte outside plain ASCII percent-encoded as it is, so
// the program that opens it finds the very same name.
QUrl NativeFileUrl(const QByteArray& nativePath);

} // namespace quorvel
