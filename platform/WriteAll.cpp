/*
 * Loops ::write until every byte is out, retrying after EINTR and moving past partial writes.
 */
#include "WriteAll.h"

#include <cerrno>
#include <unistd.h>

namespace quorvel {

int WriteAll(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            // Never 0, which would read as success.
            return errno != 0 ? errno : EIO;
        }
        if (written == 0)
            return ENOSPC;
        // A short write, say 10 of 30 bytes, leaves the remaining 20 for the next pass.
        data += written;
        size -= std::size_t(written);
    }
    return 0;
}

} // namespace quorvel
