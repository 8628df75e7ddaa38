#pragma once

#include <QtPlugin>

#include <memory>

#include "Downloader.h"

namespace quorvel {

inline constexpr const char* kHttpModuleName = "quorvel-http";

// The HTTP module's interface: a new downloader, owned by the caller.
class IHttpModule {
public:
    virtual ~IHttpModule() = default;
    virtual std::unique_ptr<IDownloader> newDownloader() = 0;
};

} // namespace quorvel

// The number after the slash changes whenever the interface does.
#define QUORVEL_HTTP_MODULE_IID "org.quorvel.Http/1"
Q_DECLARE_INTERFACE(quorvel::IHttpModule, QUORVEL_HTTP_MODULE_IID)
