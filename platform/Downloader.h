#pragma once

#include <QByteArray>
#include <QUrl>

#include <functional>
#include <optional>

namespace quorvel {

// Fetches an address into memory. done receives the body of a 2xx answer of at most maxBytes,
// or nothing for any failure (no connection, a time-out, another status, a longer body). It is
// called exactly once, later, on the calling thread. No more than maxBytes + 1 bytes of the body
// are ever held, whatever the server sends.
class IDownloader {
public:
    virtual ~IDownloader() = default;
    using Done = std::function<void(std::optional<QByteArray>)>;
    virtual void fetch(const QUrl& url, qsizetype maxBytes, Done done) = 0;
};

} // namespace quorvel
