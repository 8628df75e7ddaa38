#include "ReplacingFile.h"

#include <QRandomGenerator>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "ReplaceFallback.h"
#include "TemporaryName.h"
#include "WriteAll.h"

namespace quorvel {

namespace {

// The file a symbolic link points to is the one replaced, as an editor saving through the link
// would; the link itself stays.
QByteArray ResolvedTarget(const QByteArray& path)
{
    struct stat st {};
    if (lstat(path.constData(), &st) != 0 || !S_ISLNK(st.st_mode))
        return path;
    char resolved[PATH_MAX];
    return realpath(path.constData(), resolved) ? QByteArray(resolved) : path;
}

QByteArray DirectoryOf(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    return slash < 0 ? QByteArray(".") : path.left(slash == 0 ? 1 : slash);
}

QByteArray NameOf(const QByteArray& path)
{
    return path.mid(path.lastIndexOf('/') + 1);
}

// The longest name the directory's file system takes; the usual limit where it does not say.
qsizetype NameMax(const QByteArray& directory)
{
    const long limit = ::pathconf(directory.constData(), _PC_NAME_MAX);
    return limit > 0 ? qsizetype(limit) : qsizetype(NAME_MAX);
}

// Eight base-36 digits: about 2.8 * 10^12 names, so sixteen tries never all meet an old file.
QByteArray RandomSuffix()
{
    constexpr quint64 kNames = 36ull * 36 * 36 * 36 * 36 * 36 * 36 * 36;
    return QByteArray::number(QRandomGenerator::global()->generate64() % kNames, 36)
        .rightJustified(8, '0');
}

} // namespace

ReplacingFile::ReplacingFile(QByteArray nativePath) : m_target(ResolvedTarget(nativePath)) {}

ReplacingFile::~ReplacingFile()
{
    discard();
}

bool ReplacingFile::fail(int error)
{
    if (m_error == 0)
        m_error = error;
    return false;
}

void ReplacingFile::discard()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    if (!m_temporary.isEmpty())
        ::unlink(m_temporary.constData());
    m_temporary.clear();
}

bool ReplacingFile::open()
{
    struct stat existing {};
    const bool exists = ::stat(m_target.constData(), &existing) == 0;
    // Found now rather than after the whole text is written beside it.
    if (exists && S_ISDIR(existing.st_mode))
        return fail(EISDIR);
    if (exists && ::access(m_target.constData(), W_OK) != 0)
        return fail(errno);
    const QByteArray directory = DirectoryOf(m_target);
    const QByteArray name = NameOf(m_target);
    const qsizetype nameMax = NameMax(directory);
    if (name.size() > nameMax)
        return fail(ENAMETOOLONG);

    // A hidden name beside the target, unlikely to be anyone's file; never an existing one. It
    // is cut to the file system's limit, so a long name is still replaced whole.
    int createError = 0;
    for (int attempt = 0; attempt < 16 && m_fd < 0; ++attempt) {
        const QByteArray candidate = directory + '/' + TemporaryName(name, nameMax, RandomSuffix());
        m_fd = ::open(candidate.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (m_fd >= 0)
            m_temporary = candidate;
        else if ((createError = errno) != EEXIST)
            break;
    }
    if (m_fd >= 0) {
        // The replacement keeps the permissions of the file it replaces.
        if (exists)
            ::fchmod(m_fd, existing.st_mode & 07777);
        return true;
    }

    // A file that may not be written was refused above, so one that exists may be.
    if (FallbackAfterCreateFailure(createError, exists) != ReplaceFallback::WriteInPlace)
        return fail(createError);
    m_fd = ::open(m_target.constData(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (m_fd < 0)
        return fail(errno);
    m_inPlace = true;
    return true;
}

bool ReplacingFile::write(const char* data, std::size_t size)
{
    if (m_fd < 0 || m_error != 0)
        return false;
    if (const int error = WriteAll(m_fd, data, size)) {
        // A full disk gets the unfinished file's room back now, not when the save is given up.
        discard();
        return fail(error);
    }
    return true;
}

bool ReplacingFile::commit()
{
    if (m_fd < 0 || m_error != 0) {
        discard();
        return fail(EBADF);
    }
    // On disk before it takes the name, so a crash cannot leave an empty file in its place.
    if (!m_inPlace && ::fdatasync(m_fd) != 0 && errno != EINVAL) {
        const int error = errno;
        discard();
        return fail(error);
    }
    const int closed = ::close(m_fd);
    const int closeError = errno;
    m_fd = -1;
    if (closed != 0) {
        discard();
        return fail(closeError);
    }
    if (m_inPlace)
        return true;
    if (::rename(m_temporary.constData(), m_target.constData()) != 0) {
        const int error = errno;
        discard();
        return fail(error);
    }
    m_temporary.clear();
    return true;
}

} // namespace quorvel
