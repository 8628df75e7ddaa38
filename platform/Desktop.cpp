/*
 * Opens pages and files through Qt's desktop services, a file path first turned into a native file
 * URL.
 */
#include "Desktop.h"

#include <QDesktopServices>

#include "NativePath.h"
#include "TextEncoding.h"

namespace quorvel {

bool SystemDesktop::openUrl(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}

bool SystemDesktop::openFile(const QString& path)
{
    return QDesktopServices::openUrl(NativeFileUrl(NativeFilePath(path, SystemTextEncoding())));
}

} // namespace quorvel
