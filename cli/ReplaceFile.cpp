/*
 * Replaces a file atomically. It makes a hidden temporary file next to the target with mkstemp,
 * gives it the old file's permission bits (or the umask default for a new file), writes all the
 * bytes, and runs fsync and close. It then renames the temporary over the target. The first
 * failing step's errno is kept, every later step is skipped, and the temporary is unlinked.
 */
#include "ReplaceFile.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quorvel::cli {

int ReplaceFile(const std::string& path, std::string_view bytes)
{
    const std::size_t slash = path.rfind('/');
    // For "plans/a.txt", directory is "plans/" and name is "a.txt", so the temporary is
    // "plans/.a.txt.XXXXXX". With no slash it is ".a.txt.XXXXXX" in the current directory.
    const std::string directory = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    struct stat existing {};
    const bool exists = ::stat(path.c_str(), &existing) == 0;
    if (exists && S_ISDIR(existing.st_mode)) {
        return EISDIR;
    }
    // Hidden beside the target, so that the rename stays on one file system.
    std::string temporary = (slash == std::string::npos ? std::string() : directory) + "." +
                            name + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        return errno;
    }
    mode_t mode = existing.st_mode & 07777;
    if (!exists) {
        // mkstemp makes the file private; a new plan gets what the user's umask allows.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    int error = ::fchmod(fd, mode) == 0 ? 0 : errno;
    for (std::size_t done = 0; error == 0 && done < bytes.size();) {
        const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
        // EINTR retries the same chunk. A short write advances done, and the loop writes the rest.
        if (wrote < 0 && errno != EINTR) {
            error = errno;
        } else if (wrote > 0) {
            done += static_cast<std::size_t>(wrote);
        }
    }
    if (error == 0 && ::fsync(fd) != 0) {
        error = errno;
    }
    if (::close(fd) != 0 && error == 0) {
        error = errno;
    }
    if (error == 0 && ::rename(temporary.c_str(), path.c_str()) != 0) {
        error = errno;
    }
    if (error != 0) {
        ::unlink(temporary.c_str());
    }
    return error;
}

} // namespace quorvel::cli
