/*
 * Tests how eleven embedded resources of type CUSTOM, looked up by number, are written to named
 * files in a directory. ExtractSupportFiles walks the table in order and hands each number, type
 * and path to a writer, or writes the files itself when given none. It carries on past any failed
 * write. kExpected holds the order and names the tests expect, and Resource reads the same bytes
 * straight from the resource system for comparison. The cases cover TMPDIR, overwriting longer
 * files, obstacles at the names, and unknown numbers or types.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

#include "SupportFiles.h"

using namespace quorvel;

namespace {

// The table's order and names, as start-up must write them.
const QList<QPair<int, QString>> kExpected = {
    {102, "CMDLGCHS.dll"}, {104, "DAO350.dll"},   {106, "Msjet35.dll"},  {107, "Msjint35.dll"},
    {108, "Msjter35.dll"}, {109, "Msrd2x35.dll"}, {110, "MSRDO20.dll"},  {111, "MSREPL35.dll"},
    {116, "VB5DB.dll"},    {117, "VB6CHS.dll"},   {118, "VB6STKIT.dll"},
};

// Resources live at :/CUSTOM/<number>, and an empty array stands for a resource that is absent.
QByteArray Resource(int number)
{
    QFile file(QStringLiteral(":/CUSTOM/%1").arg(number));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// QVERIFY and QCOMPARE in a helper return only from the helper, so the calling test carries on
// after a failed write.
void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

} // namespace

class TestSupportFiles : public QObject {
    Q_OBJECT

private slots:
    void embedsElevenDistinctResources();
    void writesEveryFileInTableOrder();
    void replacesWholeContent();
    void leavesObstaclesAloneAndWritesTheRest_data();
    void leavesObstaclesAloneAndWritesTheRest();
    void missingResourceWritesNothing();
};

void TestSupportFiles::embedsElevenDistinctResources()
{
    QSet<QByteArray> seen;
    for (const auto& [number, name] : kExpected) {
        const QByteArray bytes = Resource(number);
        QVERIFY2(!bytes.isEmpty(), qPrintable(name));
        // Because the set keeps only distinct contents, a final size of eleven proves that no two
        // resources share bytes.
        seen.insert(bytes);
    }
    QCOMPARE(seen.size(), kExpected.size());
}

// Order is observed through the writer the extraction calls; the temporary directory is the
// one the environment names.
void TestSupportFiles::writesEveryFileInTableOrder()
{
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    // TMPDIR is swapped only around the TempDir call and then set back to its old value.
    const QByteArray oldTmp = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(tmp.path()));
    const QString tempDir = TempDir();
    qputenv("TMPDIR", oldTmp);
    // TempDir gives the directory with a trailing slash.
    QCOMPARE(tempDir, tmp.path() + QLatin1Char('/'));

    QList<QPair<int, QString>> calls;
    QStringList types;
    // Every write fails: the extraction must still try each of the others.
    ExtractSupportFiles(tempDir, [&](int number, const QString& type, const QString& path) {
        calls.append({number, path});
        types.append(type);
        return false;
    });
    QCOMPARE(calls.size(), kExpected.size());
    for (qsizetype i = 0; i < calls.size(); ++i) {
        QCOMPARE(calls[i].first, kExpected[i].first);
        QCOMPARE(calls[i].second, tmp.filePath(kExpected[i].second));
        // Every call passes CUSTOM as the type.
        QCOMPARE(types[i], QStringLiteral("CUSTOM"));
    }

    ExtractSupportFiles(tempDir);
    for (const auto& [number, name] : kExpected)
        QCOMPARE(ReadFile(tmp.filePath(name)), Resource(number));
    // Exactly eleven files remain, so the writes leave nothing else behind.
    QCOMPARE(QDir(tmp.path()).entryList(QDir::Files | QDir::NoDotAndDotDot).size(),
             kExpected.size());
}

// A second start, or a longer file left behind by something else, ends with exactly our bytes.
void TestSupportFiles::replacesWholeContent()
{
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const QString dao = tmp.filePath(QStringLiteral("DAO350.dll"));
    // The 100000-byte file is longer than the resource, so only a truncating write ends with equal
    // bytes.
    WriteFile(dao, QByteArray(100000, 'x'));

    ExtractSupportFiles(tmp.path());
    // The second run writes over the files of the first one.
    ExtractSupportFiles(tmp.path());
    for (const auto& [number, name] : kExpected)
        QCOMPARE(ReadFile(tmp.filePath(name)), Resource(number));
    // The rewritten file must not be writable by other users.
    QCOMPARE(QFileInfo(dao).permissions() & QFileDevice::WriteOther, QFileDevice::Permissions());
}

void TestSupportFiles::leavesObstaclesAloneAndWritesTheRest_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("index");
    QTest::newRow("symlink to another file, first") << "symlink" << 0;
    QTest::newRow("symlink to another file, middle") << "symlink" << 5;
    QTest::newRow("dangling symlink") << "dangling" << 3;
    QTest::newRow("directory") << "directory" << 10;
    QTest::newRow("fifo") << "fifo" << 7;
}

// The temporary directory is shared: whatever another user planted at one of the names is not
// followed or written through, and the other files are still written.
void TestSupportFiles::leavesObstaclesAloneAndWritesTheRest()
{
    QFETCH(QString, kind);
    QFETCH(int, index);
    // The target lives outside the extraction directory, so any write through a link would show up
    // there.
    QTemporaryDir tmp, elsewhere;
    QVERIFY(tmp.isValid() && elsewhere.isValid());
    const QString blocked = tmp.filePath(kExpected[index].second);
    const QString target = elsewhere.filePath(QStringLiteral("victim.txt"));
    const QByteArray victim = "the victim's own content, longer than it needs to be\n";

    if (kind == "symlink") {
        WriteFile(target, victim);
        QVERIFY(QFile::link(target, blocked));
    } else if (kind == "dangling") {
        QVERIFY(QFile::link(target, blocked));
    } else if (kind == "directory") {
        QVERIFY(QDir().mkdir(blocked));
    } else {
        QCOMPARE(::mkfifo(QFile::encodeName(blocked).constData(), 0644), 0);
    }

    // A FIFO without a reader would hold up start-up if it were opened for blocking writes.
    QVERIFY(!WriteResourceFile(kExpected[index].first, QStringLiteral("CUSTOM"), blocked));
    // The whole extraction then runs with the obstacle still at its name.
    ExtractSupportFiles(tmp.path());

    const QFileInfo info(blocked);
    if (kind == "symlink" || kind == "dangling") {
        QVERIFY(info.isSymLink());
        // The link is left as it was, still pointing at the same target.
        QCOMPARE(info.symLinkTarget(), target);
    }
    if (kind == "symlink")
        QCOMPARE(ReadFile(target), victim);
    // A dangling link is not followed, so no file is created at its target.
    if (kind == "dangling")
        QVERIFY(!QFileInfo::exists(target));
    if (kind == "directory") {
        QVERIFY(info.isDir());
        // The directory is left in place and stays empty.
        QVERIFY(QDir(blocked).isEmpty());
    }
    if (kind == "fifo") {
        struct stat st {};
        // lstat rather than stat examines the FIFO itself, so the check shows that nothing was put
        // in its place.
        QCOMPARE(::lstat(QFile::encodeName(blocked).constData(), &st), 0);
        QVERIFY(S_ISFIFO(st.st_mode));
    }
    // Every other name is still written with its resource bytes.
    for (int i = 0; i < kExpected.size(); ++i) {
        if (i != index)
            QCOMPARE(ReadFile(tmp.filePath(kExpected[i].second)), Resource(kExpected[i].first));
    }
}

void TestSupportFiles::missingResourceWritesNothing()
{
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const QString path = tmp.filePath(QStringLiteral("none.dll"));
    // Number 103 is not in the table, and 102 exists only under CUSTOM, so both the number and the
    // type must match.
    QVERIFY(!WriteResourceFile(103, QStringLiteral("CUSTOM"), path));
    QVERIFY(!WriteResourceFile(102, QStringLiteral("OTHER"), path));
    // Neither failed call leaves a file at the path.
    QVERIFY(!QFileInfo::exists(path));
}

// These tests use no widgets, so a core application is enough.
QTEST_GUILESS_MAIN(TestSupportFiles)
#include "tst_supportfiles.moc"
