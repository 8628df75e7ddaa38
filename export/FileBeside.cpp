#include "FileBeside.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quorvel {

namespace {

// The file a symbolic link points to is the one replaced; the link itself stays.
std::string Resolved(const std::string& path)
{
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
        return path;
    }
    char resolved[PATH_MAX];
    return ::realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}

} // namespace

FileBeside::FileBeside(std::string target) : m_target(Resolved(target)) {}

FileBeside::~FileBeside()
{
    discard();
}

int FileBeside::fail(int error)
{
    discard();
    return error;
}

void FileBeside::discard()
{
    if (m_fd >= 0) {
        ::close(m_fd);
    }
    m_fd = -1;
    if (!m_temporary.empty()) {
        ::unlink(m_temporary.c_str());
    }
    m_temporary.clear();
}

int FileBeside::create()
{
    struct stat existing {};
    const bool exists = ::stat(m_target.c_str(), &existing) == 0;
    // Found now rather than after the whole file is written beside it.
    if (exists && S_ISDIR(existing.st_mode)) {
        return EISDIR;
    }
    if (exists && ::access(m_target.c_str(), W_OK) != 0) {
        return errno;
    }
    const std::size_t slash = m_target.rfind('/');
    const std::string directory = slash == std::string::npos ? "." : m_target.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? m_target : m_target.substr(slash + 1);
    // A hidden name beside the target, short enough for any file system that takes the target.
    std::string pattern = (slash == std::string::npos ? "" : directory) + "." +
                          name.substr(0, std::min<std::size_t>(name.size(), 200)) + ".XXXXXX";
    m_fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (m_fd < 0) {
        return errno;
    }
    m_temporary = pattern;
    if (exists) {
        ::fchmod(m_fd, existing.st_mode & 07777);
    } else {
        // mkstemp makes the file private; a new export is as readable as any new file.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(m_fd, 0666 & ~mask);
    }
    return 0;
}

int FileBeside::write(const char* data, std::size_t size)
{
    if (m_fd < 0) {
        return fail(EBADF);
    }
    while (size > 0) {
        const ssize_t done = ::write(m_fd, data, size);
        if (done < 0 && errno == EINTR) {
            continue;
        }
        if (done <= 0) {
            // A write that takes nothing is a full disk.
            return fail(done < 0 ? errno : ENOSPC);
        }
        data += done;
        size -= static_cast<std::size_t>(done);
    }
    return 0;
}

int FileBeside::close()
{
    if (m_fd < 0) {
        return 0;
    }
    const int closed = ::close(m_fd);
    m_fd = -1;
    return closed != 0 ? fail(errno) : 0;
}

int FileBeside::commit()
{
    if (m_temporary.empty()) {
        return fail(EBADF);
    }
    if (m_fd < 0) {
        m_fd = ::open(m_temporary.c_str(), O_RDONLY | O_CLOEXEC);
        if (m_fd < 0) {
            return fail(errno);
        }
    }
    // On disk before it takes the name, so a crash cannot leave an empty file in its place.
    if (::fdatasync(m_fd) != 0 && errno != EINVAL) {
        return fail(errno);
    }
    if (const int error = close()) {
        return error;
    }
    if (::rename(m_temporary.c_str(), m_target.c_str()) != 0) {
        return fail(errno);
    }
    m_temporary.clear();
    return 0;
}

} // namespace quorvel
