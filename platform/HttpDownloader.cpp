#include "HttpDownloader.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <memory>

namespace quorvel {

HttpDownloader::HttpDownloader(std::chrono::milliseconds timeLimit, QObject* parent)
    : QObject(parent), m_timeLimit(timeLimit)
{
}

// Replies still running are dropped without an answer: whoever asked is going away with us.
HttpDownloader::~HttpDownloader()
{
    for (QNetworkReply* reply : m_network.findChildren<QNetworkReply*>()) {
        reply->disconnect(this);
        reply->abort();
    }
}

void HttpDownloader::fetch(const QUrl& url, Done done)
{
    QNetworkRequest request(url);
    // The transfer time-out only measures silence; the timer below bounds the total.
    request.setTransferTimeout(static_cast<int>(m_timeLimit.count()));
    QNetworkReply* reply = m_network.get(request);

    auto* limit = new QTimer(reply);
    limit->setSingleShot(true);
    connect(limit, &QTimer::timeout, reply, &QNetworkReply::abort);
    limit->start(m_timeLimit);

    // abort() from either limit ends in finished() as well; the shared flag keeps the answer to
    // one call whatever the order of events.
    auto answered = std::make_shared<bool>(false);
    connect(reply, &QNetworkReply::finished, this, [this, reply, answered, done = std::move(done)] {
        reply->deleteLater();
        if (*answered)
            return;
        *answered = true;
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        std::optional<QByteArray> body;
        if (reply->error() == QNetworkReply::NoError && status >= 200 && status < 300)
            body = reply->readAll();
        // Answered from the event loop rather than from inside the reply's signal, so a caller
        // that opens a modal box in done() does not run its loop under a reply being finished.
        QTimer::singleShot(0, this, [done, body = std::move(body)] { done(body); });
    });
}

} // namespace quorvel
