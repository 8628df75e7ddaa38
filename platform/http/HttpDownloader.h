#pragma once

#include <QNetworkAccessManager>
#include <QObject>

#include <chrono>

#include "Downloader.h"

namespace quorvel {

// HTTP downloads with Qt Network. Every fetch ends within the time limit: the limit covers the
// whole transfer, so a server that trickles bytes cannot hold the caller for ever. The body is
// counted as it arrives and the transfer is dropped as soon as it passes its cap, so a server
// that sends without end costs neither memory nor time.
class HttpDownloader final : public QObject, public IDownloader {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds DefaultTimeLimit{10'000};

    explicit HttpDownloader(std::chrono::milliseconds timeLimit = DefaultTimeLimit,
                            QObject* parent = nullptr);
    ~HttpDownloader() override;

    void fetch(const QUrl& url, qsizetype maxBytes, Done done) override;

private:
    std::chrono::milliseconds m_timeLimit;
    QNetworkAccessManager m_network;
};

} // namespace quorvel
