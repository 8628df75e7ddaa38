#pragma once

#include <QString>

#include <memory>

#include "Downloader.h"

namespace quorvel {

// HTTP downloads through the module that holds Qt Network (see Modules.h), loaded on the first
// fetch. Should the module be missing or refused, every fetch fails as a download without a connection does.
class LazyHttpDownloader final : public IDownloader {
public:
    // `moduleDirectory`: where the module is looked for; the default is the program's own.
    explicit LazyHttpDownloader(QString moduleDirectory = QString());
    ~LazyHttpDownloader() override;

    void fetch(const QUrl& url, qsizetype maxBytes, Done done) override;
    // Whether the module is loaded (after a fetch).
    bool loaded() const { return m_loaded != nullptr; }

private:
    IDownloader* load();

    QString m_directory;
    bool m_tried = false;
    std::unique_ptr<IDownloader> m_loaded;
};

} // namespace quorvel
