#pragma once

#include <QString>
#include <QUrl>

namespace quorvel {

// Opening a web page in the browser and a file in the desktop's viewer. Neither goes through a
// shell, so no address or path can turn into a command. The caller does not wait; false when no
// program could be started for it (on a system without xdg-utils, for one).
class IDesktop {
public:
    virtual ~IDesktop() = default;
    virtual bool openUrl(const QUrl& url) = 0;
    virtual bool openFile(const QString& path) = 0;
};

class SystemDesktop final : public IDesktop {
public:
    bool openUrl(const QUrl& url) override;
    // The file's name is handed on in the bytes it was saved under (see NativeFilePath).
    bool openFile(const QString& path) override;
};

} // namespace quorvel
