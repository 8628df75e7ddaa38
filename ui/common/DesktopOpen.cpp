/*
 * Asks the desktop service to open a web page or a file. When it reports failure, an OK box with
 * an exclamation icon appears over the given window, naming the page or file that could not be
 * opened.
 */
#include "DesktopOpen.h"

#include <QDir>
#include <QString>
#include <QUrl>

#include "Desktop.h"
#include "Dialogs.h"
#include "Messages.h"
#include "Services.h"

namespace quorvel {

void OpenPageOrSay(const Services& services, QWidget* window, const QUrl& page)
{
    if (services.desktop->openUrl(page))
        return;
    services.dialogs->ok(window, QString::fromUtf8(msg::CannotOpenPage).arg(page.toString()),
                         QString::fromUtf8(msg::CaptionError), DialogIcon::Exclamation);
}

void OpenFileOrSay(const Services& services, QWidget* window, const QString& path)
{
    if (services.desktop->openFile(path))
        return;
    // The path is shown in the platform's separators, for example backslashes on Windows.
    services.dialogs->ok(window,
                         QString::fromUtf8(msg::CannotOpenFile).arg(QDir::toNativeSeparators(path)),
                         QString::fromUtf8(msg::CaptionError), DialogIcon::Exclamation);
}

} // namespace quorvel
