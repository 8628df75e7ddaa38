#pragma once

// The one symbol of the HTTP module: a new downloader, owned by the caller.
namespace quorvel {
class IDownloader;
}

inline constexpr const char* kHttpModuleEntry = "quorvel_new_http_downloader";
inline constexpr const char* kHttpModuleName = "quorvel-http";
