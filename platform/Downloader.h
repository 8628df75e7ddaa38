#pragma once

#include <QByteArray>
#include <QUrl>

#include <functional>
#include <optional>

namespace quorvel {

// Fetches an address into memory. done receives the body of a 2xx answer, or nothing for any
// failure (no connection, a time-out, another status). It is called exactly once, later, on
// the calling thread.
class IDownloader {
public:
    virtual ~IDownloader() = default;
    using Done = std::function<void(std::optional<QByteArray>)>;
    virtual void fetch(const QUrl& url, Done done) = 0;
};

} // namespace quorvel
