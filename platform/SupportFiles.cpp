/*
 * Extracts embedded resources, looked up by type and number, into the temporary directory under
 * the names of a fixed table. ExtractSupportFiles builds each target path from the table and hands
 * it to a writer, by default WriteResourceFile. That writer opens the path without following a
 * link, checks that the opened descriptor is a regular file, and only then truncates and writes.
 */
#include "SupportFiles.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "WriteAll.h"

namespace quorvel {

const SupportFile kSupportFiles[11] = {
    {102, "CMDLGCHS.dll"}, {104, "DAO350.dll"},   {106, "Msjet35.dll"},  {107, "Msjint35.dll"},
    {108, "Msjter35.dll"}, {109, "Msrd2x35.dll"}, {110, "MSRDO20.dll"},  {111, "MSREPL35.dll"},
    {116, "VB5DB.dll"},    {117, "VB6CHS.dll"},   {118, "VB6STKIT.dll"},
};

QString TempDir()
{
    QString dir = QDir::tempPath();
    // The separator is added only where missing, so a temporary path that already ends in one does
    // not get a second.
    if (!dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    return dir;
}

bool WriteResourceFile(int number, const QString& type, const QString& path)
{
    QFile resource(QStringLiteral(":/%1/%2").arg(type).arg(number));
    if (!resource.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = resource.readAll();

    // No O_TRUNC here: truncating happens only once the target is known to be a regular file.
    // O_NONBLOCK keeps a FIFO planted at the path from blocking start-up.
    const QByteArray native = QFile::encodeName(path);
    const int fd =
        ::open(native.constData(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0644);
    if (fd < 0)
        return false;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::ftruncate(fd, 0) == 0 &&
              WriteAll(fd, bytes.constData(), std::size_t(bytes.size())) == 0;
    // A failed close also makes the write fail, since close can report an error the writes did
    // not.
    if (::close(fd) != 0)
        ok = false;
    return ok;
}

void ExtractSupportFiles(const QString& tempDir, const ResourceWriter& write)
{
    const QString type = QStringLiteral("CUSTOM");
    for (const SupportFile& file : kSupportFiles)
        write(file.number, type, QDir(tempDir).filePath(QString::fromLatin1(file.fileName)));
}

} // namespace quorvel
