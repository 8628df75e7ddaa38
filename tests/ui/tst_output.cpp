/*
 * Drives the main window's copy and save commands against fake dialog, clipboard and desktop
 * services, and checks the exact bytes of the saved report, the text handed to the clipboard and
 * every message box shown. MainWindowInTempDir supplies the window, the fakes and the directory
 * m_dir; init starts the window, cleanup stops it, and each test calls plan() before copying or
 * saving. Expected reports are written out by hand in UTF-8 and turned into GBK with glibc's
 * iconv, separately from the program's own encoder. The last tests reach the real clipboard, the
 * system encoding and the text encoder directly, changing LC_ALL and LOCPATH only while a check
 * runs.
 */
#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <iconv.h>
#include <memory>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Clipboard.h"
#include "FakeServices.h"
#include "MainWindow.h"
#include "MainWindowInTempDir.h"
#include "LockedDirectory.h"
#include "Messages.h"
#include "NativePath.h"
#include "SubnetListView.h"
#include "TextEncoding.h"

using namespace quorvel;
using quorvel::testing::FakeServices;
using quorvel::testing::LockedDirectory;

// Registered so the data functions can put these enums in QTest columns and QFETCH can read them
// back.
Q_DECLARE_METATYPE(quorvel::TextEncoding)
Q_DECLARE_METATYPE(quorvel::TextEncoder::Backend)

namespace {

// The messages and expected lines are UTF-8 literals, so each goes through fromUtf8 before it is
// compared with a QString.
QString U(const char* text)
{
    return QString::fromUtf8(text);
}

// The long and short dash rules of the report, 32 and 8 characters wide, each encoded to bytes as
// a whole line.
const QString kWide(32, QChar(0x2014));
const QString kNarrow(8, QChar(0x2014));

// Lines 6 to 13 of the report as the window shows them after a plan.
struct Middle {
    // Each field holds the value printed after its label in the report.
    QString address, count, mask, hosts, subnetBits, realCount, hostBits;
};

const Middle kWorkedExample{
    U("192.168.1.0是C类IP地址"), "5", "255.255.255.224", "30", "3", "8", "5"};

QStringList WorkedExampleList()
{
    QStringList lines;
    // Eight /27 networks step by 32 in the last octet: 0, 32, … 224.
    for (int i = 0; i < 8; ++i)
        lines << QStringLiteral("192.168.1.%1").arg(i * 32);
    return lines;
}

// The report written out by hand: the print zone of line 11 is counted in characters, so the
// remark starts at column 15 (the first zone after the count) or 29.
QByteArray ExpectedUtf8(const Middle& m, const QStringList& list)
{
    QString realCount = U("实际划分子网数：") + m.realCount;
    // Pads to the next multiple of 14 characters. In the worked example the label is 8 characters
    // plus "8", so 9 % 14 = 9 and 5 spaces follow, putting the remark at index 14; a 14-character
    // line would get 14 spaces and start the remark at 28.
    realCount += QString(14 - realCount.size() % 14, QLatin1Char(' '));
    realCount += U("（本程序在计算子网时不减2，即启用子网位全0和全1）");
    // Eighteen fixed lines; the list, one blank line and a short rule follow, so a report always
    // has 20 lines plus one per subnet.
    QStringList lines{kWide,
                      kWide,
                      U("禾岚 v2.4"),
                      kWide,
                      kWide,
                      m.address,
                      U("要划分的子网数为：") + m.count,
                      U("划分后的子网掩码为：") + m.mask,
                      U("每网段最多主机数为：") + m.hosts,
                      U("子网位数为 ：") + m.subnetBits,
                      realCount,
                      U("主机位数为：") + m.hostBits,
                      U("每网段主机最多：") + m.hosts,
                      kWide,
                      kNarrow,
                      kNarrow,
                      U("以下是所有子网:"),
                      kNarrow};
    lines << list << QString() << kNarrow;
    // Joining with CR LF and appending one more ends every line, the last included, with CR LF.
    return (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
}

// glibc's converter, independent of the one the program prefers.
QByteArray IconvGbk(const QByteArray& utf8)
{
    // iconv_open reports failure with (iconv_t)-1 rather than a null handle.
    iconv_t cd = iconv_open("GBK", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return {};
    // GBK needs at most as many bytes per character as UTF-8, so twice the input size leaves room.
    QByteArray out(utf8.size() * 2, '\0');
    char* in = const_cast<char*>(utf8.constData());
    std::size_t inLeft = std::size_t(utf8.size());
    char* o = out.data();
    std::size_t outLeft = std::size_t(out.size());
    const std::size_t r = iconv(cd, &in, &inLeft, &o, &outLeft);
    iconv_close(cd);
    // A character GBK lacks makes iconv fail, and an empty array is returned; callers check that
    // the expected bytes are not empty.
    if (r == std::size_t(-1))
        return {};
    // Cuts the buffer down to the bytes iconv wrote.
    out.truncate(o - out.constData());
    return out;
}

QByteArray Expected(TextEncoding encoding, const Middle& m, const QStringList& list)
{
    const QByteArray utf8 = ExpectedUtf8(m, list);
    return encoding == TextEncoding::Gbk ? IconvGbk(utf8) : utf8;
}

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    // A missing or unreadable file reads as empty, which then fails the comparison with the
    // expected bytes.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The environment of a Chinese GBK system for as long as this lives, with the locale built
// from its source into a directory of its own. ready() is false where that cannot be done.
class GbkEnvironment {
public:
    // The old values are taken before anything is changed, so the destructor can put them back.
    GbkEnvironment() : m_oldAll(qgetenv("LC_ALL")), m_oldPath(qgetenv("LOCPATH"))
    {
        const QString localedef = QStandardPaths::findExecutable(QStringLiteral("localedef"));
        // Without a temporary directory or localedef the environment is left untouched and ready()
        // stays false.
        if (!m_locales.isValid() || localedef.isEmpty())
            return;
        // Compiles the zh_CN source with the GBK charmap into the temporary directory; a non-zero
        // exit, such as a missing locale source, leaves the environment untouched.
        if (QProcess::execute(localedef,
                              {"-i", "zh_CN", "-f", "GBK", m_locales.filePath("zh_CN.GBK")}) != 0)
            return;
        qputenv("LC_ALL", "zh_CN.GBK");
        // LOCPATH makes glibc look for the zh_CN.GBK locale in the temporary directory.
        qputenv("LOCPATH", QFile::encodeName(m_locales.path()));
        m_ready = true;
    }
    // Runs whether or not ready() became true; LOCPATH is removed when it had no value before
    // rather than set to empty.
    ~GbkEnvironment()
    {
        qputenv("LC_ALL", m_oldAll);
        if (m_oldPath.isEmpty())
            qunsetenv("LOCPATH");
        else
            qputenv("LOCPATH", m_oldPath);
    }
    bool ready() const { return m_ready; }

private:
    // Declared first, so the compiled locale outlives the destructor body that restores the
    // environment.
    QTemporaryDir m_locales;
    QByteArray m_oldAll, m_oldPath;
    bool m_ready = false;
};

// The names in a directory as the file system holds them, bytes and all.
QList<QByteArray> RawNames(const QString& directory)
{
    QList<QByteArray> names;
    DIR* dir = opendir(QFile::encodeName(directory).constData());
    if (!dir)
        return names;
    // readdir gives names as stored bytes, with no decoding, so a GBK name can be compared byte
    // for byte.
    while (const dirent* entry = readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            names << name;
    }
    closedir(dir);
    return names;
}

} // namespace

class TestOutput : public testing::MainWindowInTempDir {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void copyPutsTheWholeListOnTheClipboard_data();
    void copyPutsTheWholeListOnTheClipboard();
    void refusesWithNothingToCopyOrSave_data();
    void refusesWithNothingToCopyOrSave();
    void savesTheWorkedExampleByteForByte_data();
    void savesTheWorkedExampleByteForByte();
    void secondSaveReplacesALongerFile();
    void declinedListSavesOneEmptyLine();
    void saveAfterARefusedPlanWritesWhatIsShown();
    void largeListIsStreamedWhole();
    void failedSaveIsReportedAndNotOffered_data();
    void failedSaveIsReportedAndNotOffered();
    void savesInPlaceWhereNothingCanBeCreated();
    void nameIsInTheSystemsCharacterSet();
    void failedViewIsSaid();
    void systemClipboardMakesTheTextWhenPasted();
    void copiedListPastesAsTheListBoxShowsIt();

    void codesetNamesTheEncoding_data();
    void codesetNamesTheEncoding();
    void systemEncodingFollowsTheEnvironment_data();
    void systemEncodingFollowsTheEnvironment();
    void encoderBackendsAgreeOnSplitText_data();
    void encoderBackendsAgreeOnSplitText();

private:
    // The results file sits in the test directory under its fixed name from Messages.h.
    QString resultsPath() const { return m_dir->filePath(U(msg::ResultsFileName)); }
};

void TestOutput::init()
{
    QVERIFY(startMainWindow());
}

void TestOutput::cleanup()
{
    stopMainWindow();
}

void TestOutput::copyPutsTheWholeListOnTheClipboard_data()
{
    QTest::addColumn<bool>("fromMenu");
    QTest::newRow("button") << false;
    QTest::newRow("menu") << true;
}

void TestOutput::copyPutsTheWholeListOnTheClipboard()
{
    QFETCH(bool, fromMenu);
    plan("192", "168", "1", "5");
    // The plan may already have shown boxes, so only boxes added by the copy are counted.
    const qsizetype boxesBefore = m_fakes->dialogs.boxes.size();

    if (fromMenu)
        m_form->copyAction->trigger();
    else
        QTest::mouseClick(m_form->copyButton, Qt::LeftButton);

    QCOMPARE(m_fakes->clipboard.calls, 1);
    QCOMPARE(m_fakes->clipboard.text,
             WorkedExampleList().join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    QCOMPARE(m_fakes->dialogs.boxes.size(), boxesBefore + 1);
    const auto& box = m_fakes->dialogs.boxes.last();
    QCOMPARE(box.text, U(msg::Copied));
    QCOMPARE(box.caption, U("成功"));
    QCOMPARE(box.icon, DialogIcon::Exclamation);
    QCOMPARE(box.buttons, DialogButtons::Ok);
    // Copying writes no file.
    QVERIFY(!QFileInfo::exists(resultsPath()));
}

void TestOutput::refusesWithNothingToCopyOrSave_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<bool>("save");
    QTest::newRow("copy at start") << "start" << false;
    QTest::newRow("save at start") << "start" << true;
    QTest::newRow("copy after clear") << "cleared" << false;
    QTest::newRow("save after clear") << "cleared" << true;
    QTest::newRow("copy of a declined list") << "declined" << false;
}

void TestOutput::refusesWithNothingToCopyOrSave()
{
    QFETCH(QString, state);
    QFETCH(bool, save);
    if (state == "cleared") {
        plan("192", "168", "1", "5");
        QTest::mouseClick(m_form->clearButton, Qt::LeftButton);
    } else if (state == "declined") {
        // Answers the question the plan asks about the list with No, so the results are filled in
        // while the list stays empty.
        m_fakes->dialogs.answerNext(DialogNo);
        plan("172", "16", "0", "600");
        QVERIFY(!m_form->maskEdit->text().isEmpty());
    }
    const qsizetype boxesBefore = m_fakes->dialogs.boxes.size();

    if (save)
        m_form->saveAction->trigger();
    else
        m_form->copyAction->trigger();

    QCOMPARE(m_fakes->dialogs.boxes.size(), boxesBefore + 1);
    const auto& box = m_fakes->dialogs.boxes.last();
    QCOMPARE(box.text, U(save ? msg::NothingToSave : msg::NothingToCopy));
    QCOMPARE(box.caption, U("提示"));
    QCOMPARE(box.icon, DialogIcon::Exclamation);
    QCOMPARE(m_fakes->clipboard.calls, 0);
    // A refused save leaves the directory empty.
    QVERIFY(QDir(m_dir->path()).isEmpty());
}

void TestOutput::savesTheWorkedExampleByteForByte_data()
{
    QTest::addColumn<TextEncoding>("encoding");
    QTest::addColumn<bool>("view");
    QTest::addColumn<QByteArray>("dash");
    QTest::newRow("GBK, viewed") << TextEncoding::Gbk << true << QByteArray("\xA1\xAA");
    // The dash as it must appear in the saved bytes for each encoding.
    QTest::newRow("UTF-8, not viewed") << TextEncoding::Utf8 << false << QByteArray("\xE2\x80\x94");
}

void TestOutput::savesTheWorkedExampleByteForByte()
{
    QFETCH(TextEncoding, encoding);
    QFETCH(bool, view);
    QFETCH(QByteArray, dash);
    // The results encoding is set by hand, so these tests do not depend on the system locale.
    m_form->setResultsEncoding(encoding);
    plan("192", "168", "1", "5");
    // Answers the save's offer to view the file.
    m_fakes->dialogs.answerNext(view ? DialogYes : DialogNo);

    QTest::mouseClick(m_form->saveButton, Qt::LeftButton);

    const QByteArray bytes = ReadFile(resultsPath());
    const QByteArray expected = Expected(encoding, kWorkedExample, WorkedExampleList());
    // Guards against an iconv failure, which would otherwise compare against an empty expectation.
    QVERIFY(!expected.isEmpty());
    QCOMPARE(bytes, expected);

    // The rules the expected text encodes, checked on the bytes themselves.
    const QList<QByteArray> lines = bytes.split('\n');
    // Twenty lines plus eight subnets: 18 fixed lines, the list, the blank line and the final
    // short rule.
    QCOMPARE(lines.size(), 20 + 8 + 1); // the last CR LF leaves an empty piece after it
    QVERIFY(lines.last().isEmpty());
    for (qsizetype i = 0; i + 1 < lines.size(); ++i)
        QVERIFY2(lines[i].endsWith('\r'), qPrintable(QString::number(i + 1)));
    QCOMPARE(lines[0], dash.repeated(32) + '\r');
    QCOMPARE(lines[27], dash.repeated(8) + '\r');
    QCOMPARE(lines[26], QByteArray("\r"));
    if (encoding == TextEncoding::Gbk) {
        // Two lines are also checked against fixed GBK bytes, so the expected report does not rest
        // on iconv alone.
        QCOMPARE(lines[2], QByteArray("\xBA\xCC\xE1\xB0 v2.4\r"));
        QCOMPARE(lines[5], QByteArray("192.168.1.0\xCA\xC7"
                                      "C\xC0\xE0IP\xB5\xD8\xD6\xB7\r"));
    }
    const QString line11 = U(ExpectedUtf8(kWorkedExample, {}).split('\n')[10].constData());
    QCOMPARE(line11.indexOf(QChar(0xFF08)), 14); // the remark's "（" at column 15
    QVERIFY(line11.mid(9, 5) == QStringLiteral("     "));

    const auto& box = m_fakes->dialogs.boxes.last();
    QCOMPARE(box.text, U("划分结果已保存到当前目录下\\子网划分结果.txt，是否查看？"));
    QCOMPARE(box.caption, U("Quorvel"));
    QCOMPARE(box.buttons, DialogButtons::YesNo);
    QCOMPARE(box.icon, DialogIcon::None);
    QCOMPARE(m_fakes->desktop.files, view ? QStringList{resultsPath()} : QStringList{});
    // Whether or not the file was viewed, its path is absolute.
    QVERIFY(QFileInfo(m_fakes->desktop.files.value(0, resultsPath())).isAbsolute());
}

void TestOutput::secondSaveReplacesALongerFile()
{
    m_form->setResultsEncoding(TextEncoding::Gbk);
    // Sixty-four subnets make a list longer than the worked example, so the first file is the
    // larger one.
    plan("192", "168", "1", "64");
    m_form->saveAction->trigger();
    const qint64 firstSize = QFileInfo(resultsPath()).size();

    plan("192", "168", "1", "5");
    m_form->saveAction->trigger();

    const QByteArray bytes = ReadFile(resultsPath());
    // A smaller second file means the old one was cut down, not overwritten only in part.
    QVERIFY(bytes.size() < firstSize);
    QCOMPARE(bytes, Expected(TextEncoding::Gbk, kWorkedExample, WorkedExampleList()));
    // Nothing of the replacement is left lying about.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{U(msg::ResultsFileName)});
}

// The planner's class B example: the results are shown, the list is declined.
void TestOutput::declinedListSavesOneEmptyLine()
{
    m_form->setResultsEncoding(TextEncoding::Utf8);
    m_fakes->dialogs.answerNext(DialogNo);
    plan("172", "16", "0", "600");

    m_form->saveAction->trigger();

    // Class B worked example: 2^9 = 512 < 600 ≤ 2^10 = 1024, so 10 subnet bits and 1024 subnets;
    // the 6 host bits left give 2^6 − 2 = 62 hosts and mask 255.255.255.192.
    const Middle m{U("172.16.0.0是B类IP地址"), "600", "255.255.255.192", "62", "10", "1024", "6"};
    const QByteArray bytes = ReadFile(resultsPath());
    QCOMPARE(bytes, Expected(TextEncoding::Utf8, m, {}));
    // With no list the report has the 20 lines only.
    QCOMPARE(bytes.count("\r\n"), 20);
}

// A refused count leaves the previous plan's results and an empty count box and list.
void TestOutput::saveAfterARefusedPlanWritesWhatIsShown()
{
    m_form->setResultsEncoding(TextEncoding::Gbk);
    plan("192", "168", "1", "5");
    plan("192", "168", "1", "65");
    // Sixty-five subnets are refused for a class C network, while 64 are accepted in
    // secondSaveReplacesALongerFile.
    QCOMPARE(m_fakes->dialogs.boxes.last().text, U(msg::TooManySubnets));
    QVERIFY(m_form->subnetCountEdit->text().isEmpty());

    m_form->saveAction->trigger();

    Middle m = kWorkedExample;
    // Only the count box is emptied; the other values are the first plan's.
    m.count.clear();
    QCOMPARE(ReadFile(resultsPath()), Expected(TextEncoding::Gbk, m, {}));
}

// 65,536 lines run through many write blocks; the file holds exactly the list the copy gives.
void TestOutput::largeListIsStreamedWhole()
{
    m_form->setResultsEncoding(TextEncoding::Gbk);
    plan("10", "0", "0", "65536");
    m_form->copyAction->trigger();
    m_form->saveAction->trigger();

    const QString copied = m_fakes->clipboard.text;
    QCOMPARE(copied, m_form->subnetList->text());
    QCOMPARE(copied.count(QStringLiteral("\r\n")), 65536);
    QVERIFY(copied.startsWith(QStringLiteral("10.0.0.0\r\n10.0.1.0\r\n")));
    QVERIFY(copied.endsWith(QStringLiteral("\r\n10.255.255.0\r\n")));

    const Middle m{U("10.0.0.0是A类IP地址"), "65536", "255.255.255.0", "254", "16", "65536", "8"};
    // Splitting on CR LF leaves an empty piece after the last line, which mid drops.
    QCOMPARE(ReadFile(resultsPath()),
             Expected(TextEncoding::Gbk, m, copied.split("\r\n").mid(0, 65536)));
}

void TestOutput::failedSaveIsReportedAndNotOffered_data()
{
    QTest::addColumn<QString>("obstacle");
    QTest::addColumn<QString>("reason"); // empty: any reason the system gives
    QTest::newRow("a directory of that name") << "directory" << U(msg::ReasonIsDirectory);
    QTest::newRow("a directory nothing can be created in") << "proc" << QString();
    QTest::newRow("no permission") << "locked" << U(msg::ReasonNoPermission);
    // The size limit is no full disk: the system's own words are given for it.
    QTest::newRow("a file too large, old file kept")
        << "full" << QString::fromLocal8Bit(std::strerror(EFBIG));
}

void TestOutput::failedSaveIsReportedAndNotOffered()
{
    QFETCH(QString, obstacle);
    QFETCH(QString, reason);
    m_form->setResultsEncoding(TextEncoding::Utf8);
    plan("192", "168", "1", "5");
    QString path = resultsPath();
    const QByteArray old = "an older results file\r\n";
    std::unique_ptr<LockedDirectory> locked;

    if (obstacle == "locked") {
        locked = std::make_unique<LockedDirectory>(m_dir->path());
        if (!locked->locked())
            QSKIP("no way to keep files out of a directory here");
    } else if (obstacle == "directory") {
        // A directory takes the file's name, so opening it as a file fails.
        QVERIFY(QDir().mkdir(path));
    } else if (obstacle == "proc") {
        // Even root cannot create files here.
        QVERIFY(QDir::setCurrent(QStringLiteral("/proc")));
        // The program saves in the current directory, so the message names the file under /proc.
        path = QStringLiteral("/proc/") + U(msg::ResultsFileName);
    } else {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // An existing file whose content must survive a failed save.
        file.write(old);
    }
    const qsizetype boxesBefore = m_fakes->dialogs.boxes.size();

    // The file-size limit makes the disk "full" for this process, root included.
    rlimit oldLimit{};
    // Ignoring SIGXFSZ turns a write past the size limit into an EFBIG error instead of ending the
    // process.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    if (obstacle == "full") {
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &oldLimit), 0);
        rlimit small = oldLimit;
        // 512 bytes cannot hold the report; each 32-dash rule alone is 96 bytes in UTF-8.
        small.rlim_cur = 512;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    }
    m_form->saveAction->trigger();
    // The limit, signal handler and current directory are restored before any check, since a
    // failed QCOMPARE returns at once.
    if (obstacle == "full")
        setrlimit(RLIMIT_FSIZE, &oldLimit);
    std::signal(SIGXFSZ, oldHandler);
    QDir::setCurrent(m_dir->path());

    QCOMPARE(m_fakes->dialogs.boxes.size(), boxesBefore + 1);
    const auto& box = m_fakes->dialogs.boxes.last();
    const QString prefix = U("无法保存文件 ") + path + U("：");
    QVERIFY2(box.text.startsWith(prefix), qPrintable(box.text));
    QVERIFY2(box.text.size() > prefix.size(), "the reason is named");
    // With no reason given in the row, only a non-empty reason is required.
    if (!reason.isEmpty())
        QCOMPARE(box.text.mid(prefix.size()), reason);
    QCOMPARE(box.caption, U("错误！"));
    QCOMPARE(box.icon, DialogIcon::Exclamation);
    QCOMPARE(box.buttons, DialogButtons::Ok);
    QVERIFY(m_fakes->desktop.files.isEmpty());

    if (obstacle == "directory")
        QVERIFY(QFileInfo(path).isDir());
    if (obstacle == "full") {
        // The old file is intact and no second file is left beside it, so the report was not
        // written over the original.
        QCOMPARE(ReadFile(path), old);
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{U(msg::ResultsFileName)});
    }
}

// A results file that may be written in a directory where nothing may be created: it is written
// in place, and the save succeeds.
void TestOutput::savesInPlaceWhereNothingCanBeCreated()
{
    m_form->setResultsEncoding(TextEncoding::Utf8);
    plan("192", "168", "1", "5");
    {
        QFile file(resultsPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Three thousand bytes, longer than the report, so writing in place must also shorten the
        // file.
        file.write(QByteArray("a longer, older results file\r\n").repeated(100));
    }
    // Declines the offer to view, so no viewer is asked to open the file.
    m_fakes->dialogs.answerNext(DialogNo);
    {
        // The directory is unlocked when the block ends, before the listing below and before
        // cleanup.
        LockedDirectory locked(m_dir->path());
        if (!locked.locked())
            QSKIP("no way to keep files out of a directory here");
        m_form->saveAction->trigger();
    }

    QCOMPARE(m_fakes->dialogs.boxes.last().text, U(msg::SavedAskView));
    QCOMPARE(ReadFile(resultsPath()),
             Expected(TextEncoding::Utf8, kWorkedExample, WorkedExampleList()));
    // Hidden files are listed too, so no leftover from the save can escape the check.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{U(msg::ResultsFileName)});
}

// On a GBK system the file's name is in GBK like its content, so the system's own tools list
// 子网划分结果.txt; the offer to view it is made for that file.
void TestOutput::nameIsInTheSystemsCharacterSet()
{
    plan("192", "168", "1", "5");
    m_fakes->dialogs.answerNext(DialogYes);
    {
        // Leaving the block restores the environment before the file is inspected.
        GbkEnvironment gbk;
        if (!gbk.ready())
            QSKIP("the zh_CN locale cannot be built here (localedef or its source is missing)");
        // The system encoding must now be GBK, or the name would not be encoded in it.
        QCOMPARE(SystemTextEncoding(), TextEncoding::Gbk);
        m_form->saveAction->trigger();
    }

    const QByteArray gbkName = IconvGbk(QByteArray(msg::ResultsFileName));
    // Pins the iconv result to fixed bytes, so the check does not rest on iconv alone.
    QCOMPARE(gbkName, QByteArray("\xD7\xD3\xCD\xF8\xBB\xAE\xB7\xD6\xBD\xE1\xB9\xFB.txt"));
    // The only entry is the GBK-encoded name, not a UTF-8 one.
    QCOMPARE(RawNames(m_dir->path()), QList<QByteArray>{gbkName});
    QByteArray content;
    {
        // Opened by its bytes: Qt would read the name as UTF-8.
        const int fd =
            ::open((QFile::encodeName(m_dir->path()) + '/' + gbkName).constData(), O_RDONLY);
        QVERIFY(fd >= 0);
        QFile raw;
        // AutoCloseHandle hands the descriptor to the QFile, which closes it when raw goes out of
        // scope.
        QVERIFY(raw.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle));
        content = raw.readAll();
    }
    QCOMPARE(content, Expected(TextEncoding::Gbk, kWorkedExample, WorkedExampleList()));
    // The view is requested with the Qt path, not the raw bytes.
    QCOMPARE(m_fakes->desktop.files, QStringList{resultsPath()});

    // The viewer is handed the very bytes of that name, whatever its own character set.
    const QUrl url = NativeFileUrl(
        NativeFilePath(QStringLiteral("/tmp/a b/") + U(msg::ResultsFileName), TextEncoding::Gbk));
    // Every byte of the GBK name, and the space, is percent-encoded, so the URL carries the name's
    // exact bytes.
    QCOMPARE(url.toEncoded(),
             QByteArray("file:///tmp/a%20b/%D7%D3%CD%F8%BB%AE%B7%D6%BD%E1%B9%FB.txt"));
}

// Where no program can open the saved file, a box says so instead of nothing happening.
void TestOutput::failedViewIsSaid()
{
    m_form->setResultsEncoding(TextEncoding::Utf8);
    plan("192", "168", "1", "5");
    // Makes the fake desktop report that no program opened the file.
    m_fakes->desktop.opens = false;
    m_fakes->dialogs.answerNext(DialogYes);

    m_form->saveAction->trigger();

    QCOMPARE(m_fakes->desktop.files, QStringList{resultsPath()});
    const auto& box = m_fakes->dialogs.boxes.last();
    // The path is shown with native separators.
    QCOMPARE(box.text, U(msg::CannotOpenFile).arg(QDir::toNativeSeparators(resultsPath())));
    QCOMPARE(box.caption, U(msg::CaptionError));
    QCOMPARE(box.icon, DialogIcon::Exclamation);
    // The error box belongs to the main window.
    QCOMPARE(box.parent.data(), m_form.get());
}

// The clipboard is handed a maker, not the text: nothing is made until a program asks for the
// text, then it is made once, and UTF-8 is given as it is.
void TestOutput::systemClipboardMakesTheTextWhenPasted()
{
    SystemClipboard clipboard;
    int made = 0;
    const QByteArray utf8 = U("10.0.0.0\r\n中\r\n").toUtf8();
    // The counter is captured by reference to see when and how often the text is made; the bytes
    // are captured by value.
    clipboard.replaceTextOnDemand([&made, utf8] {
        ++made;
        return utf8;
    });
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    QVERIFY(data && data->hasText());
    // Asking whether text is present does not make it.
    QCOMPARE(made, 0);

    QCOMPARE(data->data(QStringLiteral("text/plain")), utf8);
    QCOMPARE(QGuiApplication::clipboard()->text(), U("10.0.0.0\r\n中\r\n"));
    // Reading the text twice made it only once.
    QCOMPARE(made, 1);

    // Plain text replaces the maker for later reads.
    clipboard.replaceText(QStringLiteral("next"));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("next"));
}

// Through the real clipboard, the pasted text is the list box's text exactly, also after the
// window has moved on to another plan.
void TestOutput::copiedListPastesAsTheListBoxShowsIt()
{
    SystemClipboard clipboard;
    Services services = m_fakes->services();
    // A window of its own with the real clipboard in place of the fake, leaving m_form alone.
    services.clipboard = &clipboard;
    MainWindow form(services);
    form.firstOctetEdit->setText("10");
    form.secondOctetEdit->setText("0");
    form.thirdOctetEdit->setText("0");
    form.subnetCountEdit->setText("65536");
    // The fields are set and computed directly, since plan() drives m_form.
    form.computeButton->click();
    const QString shown = form.subnetList->text();
    QCOMPARE(shown.count(QStringLiteral("\r\n")), 65536);

    form.copyButton->click();
    form.clearButton->click(); // the list is cleared before anything is pasted

    // The paste still gives the list as shown, though the list box was cleared after copying.
    QCOMPARE(QGuiApplication::clipboard()->text(), shown);
    QCOMPARE(QGuiApplication::clipboard()->mimeData()->data(QStringLiteral("text/plain")),
             shown.toUtf8());
}

void TestOutput::codesetNamesTheEncoding_data()
{
    QTest::addColumn<QString>("codeset");
    QTest::addColumn<TextEncoding>("encoding");
    // The GB family of codeset names maps to GBK, whatever the letter case.
    for (const char* gb : {"GBK", "gbk", "GB18030", "GB2312", "EUC-CN", "CP936"})
        QTest::newRow(gb) << QString::fromLatin1(gb) << TextEncoding::Gbk;
    // Any other name, the empty one included, falls back to UTF-8.
    for (const char* other : {"UTF-8", "utf8", "ANSI_X3.4-1968", "ISO-8859-1", "BIG5", ""})
        QTest::newRow(other) << QString::fromLatin1(other) << TextEncoding::Utf8;
}

void TestOutput::codesetNamesTheEncoding()
{
    QFETCH(QString, codeset);
    QFETCH(TextEncoding, encoding);
    QCOMPARE(EncodingOfCodeset(codeset.toStdString()), encoding);
}

void TestOutput::systemEncodingFollowsTheEnvironment_data()
{
    QTest::addColumn<QByteArray>("locale");
    QTest::addColumn<TextEncoding>("encoding");
    QTest::newRow("zh_CN.GBK") << QByteArray("zh_CN.GBK") << TextEncoding::Gbk;
    QTest::newRow("C") << QByteArray("C") << TextEncoding::Utf8;
    QTest::newRow("C.UTF-8") << QByteArray("C.UTF-8") << TextEncoding::Utf8;
    // A locale that cannot be loaded gives UTF-8, despite the GBK in its name.
    QTest::newRow("not installed") << QByteArray("xx_XX.GBK") << TextEncoding::Utf8;
}

// The environment's locale decides, not whatever the process has set for itself.
void TestOutput::systemEncodingFollowsTheEnvironment()
{
    QFETCH(QByteArray, locale);
    QFETCH(TextEncoding, encoding);
    QTemporaryDir locales;
    QVERIFY(locales.isValid());
    if (locale == "zh_CN.GBK") {
        const QString localedef = QStandardPaths::findExecutable(QStringLiteral("localedef"));
        if (localedef.isEmpty())
            QSKIP("localedef is not installed");
        // Compiles the locale into the temporary directory; without the source the row is skipped.
        const int rc = QProcess::execute(
            localedef, {"-i", "zh_CN", "-f", "GBK", locales.filePath(QString::fromLatin1(locale))});
        if (rc != 0)
            QSKIP("the zh_CN locale source is not installed");
    }
    const QByteArray oldAll = qgetenv("LC_ALL");
    const QByteArray oldPath = qgetenv("LOCPATH");
    qputenv("LC_ALL", locale);
    if (locale == "zh_CN.GBK")
        qputenv("LOCPATH", QFile::encodeName(locales.path()));

    // Read while the temporary environment is set.
    const TextEncoding found = SystemTextEncoding();

    // Restored before comparing, so a failed check does not leave LC_ALL or LOCPATH changed.
    qputenv("LC_ALL", oldAll);
    if (oldPath.isEmpty())
        qunsetenv("LOCPATH");
    else
        qputenv("LOCPATH", oldPath);
    QCOMPARE(found, encoding);
}

void TestOutput::encoderBackendsAgreeOnSplitText_data()
{
    QTest::addColumn<TextEncoder::Backend>("backend");
    QTest::addColumn<int>("piece");
    // A piece size of 0 means the whole text in one call; 1, 2 and 5 cut characters at different
    // points.
    for (int piece : {0, 1, 2, 5}) {
        QTest::addRow("Qt, pieces of %d", piece) << TextEncoder::Backend::Auto << piece;
        QTest::addRow("iconv, pieces of %d", piece) << TextEncoder::Backend::Iconv << piece;
    }
}

// A character cut between two pieces comes out whole; one GBK lacks becomes '?', and so does a
// character the text ends in the middle of.
void TestOutput::encoderBackendsAgreeOnSplitText()
{
    QFETCH(TextEncoder::Backend, backend);
    QFETCH(int, piece);
    const std::string text = "—禾岚 v2.4 \xF0\x9F\x98\x80 1\xE2\x80";
    const QByteArray expected("\xA1\xAA\xBA\xCC\xE1\xB0 v2.4 ? 1?");

    TextEncoder encoder(TextEncoding::Gbk, backend);
    QByteArray out;
    // The last piece may be shorter; substr stops at the end of the text.
    const std::size_t step = piece == 0 ? text.size() : std::size_t(piece);
    for (std::size_t i = 0; i < text.size(); i += step)
        encoder.encode(std::string_view(text).substr(i, step), out);
    // finish writes out whatever the encoder still holds from an unfinished character.
    encoder.finish(out);
    // Compared in hex so a failure shows the differing bytes.
    QCOMPARE(out.toHex(' '), expected.toHex(' '));

    // UTF-8 output is the input bytes unchanged, the cut tail included.
    QCOMPARE(TextEncoder::encodeAll(text, TextEncoding::Utf8), QByteArray::fromStdString(text));
}

QTEST_MAIN(TestOutput)
#include "tst_output.moc"
