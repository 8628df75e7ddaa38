#include "LazyHttpDownloader.h"

#include <QTimer>

#include "Modules.h"
#include "http/HttpModule.h"

namespace quorvel {

LazyHttpDownloader::LazyHttpDownloader(QString moduleDirectory)
    : m_directory(std::move(moduleDirectory))
{
}

// The module stays loaded to the end of the run: the downloader's code lives in it.
LazyHttpDownloader::~LazyHttpDownloader() = default;

IDownloader* LazyHttpDownloader::load()
{
    if (m_tried)
        return m_loaded.get();
    m_tried = true;
    if (auto* module = LoadModule<IHttpModule>(kHttpModuleName, nullptr, m_directory))
        m_loaded = module->newDownloader();
    return m_loaded.get();
}

void LazyHttpDownloader::fetch(const QUrl& url, qsizetype maxBytes, Done done)
{
    if (IDownloader* downloader = load()) {
        downloader->fetch(url, maxBytes, std::move(done));
        return;
    }
    // As every failure is told: once, later, on this thread.
    QTimer::singleShot(0, [done = std::move(done)] { done(std::nullopt); });
}

} // namespace quorvel
