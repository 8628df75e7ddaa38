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

void HttpDownloader::fetch(const QUrl& url, qsizetype maxBytes, Done done)
{
    QNetworkRequest request(url);
    // The transfer time-out only measures silence; the timer below bounds the total.
    request.setTransferTimeout(static_cast<int>(m_timeLimit.count()));
    QNetworkReply* reply = m_network.get(request);
    // Without a limit the reply buffers whatever arrives until it is read; one byte over the cap
    // is all it takes to know the body is too long.
    reply->setReadBufferSize(maxBytes + 1);

    auto* limit = new QTimer(reply);
    limit->setSingleShot(true);
    connect(limit, &QTimer::timeout, reply, &QNetworkReply::abort);
    limit->start(m_timeLimit);

    // The body is taken as it arrives, never more than one byte past the cap, and the transfer
    // ends there: a reply without end must not fill the memory.
    auto body = std::make_shared<QByteArray>();
    auto tooLong = std::make_shared<bool>(false);
    const auto take = [reply, body, tooLong, maxBytes] {
        if (*tooLong)
            return;
        body->append(reply->read(maxBytes + 1 - body->size()));
        if (body->size() > maxBytes) {
            *tooLong = true;
            reply->abort();
        }
    };
    connect(reply, &QNetworkReply::readyRead, this, take);
    // A declared length over the cap is refused before any of the body is read.
    connect(reply, &QNetworkReply::metaDataChanged, this, [reply, tooLong, maxBytes] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > maxBytes && !*tooLong) {
            *tooLong = true;
            reply->abort();
        }
    });

    // abort() from any limit ends in finished() as well; the shared flag keeps the answer to one
    // call whatever the order of events.
    auto answered = std::make_shared<bool>(false);
    connect(reply, &QNetworkReply::finished, this,
            [this, reply, answered, body, tooLong, take, done = std::move(done)] {
                reply->deleteLater();
                if (*answered)
                    return;
                *answered = true;
                const int status =
                    reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
                std::optional<QByteArray> answer;
                if (reply->error() == QNetworkReply::NoError && status >= 200 && status < 300) {
                    take(); // what arrived with the end of the transfer
                    if (!*tooLong)
                        answer = std::move(*body);
                }
                // Answered from the event loop rather than from inside the reply's signal, so a
                // caller that opens a modal box in done() does not run its loop under a reply
                // being finished.
                QTimer::singleShot(0, this, [done, answer = std::move(answer)] { done(answer); });
            });
}

} // namespace quorvel
