#include "FontConfigLoader.h"

#include <fontconfig/fontconfig.h>

#include <system_error>

namespace quorvel {

FontConfigLoader::FontConfigLoader()
{
    // A failure here is Qt's to meet again and report when it loads the configuration itself.
    try {
        m_thread = std::thread([] { FcInit(); });
    } catch (const std::system_error&) {
        // No thread to spare: Qt loads it on the window's thread, as it would anyway.
    }
}

FontConfigLoader::~FontConfigLoader()
{
    wait();
}

void FontConfigLoader::wait()
{
    if (m_thread.joinable())
        m_thread.join();
}

} // namespace quorvel
