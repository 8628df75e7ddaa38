// quorvel-cli's csv and json output read back the way a script would: the JSON with Qt's JSON
// parser, the CSV by RFC 4180, every record compared with addresses worked out here.

#include <QCoreApplication>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>

namespace {

struct Run {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

QString CliPath()
{
    // The test programs are built in <build>/tests, the tool in <build>/cli.
    QString path = QCoreApplication::applicationDirPath() + QStringLiteral("/../cli/quorvel-cli");
#ifdef Q_OS_WIN
    path += QStringLiteral(".exe");
#endif
    return QFileInfo(path).absoluteFilePath();
}

Run RunCli(const QStringList& args)
{
    QProcess process;
    process.start(CliPath(), args);
    Run run;
    if (!process.waitForFinished(120000))
        return run;
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

QString Dotted(quint32 a)
{
    return QStringLiteral("%1.%2.%3.%4")
        .arg(a >> 24)
        .arg((a >> 16) & 0xFF)
        .arg((a >> 8) & 0xFF)
        .arg(a & 0xFF);
}

// number, network, prefix, first host, last host, broadcast of row i.
QStringList Expected(quint32 base, int prefix, int i)
{
    const quint32 size = quint32{1} << (32 - prefix);
    const quint32 network = base + quint32(i) * size;
    return {QString::number(i + 1),     Dotted(network),
            QString::number(prefix),    Dotted(network + 1),
            Dotted(network + size - 2), Dotted(network + size - 1)};
}

const QStringList kFields = {"number", "network", "prefix", "first_host", "last_host", "broadcast"};

} // namespace

class TestCliFormats : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void jsonIsOneArrayOfEverySubnet_data() { plans(); }
    void jsonIsOneArrayOfEverySubnet();
    void csvIsRfc4180WithEverySubnet_data() { plans(); }
    void csvIsRfc4180WithEverySubnet();
    void largestPlanIsWrittenWhole();

private:
    void plans();
};

void TestCliFormats::initTestCase()
{
    QVERIFY2(QFileInfo(CliPath()).isExecutable(),
             qPrintable(QStringLiteral("%1 not found: build quorvel-cli first").arg(CliPath())));
}

void TestCliFormats::plans()
{
    QTest::addColumn<QStringList>("plan");
    QTest::addColumn<int>("count");
    QTest::addColumn<quint32>("base");
    QTest::addColumn<int>("prefix");
    QTest::newRow("class C") << QStringList{"list", "192", "168", "1", "5"} << 8 << 0xC0A80100u
                             << 27;
    QTest::newRow("smallest class C subnets")
        << QStringList{"plan", "223", "255", "255", "64"} << 64 << 0xDFFFFF00u << 30;
    QTest::newRow("largest class B plan")
        << QStringList{"plan", "172", "16", "0", "16384"} << 16384 << 0xAC100000u << 30;
    QTest::newRow("class A, leading zeros")
        << QStringList{"list", "010", "7", "7", "300"} << 512 << 0x0A000000u << 17;
    QTest::newRow("one subnet") << QStringList{"list", "10", "0", "0", "1"} << 1 << 0x0A000000u
                                << 8;
}

void TestCliFormats::jsonIsOneArrayOfEverySubnet()
{
    QFETCH(QStringList, plan);
    QFETCH(int, count);
    QFETCH(quint32, base);
    QFETCH(int, prefix);

    const Run run = RunCli(plan << "--format"
                                << "json");
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, QByteArray());
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(run.out, &error);
    QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(error.errorString()));
    QVERIFY(doc.isArray());
    const QJsonArray rows = doc.array();
    QCOMPARE(rows.size(), count);
    for (int i = 0; i < count; ++i) {
        const QJsonObject row = rows.at(i).toObject();
        QCOMPARE(row.keys().size(), kFields.size());
        const QStringList expected = Expected(base, prefix, i);
        // Numbers are JSON numbers, addresses JSON strings.
        QVERIFY(row.value("number").isDouble() && row.value("prefix").isDouble());
        QStringList got;
        for (const QString& field : kFields)
            got << row.value(field).toVariant().toString();
        QCOMPARE(got, expected);
    }
}

void TestCliFormats::csvIsRfc4180WithEverySubnet()
{
    QFETCH(QStringList, plan);
    QFETCH(int, count);
    QFETCH(quint32, base);
    QFETCH(int, prefix);

    const Run run = RunCli(plan << "--format"
                                << "csv");
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, QByteArray());
    // Every line, the last included, ends with CR LF, and no CR or LF stands alone.
    QVERIFY(run.out.endsWith("\r\n"));
    QList<QByteArray> lines = run.out.split('\n');
    lines.removeLast();
    for (QByteArray& line : lines) {
        QVERIFY(line.endsWith('\r'));
        line.chop(1);
        QVERIFY(!line.contains('\r'));
    }
    QCOMPARE(lines.size(), count + 1);
    QCOMPARE(QString::fromLatin1(lines.first()), kFields.join(','));
    for (int i = 0; i < count; ++i) {
        const QByteArray& line = lines.at(i + 1);
        // No field needs quoting, so splitting at commas is the RFC 4180 reading.
        QVERIFY(!line.contains('"'));
        QCOMPARE(QString::fromLatin1(line).split(','), Expected(base, prefix, i));
    }
}

// 4,194,304 records are read as they arrive, never held whole: the count and the last one.
void TestCliFormats::largestPlanIsWrittenWhole()
{
    QProcess process;
    process.start(CliPath(), {"list", "10", "0", "0", "4194304", "--format", "csv"});
    QVERIFY(process.waitForStarted());
    qint64 lines = 0;
    qint64 crlfs = 0;
    char previous = 0;
    QByteArray tail;
    for (;;) {
        if (process.bytesAvailable() == 0 && !process.waitForReadyRead(120000))
            break;
        const QByteArray chunk = process.readAll();
        lines += chunk.count('\n');
        // A CR LF may be cut between two reads.
        crlfs += chunk.count("\r\n") + (previous == '\r' && chunk.startsWith('\n') ? 1 : 0);
        previous = chunk.back();
        tail = (tail + chunk).right(200);
    }
    // waitForFinished is false for a process that has already ended.
    QVERIFY(process.state() == QProcess::NotRunning || process.waitForFinished(120000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 0);
    QCOMPARE(lines, qint64{4194304 + 1});
    QCOMPARE(crlfs, lines);
    const QByteArray last =
        "\r\n" + Expected(0x0A000000u, 30, 4194303).join(',').toLatin1() + "\r\n";
    QVERIFY2(tail.endsWith(last), tail.constData());
}

QTEST_GUILESS_MAIN(TestCliFormats)
#include "tst_cli_formats.moc"
