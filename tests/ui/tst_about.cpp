#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "FakeServices.h"
#include "MainWindow.h"
#include "UpdateNoticeWindow.h"
#include "HttpDownloader.h"
#include "Links.h"
#include "LocalHttpServer.h"
#include "Messages.h"
#include "Shell.h"
#include "UpdateCheck.h"
#include "AboutWindow.h"

using namespace quorvel;
using namespace quorvel::testing;

namespace {

const QUrl ForumHome(QString::fromLatin1(links::ForumHome));

MakerDetails Maker()
{
    return {QString::fromUtf8(links::MakerName), QString::fromLatin1(links::ContactEmail),
            ForumHome};
}

QWidget* NextTabStop(QWidget* from)
{
    QWidget* next = from->nextInFocusChain();
    while (next != from && !(next->focusPolicy() & Qt::TabFocus))
        next = next->nextInFocusChain();
    return next;
}

} // namespace

class TestAbout : public QObject {
    Q_OBJECT

private slots:
    void window();
    void forumLinks();
    void cannotBeMoved();
    void keys_data();
    void keys();
    void failedOpenIsSaid_data();
    void failedOpenIsSaid();
    void updateButton();
    void answerGivesTheFocusBack();
};

void TestAbout::window()
{
    FakeServices fakes;
    QPointer<AboutWindow> about = new AboutWindow(fakes.services(), Maker());
    about->show();

    QCOMPARE(about->windowTitle(), QStringLiteral("关于"));
    QCOMPARE(about->size(), QSize(380, 238));
    QCOMPARE(about->minimumSize(), about->maximumSize());
    const Qt::WindowFlags flags = about->windowFlags();
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Tool); // no taskbar button
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QVERIFY(!about->isModal());

    QCOMPARE(about->iconLabel->pixmap().size(), QSize(128, 128));
    QCOMPARE(about->iconLabel->size(), QSize(128, 128));
    QCOMPARE(about->titleLabel->text(), QStringLiteral("禾岚  By：") + links::MakerName);
    QVERIFY(about->titleLabel->y() < about->versionLabel->y());
    QCOMPARE(about->versionLabel->text(), QStringLiteral("Version：2.4   Build 20140320"));
    QVERIFY(about->descriptionLabel->wordWrap());
    QCOMPARE(about->emailLabel->text(), QStringLiteral("邮箱：") + links::ContactEmail);
    QCOMPARE(about->forumLink->text(), QStringLiteral("青梧论坛 - 中国最大的IT技术交流平台"));
    QVERIFY(!about->updateButton->autoDefault() && !about->okButton->autoDefault());
    // Tab goes from "确定" to "检查更新"; the labels are never reached.
    QCOMPARE(NextTabStop(about->okButton), about->updateButton);
    QCOMPARE(NextTabStop(about->updateButton), about->okButton);

    // The etched separator: grey over white, across the window at 2325 twips.
    const QImage line = about->divider->grab().toImage();
    QCOMPARE(about->divider->y(), 155);
    QCOMPARE(line.pixelColor(10, 0), QColor(128, 128, 128));
    QCOMPARE(line.pixelColor(10, 1), QColor(Qt::white));
    QCOMPARE(line.pixelColor(10, 2), QColor(Qt::white));

    about->okButton->click();
    QTRY_VERIFY(!about);
}

// Both link labels look like links and lead to the forum; the about window stays open.
void TestAbout::forumLinks()
{
    FakeServices fakes;
    MainWindow mainWindow(fakes.services());
    QSignalSpy forum(&mainWindow, &MainWindow::forumLinkClicked);
    AboutWindow about(fakes.services(), Maker());
    about.show();

    for (QLabel* link : {mainWindow.forumLink, about.forumLink})
        QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);

    QTest::mouseClick(about.forumLink, Qt::LeftButton);
    QCOMPARE(fakes.desktop.urls, QList<QUrl>{ForumHome});
    QVERIFY(about.isVisible());

    QTest::mouseClick(mainWindow.forumLink, Qt::LeftButton);
    QCOMPARE(forum.count(), 1);
    // Letting go outside the label, or another button, is no click.
    QTest::mousePress(mainWindow.forumLink, Qt::LeftButton);
    QTest::mouseRelease(mainWindow.forumLink, Qt::LeftButton, {}, QPoint(-5, -5));
    QTest::mouseClick(mainWindow.forumLink, Qt::RightButton);
    QCOMPARE(forum.count(), 1);
    QCOMPARE(fakes.desktop.urls.size(), 1);
}

void TestAbout::cannotBeMoved()
{
    FakeServices fakes;
    QWidget owner;
    owner.setGeometry(100, 100, 800, 600);
    owner.show();
    AboutWindow about(fakes.services(), Maker());
    about.placeOver(&owner);
    about.show();
    const QPoint home = about.pos();
    QVERIFY(qAbs(about.frameGeometry().center().x() - owner.frameGeometry().center().x()) <= 1);

    about.move(home + QPoint(40, 30)); // as a drag by the title bar would
    QTRY_COMPARE(about.pos(), home);
}

void TestAbout::keys_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<int>("updateRequests");
    QTest::newRow("Return on 确定") << "Command3" << int(Qt::Key_Return) << true << 0;
    QTest::newRow("keypad Enter on 确定") << "Command3" << int(Qt::Key_Enter) << true << 0;
    QTest::newRow("Return on 检查更新") << "Command1" << int(Qt::Key_Return) << false << 1;
    QTest::newRow("Esc on 检查更新") << "Command1" << int(Qt::Key_Escape) << true << 0;
    QTest::newRow("Esc on 确定") << "Command3" << int(Qt::Key_Escape) << true << 0;
}

// A focused button clicks on Enter as on Space, though neither is the window's default button;
// Esc closes the window as it closes a dialog.
void TestAbout::keys()
{
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(bool, closes);
    QFETCH(int, updateRequests);
    FakeServices fakes;
    QPointer<AboutWindow> about = new AboutWindow(fakes.services(), Maker());
    QSignalSpy update(about.data(), &AboutWindow::updateRequested);
    about->show();
    QVERIFY(QTest::qWaitForWindowActive(about));
    auto* button = about->findChild<QPushButton*>(focus);
    button->setFocus(Qt::TabFocusReason);
    QVERIFY(!button->isDefault());

    QTest::keyClick(button, Qt::Key(key));

    QCOMPARE(update.count(), updateRequests);
    if (closes)
        QTRY_VERIFY(!about);
    else
        QVERIFY(about && about->isVisible());
    delete about.data();
}

void TestAbout::failedOpenIsSaid_data()
{
    QTest::addColumn<QString>("link");
    QTest::newRow("about window's link") << "about";
    QTest::newRow("main window's link") << "main";
    QTest::newRow("update window's 下载") << "download";
}

// Where no browser can be started, a box over the window whose link was used says so.
void TestAbout::failedOpenIsSaid()
{
    QFETCH(QString, link);
    FakeServices fakes;
    fakes.desktop.opens = false;
    MainWindow mainWindow(fakes.services());
    Shell shell(fakes.services(), mainWindow);
    shell.showAbout();
    QPointer<QWidget> expectedOwner;
    QUrl page = ForumHome;
    if (link == QLatin1String("about")) {
        expectedOwner = shell.aboutWindow();
        QTest::mouseClick(shell.aboutWindow()->forumLink, Qt::LeftButton);
    } else if (link == QLatin1String("main")) {
        expectedOwner = &mainWindow;
        QTest::mouseClick(mainWindow.forumLink, Qt::LeftButton);
    } else {
        page = QUrl(QString::fromLatin1(links::DownloadPage));
        auto* window = new UpdateNoticeWindow(fakes.services(), page);
        window->show();
        expectedOwner = window;
        fakes.dialogs.whileOpen = [&](const ShownBox& box) {
            QCOMPARE(box.parent.data(), expectedOwner.data());
        };
        window->downloadButton->click();
    }

    QCOMPARE(fakes.desktop.urls, QList<QUrl>{page});
    QCOMPARE(fakes.dialogs.boxes.size(), 1);
    const ShownBox& box = fakes.dialogs.boxes.first();
    QCOMPARE(box.text, QString::fromUtf8(msg::CannotOpenPage).arg(page.toString()));
    QCOMPARE(box.caption, QString::fromUtf8(msg::CaptionError));
    QCOMPARE(box.icon, DialogIcon::Exclamation);
    if (link != QLatin1String("download"))
        QCOMPARE(box.parent.data(), expectedOwner.data());
    else
        QTRY_VERIFY(!expectedOwner); // the update window still closes
}

// The about window's "检查更新" presses the main window's button before the first check, and
// afterwards repeats the stored result; the menu item and the button behave alike throughout.
// Each box belongs to the window whose button asked, so the about window is never covered by
// the main window coming to the front with a box of its own.
void TestAbout::updateButton()
{
    LocalHttpServer server;
    QVERIFY(server.start());
    server.setAnswer(200, "24\r\n");
    FakeServices fakes;
    HttpDownloader downloader;
    Services services = fakes.services();
    services.downloader = &downloader;

    MainWindow mainWindow(services);
    Shell shell(services, mainWindow, server.url());
    UpdateCheck& check = shell.updateCheck();
    shell.showAbout();
    QPointer<AboutWindow> about = shell.aboutWindow();
    QVERIFY(about);
    QSignalSpy mainButton(mainWindow.updateButton, &QPushButton::clicked);
    QSignalSpy checked(&check, &UpdateCheck::checked);

    about->updateButton->click();
    QCOMPARE(mainButton.count(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(checked.count(), 1, 15000);
    QCOMPARE(check.state(), UpdateState::UpToDate);

    about->updateButton->click();
    mainWindow.updateAction->trigger();
    mainWindow.updateButton->click();
    QCOMPARE(mainButton.count(), 2); // only the user's own press
    QCOMPARE(fakes.dialogs.texts(), QStringList(4, QString::fromUtf8(msg::NoNewVersion)));
    QList<QWidget*> owners;
    for (const ShownBox& box : fakes.dialogs.boxes)
        owners << box.parent.data();
    QCOMPARE(owners, (QList<QWidget*>{about, about, &mainWindow, &mainWindow}));
    QVERIFY(about->isVisible());
    QCOMPARE(server.connections(), 1);
    QCOMPARE(checked.count(), 1);
}

// The desktop gives the focus to the main window when the answer box closes; the about window
// takes it back, so that Esc closes it at once. The same after the first check and after a
// repeat of its result.
void TestAbout::answerGivesTheFocusBack()
{
    LocalHttpServer server;
    QVERIFY(server.start());
    server.setAnswer(200, "24\r\n");
    FakeServices fakes;
    HttpDownloader downloader;
    Services services = fakes.services();
    services.downloader = &downloader;

    MainWindow mainWindow(services);
    mainWindow.show();
    QVERIFY(QTest::qWaitForWindowActive(&mainWindow));
    Shell shell(services, mainWindow, server.url());
    QSignalSpy checked(&shell.updateCheck(), &UpdateCheck::checked);
    shell.showAbout();
    QPointer<AboutWindow> about = shell.aboutWindow();
    QVERIFY(QTest::qWaitForWindowActive(about));
    fakes.dialogs.whileOpen = [&mainWindow](const ShownBox&) {
        mainWindow.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), &mainWindow);
    };

    about->updateButton->click();
    QTRY_COMPARE_WITH_TIMEOUT(checked.count(), 1, 15000);
    QCOMPARE(fakes.dialogs.boxes.size(), 1);
    QTRY_COMPARE(QApplication::activeWindow(), about.data());

    about->updateButton->click();
    QCOMPARE(fakes.dialogs.boxes.size(), 2);
    QTRY_COMPARE(QApplication::activeWindow(), about.data());

    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : about.data(),
                    Qt::Key_Escape);
    QTRY_VERIFY(!about);
}

QTEST_MAIN(TestAbout)
#include "tst_about.moc"
