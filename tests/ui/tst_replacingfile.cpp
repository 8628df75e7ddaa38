#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include "LockedDirectory.h"
#include "ReplaceFallback.h"
#include "ReplacingFile.h"
#include "TemporaryName.h"

using namespace quorvel;
using quorvel::testing::LockedDirectory;

Q_DECLARE_METATYPE(quorvel::ReplaceFallback)

namespace {

QByteArray ReadFile(const QByteArray& path)
{
    QFile file(QFile::decodeName(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool WriteFile(const QByteArray& path, const QByteArray& bytes)
{
    QFile file(QFile::decodeName(path));
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

ino_t Inode(const QByteArray& path)
{
    struct stat st {};
    return ::stat(path.constData(), &st) == 0 ? st.st_ino : 0;
}

// Every name in the directory, hidden ones included, as the file system holds them.
QStringList Names(const QString& directory)
{
    QStringList names = QDir(directory).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    return names;
}

// The whole save as the results file does it: open, write, put in place.
struct Save {
    bool opened = false;
    bool written = false;
    bool committed = false;
    int error = 0;
};

Save SaveText(const QByteArray& path, const QByteArray& text)
{
    ReplacingFile file(path);
    Save save;
    save.opened = file.open();
    save.written = save.opened && file.write(text.constData(), std::size_t(text.size()));
    save.committed = save.written && file.commit();
    save.error = file.error();
    return save;
}

// A tmpfs of a few pages mounted on a fresh directory for as long as this lives, so that a
// disk can be filled without filling the machine's. Needs root; mounted() says whether it was.
class SmallFileSystem {
public:
    explicit SmallFileSystem(const QByteArray& options)
    {
        const QByteArray path = QFile::encodeName(m_dir.path());
        m_mounted = m_dir.isValid() && ::mount("tmpfs", path.constData(), "tmpfs",
                                               MS_NOSUID | MS_NODEV, options.constData()) == 0;
        if (!m_mounted)
            m_error = errno;
    }
    ~SmallFileSystem()
    {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
    }
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    bool mounted() const { return m_mounted; }
    int error() const { return m_error; }
    QString path() const { return m_dir.path(); }
    QByteArray filePath(const QByteArray& name) const
    {
        return QFile::encodeName(m_dir.path()) + '/' + name;
    }

private:
    QTemporaryDir m_dir; // outlives the mount on it
    bool m_mounted = false;
    int m_error = 0;
};

// Writes into a new file until the file system refuses; the error number it refused with.
int FillUp(const QByteArray& path)
{
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        return errno;
    const QByteArray block(4096, 'x');
    int error = 0;
    while (error == 0) {
        if (::write(fd, block.constData(), std::size_t(block.size())) < 0 && errno != EINTR)
            error = errno;
    }
    ::close(fd);
    return error;
}

} // namespace

class TestReplacingFile : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void fallsBackOnlyWhereTheDirectoryRefuses_data();
    void fallsBackOnlyWhereTheDirectoryRefuses();
    void temporaryNameFitsTheLimit_data();
    void temporaryNameFitsTheLimit();

    void longNameIsReplacedThroughANewFile_data();
    void longNameIsReplacedThroughANewFile();
    void fullDiskKeepsTheOldFile_data();
    void fullDiskKeepsTheOldFile();
    void lockedDirectoryIsWrittenInPlace();
    void lockedDirectoryWithoutTheFileCreatesNothing();
};

void TestReplacingFile::initTestCase()
{
    // The test's mounts in a namespace of its own where root may have one, so that one left
    // behind by a crash is gone with the process; elsewhere they are still unmounted at the end.
    if (geteuid() == 0 && ::unshare(CLONE_NEWNS) == 0)
        ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr);
}

void TestReplacingFile::fallsBackOnlyWhereTheDirectoryRefuses_data()
{
    QTest::addColumn<int>("createError");
    QTest::addColumn<bool>("fileWritable");
    QTest::addColumn<ReplaceFallback>("expected");
    const auto fail = ReplaceFallback::Fail;
    const auto inPlace = ReplaceFallback::WriteInPlace;
    QTest::newRow("no permission in the directory") << EACCES << true << inPlace;
    QTest::newRow("immutable directory") << EPERM << true << inPlace;
    QTest::newRow("no permission, no writable file") << EACCES << false << fail;
    QTest::newRow("immutable directory, no writable file") << EPERM << false << fail;
    // Truncating the old file first would lose it to the very failure that follows.
    QTest::newRow("full disk") << ENOSPC << true << fail;
    QTest::newRow("full quota") << EDQUOT << true << fail;
    QTest::newRow("read-only file system") << EROFS << true << fail;
    QTest::newRow("name too long") << ENAMETOOLONG << true << fail;
    QTest::newRow("too many open files") << EMFILE << true << fail;
    QTest::newRow("input/output error") << EIO << true << fail;
    QTest::newRow("no such directory") << ENOENT << true << fail;
    QTest::newRow("every name taken") << EEXIST << true << fail;
}

void TestReplacingFile::fallsBackOnlyWhereTheDirectoryRefuses()
{
    QFETCH(int, createError);
    QFETCH(bool, fileWritable);
    QFETCH(ReplaceFallback, expected);
    QCOMPARE(FallbackAfterCreateFailure(createError, fileWritable), expected);
}

void TestReplacingFile::temporaryNameFitsTheLimit_data()
{
    const QByteArray he("\xE7\xA6\xBE"); // 禾, three bytes in UTF-8
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<qsizetype>("nameMax");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("short name, whole")
        << QByteArray("results.txt") << qsizetype(255) << QByteArray(".results.txt.0a1b2c3d");
    QTest::newRow("just fits") << QByteArray(245, 'a') << qsizetype(255)
                               << '.' + QByteArray(245, 'a') + ".0a1b2c3d";
    QTest::newRow("250 bytes, start kept")
        << QByteArray(250, 'a') << qsizetype(255) << '.' + QByteArray(245, 'a') + ".0a1b2c3d";
    // 245 bytes would end two bytes into the 82nd character: 81 whole ones are kept.
    QTest::newRow("UTF-8 not cut inside a character")
        << he.repeated(85) << qsizetype(255) << '.' + he.repeated(81) + ".0a1b2c3d";
    QTest::newRow("UTF-8 cut between characters")
        << he.repeated(85) << qsizetype(253) << '.' + he.repeated(81) + ".0a1b2c3d";
    QTest::newRow("old 14-byte limit")
        << QByteArray("results.txt") << qsizetype(14) << QByteArray(".resu.0a1b2c3d");
}

void TestReplacingFile::temporaryNameFitsTheLimit()
{
    QFETCH(QByteArray, name);
    QFETCH(qsizetype, nameMax);
    QFETCH(QByteArray, expected);
    const QByteArray temporary = TemporaryName(name, nameMax, "0a1b2c3d");
    QCOMPARE(temporary, expected);
    QVERIFY(temporary.size() <= nameMax);
    QVERIFY(temporary != '.' + name); // never a name the user could have given a file
}

void TestReplacingFile::longNameIsReplacedThroughANewFile_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("newText");
    QTest::newRow("250 bytes") << QByteArray(246, 'r').append(".txt") << QByteArray("new\r\n");
    QTest::newRow("255 bytes, the limit")
        << QByteArray(251, 'r').append(".txt") << QByteArray("new results\r\n").repeated(500);
    QTest::newRow("255 bytes of UTF-8")
        << QByteArray("\xE5\xAD\x90").repeated(85) << QByteArray("new\r\n");
}

// A hard link to the old file still holds the old text: it was replaced, not rewritten.
void TestReplacingFile::longNameIsReplacedThroughANewFile()
{
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, newText);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray base = QFile::encodeName(dir.path()) + '/';
    const QByteArray target = base + name;
    const QByteArray link = base + "link";
    const QByteArray oldText = "old results\r\n";
    QVERIFY(WriteFile(target, oldText));
    QCOMPARE(::link(target.constData(), link.constData()), 0);
    const ino_t oldInode = Inode(target);

    const Save save = SaveText(target, newText);

    QVERIFY(save.committed);
    QCOMPARE(save.error, 0);
    QCOMPARE(ReadFile(target), newText);
    QCOMPARE(ReadFile(link), oldText);
    QVERIFY(Inode(target) != oldInode);
    QCOMPARE(Names(dir.path()).size(), 2); // the target and the link, nothing left beside them
}

void TestReplacingFile::fullDiskKeepsTheOldFile_data()
{
    QTest::addColumn<QByteArray>("options");
    // The new file is made, and its text does not fit.
    QTest::newRow("no room for the text") << QByteArray("size=64k");
    // Not even the new file can be made; truncating the old one would free room, but the larger
    // text would still not fit.
    QTest::newRow("no file can be made") << QByteArray("size=64k,nr_inodes=3");
}

void TestReplacingFile::fullDiskKeepsTheOldFile()
{
    QFETCH(QByteArray, options);
    SmallFileSystem disk(options);
    if (!disk.mounted())
        QSKIP(qPrintable(QStringLiteral("a tmpfs cannot be mounted here: %1")
                             .arg(QString::fromLocal8Bit(std::strerror(disk.error())))));
    const QByteArray target = disk.filePath("results.txt");
    const QByteArray oldText = QByteArray("old results\r\n").repeated(300); // about 4 KB
    const QByteArray newText = QByteArray("new results\r\n").repeated(3000);
    QVERIFY(WriteFile(target, oldText));
    QCOMPARE(FillUp(disk.filePath("filler")), ENOSPC);

    const Save save = SaveText(target, newText);

    QVERIFY(!save.committed);
    QCOMPARE(save.error, ENOSPC);
    QCOMPARE(ReadFile(target), oldText);
    QCOMPARE(Names(disk.path()), (QStringList{"filler", "results.txt"}));
}

void TestReplacingFile::lockedDirectoryIsWrittenInPlace()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray target = QFile::encodeName(dir.filePath("results.txt"));
    const QByteArray link = QFile::encodeName(dir.filePath("link"));
    QVERIFY(WriteFile(target, QByteArray("a longer, older results file\r\n").repeated(100)));
    QCOMPARE(::link(target.constData(), link.constData()), 0);
    const QByteArray newText = "new results\r\n";

    Save save;
    {
        LockedDirectory locked(dir.path());
        if (!locked.locked())
            QSKIP("no way to keep files out of a directory here");
        save = SaveText(target, newText);
    }

    QVERIFY(save.committed);
    QCOMPARE(save.error, 0);
    QCOMPARE(ReadFile(target), newText);
    QCOMPARE(ReadFile(link), newText); // the same file, rewritten
    QCOMPARE(Names(dir.path()), (QStringList{"link", "results.txt"}));
}

void TestReplacingFile::lockedDirectoryWithoutTheFileCreatesNothing()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray target = QFile::encodeName(dir.filePath("results.txt"));

    Save save;
    {
        LockedDirectory locked(dir.path());
        if (!locked.locked())
            QSKIP("no way to keep files out of a directory here");
        save = SaveText(target, "new results\r\n");
    }

    QVERIFY(!save.opened);
    QVERIFY2(save.error == EACCES || save.error == EPERM, std::strerror(save.error));
    QVERIFY(Names(dir.path()).isEmpty());
}

QTEST_GUILESS_MAIN(TestReplacingFile)
#include "tst_replacingfile.moc"
