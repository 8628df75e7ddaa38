// The HTTP downloader as a module of its own, loaded on the first download: Qt Network and the
// Kerberos, GSSAPI and proxy libraries it brings took a fifth of the program's start-up before
// the first drawing, for an update check that most runs never make.

#include <QObject>

#include "HttpDownloader.h"
#include "HttpModule.h"

namespace quorvel {

class HttpModule final : public QObject, public IHttpModule {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QUORVEL_HTTP_MODULE_IID FILE "ModuleVersion.json")
    Q_INTERFACES(quorvel::IHttpModule)

public:
    std::unique_ptr<IDownloader> newDownloader() override
    {
        return std::make_unique<HttpDownloader>();
    }
};

} // namespace quorvel

#include "HttpModule.moc"
