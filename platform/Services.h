#pragma once

namespace quorvel {

class IDialogs;
class IClipboard;
class IDesktop;
class IDownloader;

// The side effects a window may cause, handed in by whoever creates it; tests hand in fakes.
struct Services {
    IDialogs* dialogs = nullptr;
    IClipboard* clipboard = nullptr;
    IDesktop* desktop = nullptr;
    IDownloader* downloader = nullptr;
};

} // namespace quorvel
