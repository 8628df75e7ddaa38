#pragma once

#include <thread>

namespace quorvel {

// Loads fontconfig's configuration on a thread of its own. Reading it (a few dozen XML files)
// takes about as long as QApplication's connection to the display, and Qt would otherwise do it
// on the window's thread at the first text it measures. Started before QApplication, waited for
// before the first font is asked for; Qt then finds the configuration loaded.
class FontConfigLoader {
public:
    FontConfigLoader();
    ~FontConfigLoader();
    FontConfigLoader(const FontConfigLoader&) = delete;
    FontConfigLoader& operator=(const FontConfigLoader&) = delete;

    // Returns once the configuration is loaded (at once after the first call).
    void wait();

private:
    std::thread m_thread;
};

} // namespace quorvel
