/*
 * Qt Test suite for the update check, the update window and the GB18030 decoders. Each check runs
 * UpdateCheck against a LocalHttpServer, with fake dialogs and desktop services that record what
 * would have been shown or opened. The tests compare the resulting state, versions and notes, the
 * message box or window shown, the byte cap and the time limit. initTestCase first moves into a
 * temporary directory holding a user's quorvel.ini, which check() reads back at the end. Each
 * x_data slot fills the rows that x reads with QFETCH.
 */
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

#include "FakeServices.h"
#include "UpdateNoticeWindow.h"
#include "Gb18030.h"
#include "HttpDownloader.h"
#include "LazyHttpDownloader.h"
#include "Links.h"
#include "LocalHttpServer.h"
#include "Messages.h"
#include "UpdateCheck.h"

using namespace quorvel;
using namespace quorvel::testing;
using Mode = LocalHttpServer::Mode;

// QTest::addColumn and QFETCH can only store types known to the meta-type system, so these enums
// must be declared before any data row uses them.
Q_DECLARE_METATYPE(quorvel::testing::LocalHttpServer::Mode)
Q_DECLARE_METATYPE(quorvel::UpdateState)
Q_DECLARE_METATYPE(quorvel::DecoderBackend)

namespace {

// A user's own file of that name in the current directory: it would read as "no new version".
const QByteArray UsersFile = "24\r\nthe user's own notes\r\n";

// "增加部分功能" in GBK.
const QByteArray GbkNote = "\xD4\xF6\xBC\xD3\xB2\xBF\xB7\xD6\xB9\xA6\xC4\xDC";

// One check against a local server, with everything it needs.
struct Rig {
    // The services are copied from the fakes and then only the downloader is swapped, so the check
    // fetches over real HTTP from the local server while dialogs and the desktop stay fake.
    explicit Rig(std::chrono::milliseconds limit = HttpDownloader::DefaultTimeLimit)
        : downloader(limit)
    {
        services = fakes.services();
        services.downloader = &downloader;
    }
    // The server must be started first, because its URL is only known once it listens; calling
    // this again destroys the previous check.
    void makeCheck(const QUrl& address)
    {
        check = std::make_unique<UpdateCheck>(services, &owner, address);
    }

    // Each Rig owns its own server, so rows never share connection counts or answers.
    LocalHttpServer server;
    FakeServices fakes;
    HttpDownloader downloader;
    Services services;
    // The widget passed to UpdateCheck as its owner; updateWindow() checks that the window is
    // centred over it.
    QWidget owner;
    // Declared last so it is destroyed first, before the downloader and owner it was built with.
    std::unique_ptr<UpdateCheck> check;
};

// The label shows notes with bare LF line ends, so a notes value of "\r\nthird" is expected on
// screen as "\nthird".
QString Shown(const QString& notes)
{
    return QString(notes).replace(QLatin1String("\r\n"), QLatin1String("\n"));
}

} // namespace

// Each slot named x_data supplies the rows for the slot x; initTestCase runs once before all of
// them.
class TestUpdate : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void moduleIsLoadedOnTheFirstFetch();
    void check_data();
    void check();
    void updateWindow();
    void oversizedAnswer_data();
    void oversizedAnswer();
    void enterClicksTheFocusedButton_data();
    void enterClicksTheFocusedButton();
    void decoder_data();
    void decoder();
    void bothConverters_data();
    void bothConverters();

private:
    // Kept for the whole run, because it is the current directory from initTestCase on.
    QTemporaryDir m_cwd;
};

// If either QVERIFY fails here, Qt Test skips every later test, so nothing is written outside the
// temporary directory.
void TestUpdate::initTestCase()
{
    QVERIFY(m_cwd.isValid());
    QVERIFY(QDir::setCurrent(m_cwd.path()));
    QFile file(QStringLiteral("quorvel.ini"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(UsersFile);
}

// The program's downloader loads the HTTP module on the first fetch; without the module a fetch
// fails once, later, as a download without a connection does.
void TestUpdate::moduleIsLoadedOnTheFirstFetch()
{
    LocalHttpServer server;
    QVERIFY(server.start());
    server.setAnswer(200, "24\r\n");
    // The outer optional tells "callback not called yet" apart from "called with no body", which
    // is a failed fetch.
    const auto fetched = [](IDownloader& downloader, const QUrl& url) {
        std::optional<std::optional<QByteArray>> answer;
        int calls = 0;
        downloader.fetch(url, 1024, [&](std::optional<QByteArray> body) {
            answer = std::move(body);
            ++calls;
        });
        // QVERIFY and QCOMPARE expand to a bare return on failure, which will not compile inside a
        // lambda that returns a value; wrapping each one in a void lambda records the failure and
        // lets fetched still return.
        [&] { QVERIFY(!answer); }(); // never before fetch returns
        [&] { QTRY_VERIFY(answer.has_value()); }();
        // Lets any further queued callback run, so that a second call would be counted below.
        QTest::qWait(0);
        [&] { QCOMPARE(calls, 1); }();
        // If the callback never ran, this reads as a failed fetch.
        return answer.value_or(std::nullopt);
    };

    LazyHttpDownloader lazy(QStringLiteral(QUORVEL_HTTP_MODULE_DIR));
    QVERIFY(!lazy.loaded());
    QCOMPARE(fetched(lazy, server.url()), std::optional<QByteArray>("24\r\n"));
    QVERIFY(lazy.loaded());

    // The directory does not exist, so the module cannot load; ignoreMessage also fails the test
    // if the expected warning is never logged.
    LazyHttpDownloader missing(QDir::temp().filePath(QStringLiteral("no-such-module-dir")));
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("module quorvel-http refused")));
    QCOMPARE(fetched(missing, server.url()), std::nullopt);
    QVERIFY(!missing.loaded());
}

void TestUpdate::check_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<bool>("down");
    QTest::addColumn<int>("limitMs");
    QTest::addColumn<UpdateState>("state");
    QTest::addColumn<int>("remote");
    QTest::addColumn<QString>("message"); // empty: the update window opens
    QTest::addColumn<QString>("notes");

    const QString noNetwork = QString::fromUtf8(msg::NoNetwork);
    const QString upToDate = QString::fromUtf8(msg::NoNewVersion);
    const auto New = UpdateState::NewVersion;
    const auto Same = UpdateState::UpToDate;
    const auto None = UpdateState::NoNetwork;
    // A 10 s limit for rows that do not test timing, so a slow machine does not turn them into
    // NoNetwork.
    const int L = 10'000;
    const qsizetype cap = UpdateCheck::MaxUpdateInfoBytes;
    // With the 4 bytes of "25\r\n" in front, a body of 4 + (cap − 4) bytes is exactly the cap.
    const QByteArray fullNote(cap - 4, 'x');

    // clang-format off
    QTest::newRow("24") << 200 << QByteArray("24\r\n") << Mode::Answer << false << L << Same << 24 << upToDate << "";
    QTest::newRow("24 with blanks") << 200 << QByteArray(" 24 \r\n") << Mode::Answer << false << L << Same << 24 << upToDate << "";
    // The notes keep the line end before the note, so the expected text begins with "\r\n".
    QTest::newRow("25 and a GBK note") << 200 << QByteArray("25\r\n" + GbkNote + "\r\n") << Mode::Answer << false << L << New << 25 << QString() << QString::fromUtf8("\r\n增加部分功能");
    // A remote version below the current 24 still counts as a new version: any difference does.
    QTest::newRow("23 is news too") << 200 << QByteArray("23\r\nolder\r\n") << Mode::Answer << false << L << New << 23 << QString() << "\r\nolder";
    // Only the last note line is kept: with three lines, only "\r\nthird" is expected.
    QTest::newRow("three note lines") << 200 << QByteArray("25\r\nfirst\r\nsecond\r\nthird\r\n") << Mode::Answer << false << L << New << 25 << QString() << "\r\nthird";
    QTest::newRow("one line only") << 200 << QByteArray("25") << Mode::Answer << false << L << New << 25 << QString() << "";
    // An empty body gives remote 0, which differs from 24, so it reads as a new version rather
    // than a failure.
    QTest::newRow("empty file") << 200 << QByteArray() << Mode::Answer << false << L << New << 0 << QString() << "";
    QTest::newRow("not a number") << 200 << QByteArray("v2.5\r\nnote") << Mode::Answer << false << L << New << 0 << QString() << "\r\nnote";
    // With LF alone, the row expects remote 0 and no notes, so only CRLF separates the version
    // from the notes.
    QTest::newRow("LF line ends") << 200 << QByteArray("24\nnote\n") << Mode::Answer << false << L << New << 0 << QString() << "";
    // A non-200 status is a failure whatever the body says.
    QTest::newRow("404 with a body") << 404 << QByteArray("24\r\n") << Mode::Answer << false << L << None << 0 << noNetwork << "";
    QTest::newRow("never answers") << 200 << QByteArray("24\r\n") << Mode::Silent << false << 300 << None << 0 << noNetwork << "";
    // The body is padded to 200 bytes and sent slowly, so it is still arriving when the 300 ms
    // limit ends.
    QTest::newRow("trickles past the limit") << 200 << QByteArray("24\r\n").leftJustified(200, ' ') << Mode::Trickle << false << 300 << None << 0 << noNetwork << "";
    QTest::newRow("a body of exactly the cap") << 200 << QByteArray("25\r\n" + fullNote) << Mode::Answer << false << L << New << 25 << QString() << QString("\r\n" + fullNote);
    // cap + 1 bytes: the body is refused even though it starts with the current version.
    QTest::newRow("one byte over the cap") << 200 << QByteArray("24\r\n" + fullNote + 'x') << Mode::Answer << false << L << None << 0 << noNetwork << "";
    QTest::newRow("server down") << 200 << QByteArray("24\r\n") << Mode::Answer << true << L << None << 0 << noNetwork << "";
    // clang-format on
}

// Every path: the first request downloads once (a second one while it runs does not), shows
// the result, and a later request shows it again without the network. The user's quorvel.ini
// is never read, rewritten or deleted.
void TestUpdate::check()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(Mode, mode);
    QFETCH(bool, down);
    QFETCH(int, limitMs);
    QFETCH(UpdateState, state);
    QFETCH(int, remote);
    QFETCH(QString, message);
    QFETCH(QString, notes);

    Rig rig{std::chrono::milliseconds(limitMs)};
    QVERIFY(rig.server.start());
    rig.server.setAnswer(status, body, mode);
    // The URL was taken while the server listened; once it is stopped, the fetch finds nothing
    // there and no connection is counted.
    if (down)
        rig.server.stop();
    rig.makeCheck(rig.server.url());
    UpdateCheck& check = *rig.check;
    QSignalSpy checked(&check, &UpdateCheck::checked);

    check.request();
    QVERIFY(check.isRunning());
    // A second request while the first is running must not start another download; the connection
    // count of 1 below proves it.
    check.request();
    // 15 s covers the slowest row: the 300 ms limits plus connection setup.
    QTRY_COMPARE_WITH_TIMEOUT(checked.count(), 1, 15000);
    QCOMPARE(rig.server.connections(), down ? 0 : 1);
    QCOMPARE(check.state(), state);
    QCOMPARE(check.currentVersion(), qint16(24));
    QCOMPARE(check.remoteVersion(), qint16(remote));
    QCOMPARE(check.updateNotes(), notes);

    // The fake dialogs record each message box instead of showing it.
    const auto& boxes = rig.fakes.dialogs.boxes;
    // Round 1 shows the downloaded result; round 2 must show the same result from the stored
    // state.
    for (int round = 1; round <= 2; ++round) {
        if (message.isEmpty()) {
            QVERIFY(boxes.isEmpty());
            // The QPointer turns null when the window is deleted on cancel, which the QTRY_VERIFY
            // below waits for.
            QPointer<UpdateNoticeWindow> window = check.updateWindow();
            QVERIFY(window && window->isVisible());
            QCOMPARE(window->notesLabel->text(), Shown(notes));
            window->cancelButton->click();
            QTRY_VERIFY(!window);
        } else {
            // Each round adds exactly one box, so after round 2 there are two.
            QCOMPARE(boxes.size(), round);
            QCOMPARE(boxes.last().text, message);
            QCOMPARE(boxes.last().caption, QString::fromUtf8(msg::CaptionCheckResult));
            QCOMPARE(boxes.last().icon, DialogIcon::Information);
            QVERIFY(!check.updateWindow());
        }
        if (round == 1) {
            // If a later request fetched again, it would see 99 and the state or notes would
            // change.
            rig.server.setAnswer(200, "99\r\nlater\r\n"); // a change no later request may see
            check.request();
            QVERIFY(!check.isRunning());
        }
    }
    QCOMPARE(rig.server.connections(), down ? 0 : 1);
    QCOMPARE(checked.count(), 1);
    QCOMPARE(check.state(), state);

    QFile file(QStringLiteral("quorvel.ini"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), UsersFile);
}

// The update window as the check opens it, and its two buttons.
void TestUpdate::updateWindow()
{
    // The default time limit is used, since this test is about the window, not timing.
    Rig rig;
    QVERIFY(rig.server.start());
    rig.server.setAnswer(200, "25\r\nnew features, known bugs fixed\r\n");
    // The owner is given a known place and shown, so the centring check below has a frame to
    // compare against.
    rig.owner.setGeometry(200, 150, 600, 400);
    rig.owner.show();
    rig.makeCheck(rig.server.url());
    UpdateCheck& check = *rig.check;
    QSignalSpy checked(&check, &UpdateCheck::checked);

    // Both rounds use the same check; the second request reuses the stored result, so checked
    // stays at 1 and the server sees one connection.
    for (const char* button : {"Command1", "Command2"}) {
        check.request();
        QTRY_COMPARE_WITH_TIMEOUT(checked.count(), 1, 15000);
        QPointer<UpdateNoticeWindow> window = check.updateWindow();
        QVERIFY(window && window->isVisible());
        QCOMPARE(window->windowTitle(), QStringLiteral("检查新版本"));
        const Qt::WindowFlags flags = window->windowFlags();
        QVERIFY(flags & Qt::WindowStaysOnTopHint);
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QVERIFY(!window->isModal());
        // The fixed size is enforced by equal minimum and maximum sizes.
        QCOMPARE(window->size(), QSize(256, 138));
        QCOMPARE(window->minimumSize(), window->maximumSize());
        QVERIFY(window->notesLabel->wordWrap());
        QCOMPARE(window->notesLabel->text(), QStringLiteral("\nnew features, known bugs fixed"));
        QCOMPARE(window->focusWidget(), window->downloadButton);
        QVERIFY(!window->downloadButton->autoDefault() && !window->cancelButton->autoDefault());
        // Within 1 pixel, allowing for rounding when halving odd sizes.
        QVERIFY(qAbs(window->frameGeometry().center().x() -
                     rig.owner.frameGeometry().center().x()) <= 1);
        QVERIFY(qAbs(window->frameGeometry().center().y() -
                     rig.owner.frameGeometry().center().y()) <= 1);

        // A request while it is open brings the same window to the front.
        check.request();
        QCOMPARE(check.updateWindow(), window.data());

        // Buttons are found by their objectName, Command1 for download and Command2 for cancel.
        window->findChild<QPushButton*>(QLatin1String(button))->click();
        QTRY_VERIFY(!window);
    }
    // Only "下载" opens the download page.
    QCOMPARE(rig.fakes.desktop.urls, QList<QUrl>{QUrl(QString::fromLatin1(links::DownloadPage))});
    QCOMPARE(rig.server.connections(), 1);
}

void TestUpdate::oversizedAnswer_data()
{
    QTest::addColumn<Mode>("mode");
    QTest::newRow("declared length") << Mode::Flood;
    QTest::newRow("no length, ends when the server closes") << Mode::FloodUndeclared;
}

// A server that sends far more than an update-info file, as anyone on the plain-HTTP path could:
// the download stops soon after the cap instead of holding the whole body, the check ends as if
// there were no network, and the window's event loop goes on running meanwhile.
void TestUpdate::oversizedAnswer()
{
    QFETCH(Mode, mode);
    // 256 MiB, that is 268,435,456 bytes, far beyond what socket buffers hold, so the byte count
    // below shows whether the client stopped reading.
    const qint64 flood = qint64{256} << 20;
    Rig rig;
    QVERIFY(rig.server.start());
    rig.server.setAnswer(200, "24\r\n", mode);
    rig.server.setFloodSize(flood);
    rig.makeCheck(rig.server.url());
    QSignalSpy checked(rig.check.get(), &UpdateCheck::checked);

    // A zero-interval timer ticks once per event-loop pass; a count above 0 when checked fires
    // shows the loop kept running during the download.
    int ticks = 0;
    int ticksAtResult = -1;
    QTimer ticker;
    connect(&ticker, &QTimer::timeout, this, [&] { ++ticks; });
    connect(rig.check.get(), &UpdateCheck::checked, this, [&] { ticksAtResult = ticks; });
    ticker.start(0);

    rig.check->request();
    QTRY_COMPARE_WITH_TIMEOUT(checked.count(), 1, 15000);
    QCOMPARE(rig.check->state(), UpdateState::NoNetwork);
    QCOMPARE(rig.fakes.dialogs.boxes.size(), 1);
    QCOMPARE(rig.fakes.dialogs.boxes.last().text, QString::fromUtf8(msg::NoNetwork));
    QVERIFY2(ticksAtResult > 0, "the event loop did not run while the answer arrived");

    // Whatever the operating system's socket buffers took is all the server could send: a
    // small part of the body, not the body.
    const qint64 sent = rig.server.bodyBytesSent();
    qInfo("%lld of %lld body bytes left the server", static_cast<long long>(sent),
          static_cast<long long>(flood));
    // Under an eighth of the flood, that is below 32 MiB.
    QVERIFY2(sent < flood / 8, qPrintable(QString::number(sent)));
}

void TestUpdate::enterClicksTheFocusedButton_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("opensPage");
    QTest::newRow("下载, Return") << "Command1" << int(Qt::Key_Return) << true;
    QTest::newRow("下载, keypad Enter") << "Command1" << int(Qt::Key_Enter) << true;
    QTest::newRow("取消, Return") << "Command2" << int(Qt::Key_Return) << false;
}

// A focused button answers Enter as it answers Space, though neither is a default button.
void TestUpdate::enterClicksTheFocusedButton()
{
    QFETCH(QString, button);
    QFETCH(int, key);
    QFETCH(bool, opensPage);
    FakeServices fakes;
    // No parent: the window deletes itself when a button closes it, which the QPointer shows.
    QPointer<UpdateNoticeWindow> window =
        new UpdateNoticeWindow(fakes.services(), QUrl(QString::fromLatin1(links::DownloadPage)));
    window->show();
    // The key click only reaches the button once the window is active.
    QVERIFY(QTest::qWaitForWindowActive(window));
    auto* target = window->findChild<QPushButton*>(button);
    // Focus is given as Tab would give it, which is the case where Enter must click the focused
    // button.
    target->setFocus(Qt::TabFocusReason);
    QVERIFY(!target->autoDefault() && !target->isDefault());

    // Enter goes to the focused button itself, not to any default button, since the test confirms
    // neither button is one.
    QTest::keyClick(target, Qt::Key(key));

    QTRY_VERIFY(!window);
    // Only the download button opens the page; cancel just closes the window.
    QCOMPARE(fakes.desktop.urls.size(), opensPage ? 1 : 0);
}

void TestUpdate::decoder_data()
{
    QTest::addColumn<DecoderBackend>("backend");
    QTest::newRow("Qt") << DecoderBackend::Auto;
    QTest::newRow("iconv") << DecoderBackend::Iconv;
}

// GBK text, GB18030's four-byte forms, and a byte that starts no character.
void TestUpdate::decoder()
{
    QFETCH(DecoderBackend, backend);
    QCOMPARE(QString::fromStdString(DecodeGb18030("25\r\n" + GbkNote + "\r\n", backend)),
             QString::fromUtf8("25\r\n增加部分功能\r\n"));
    // U+00A5 YEN SIGN is 81 30 84 36 in GB18030, outside GBK.
    QCOMPARE(QString::fromStdString(DecodeGb18030("a\x81\x30\x84\x36z", backend)),
             QString::fromUtf8("a¥z"));
    // The stray byte must become U+FFFD while the characters on both sides are kept; the test does
    // not fix how many replacement characters appear.
    const QString bad = QString::fromStdString(DecodeGb18030("\xD4\xF6\xFF\xBC\xD3", backend));
    QVERIFY(bad.startsWith(QString::fromUtf8("增")));
    QVERIFY(bad.endsWith(QString::fromUtf8("加")));
    QVERIFY(bad.contains(QChar(0xFFFD)));
}

void TestUpdate::bothConverters_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    // A character cut short at the end of the body becomes a single U+FFFD after the characters
    // already complete.
    const QString cut = QString::fromUtf8("25\r\n增") + QChar(0xFFFD);
    QTest::newRow("second byte of two missing") << QByteArray("25\r\n\xD4\xF6\xBC") << cut;
    // Each incomplete form at the end of the input, whether one, two or three bytes of a four-byte
    // form, becomes exactly one U+FFFD.
    QTest::newRow("lead byte alone") << QByteArray("\xD4") << QString(QChar(0xFFFD));
    QTest::newRow("one byte of four") << QByteArray("a\x81") << "a" + QString(QChar(0xFFFD));
    QTest::newRow("two bytes of four") << QByteArray("a\x81\x30") << "a" + QString(QChar(0xFFFD));
    QTest::newRow("three bytes of four")
        << QByteArray("a\x81\x30\x84") << "a" + QString(QChar(0xFFFD));
    QTest::newRow("whole four-byte character")
        << QByteArray("a\x81\x30\x84\x36") << QString::fromUtf8("a¥");
    // A digit after ASCII is plain ASCII, not the second byte of a four-byte form.
    QTest::newRow("ends on a digit after ASCII") << QByteArray("a\x30") << QStringLiteral("a0");
    // Codes that Qt's codec reads as private-use stand-ins and glibc as the characters.
    QTest::newRow("vertical comma") << QByteArray("\xA6\xD9") << QString(QChar(0xFE10));
    QTest::newRow("ideograph") << QByteArray("\xFE\x59") << QString(QChar(0x9FB4));
    QTest::newRow("ideograph beyond the BMP")
        << QByteArray("\xFE\x51") << QString::fromUcs4(U"\U00020087", 1);
    // A lead byte followed by a digit that does not complete a form yields one U+FFFD; the digit
    // and the CR that follow are kept.
    QTest::newRow("lead byte and digit, then a line end")
        << QByteArray("a\xFB\x35\r") << "a" + QString(QChar(0xFFFD)) + "5\r";
    // A well-formed four-byte sequence with no character yields one U+FFFD, and decoding goes on
    // with "z".
    QTest::newRow("four-byte form that maps to nothing")
        << QByteArray("\x84\x31\xA5\x30z") << QString(QChar(0xFFFD)) + "z";
}

// A body reads the same whichever converter this system has: cut in the middle of a character,
// with the codes the two converters' tables disagree on, or with a code that is not in either.
void TestUpdate::bothConverters()
{
    // Both backends must give exactly the expected text, so any difference between them fails the
    // row.
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(DecodeGb18030(bytes, DecoderBackend::Auto)), text);
    QCOMPARE(QString::fromStdString(DecodeGb18030(bytes, DecoderBackend::Iconv)), text);
}

// Creates the application object and runs the private slots in order of declaration, initTestCase
// first.
QTEST_MAIN(TestUpdate)
#include "tst_update.moc"
