#pragma once

#include <QString>
#include <QUrl>

namespace quorvel {

// Opening a web page in the browser and a file in the desktop's viewer. Neither goes through a
// shell, so no address or path can turn into a command. The caller does not wait.
class IDesktop {
public:
    virtual ~IDesktop() = default;
    virtual void openUrl(const QUrl& url) = 0;
    virtual void openFile(const QString& path) = 0;
};

class SystemDesktop final : public IDesktop {
public:
    void openUrl(const QUrl& url) override;
    void openFile(const QString& path) override;
};

} // namespace quorvel
