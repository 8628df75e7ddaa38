// An HTTP module as an older build of the program made it: the right interface, another
// version in its metadata. Its code must never run.

#include <QObject>

#include <cstdlib>

#include "HttpModule.h"

namespace quorvel {

class OtherVersionModule final : public QObject, public IHttpModule {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QUORVEL_HTTP_MODULE_IID FILE "OtherVersion.json")
    Q_INTERFACES(quorvel::IHttpModule)

public:
    OtherVersionModule() { std::abort(); }
    std::unique_ptr<IDownloader> newDownloader() override { return nullptr; }
};

} // namespace quorvel

#include "OtherVersionModule.moc"
