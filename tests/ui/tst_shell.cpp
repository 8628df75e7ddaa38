// The program around the main window: one about window, the forum link, the end of the run.
#include <QAction>
#include <QLabel>
#include <QRadioButton>
#include <QSignalSpy>
#include <QtTest>

#include "FakeServices.h"
#include "MainWindow.h"
#include "MaskConverterWindow.h"
#include "Links.h"
#include "Shell.h"
#include "AboutWindow.h"

using namespace quorvel;

// Each test builds its own fake services, main window and Shell over them, so no window or
// recorded call carries over from one test to the next.
class ShellTest : public QObject {
    Q_OBJECT

private slots:
    void secondAboutRequestRaisesTheSameWindow()
    {
        testing::FakeServices fakes;
        MainWindow mainWindow(fakes.services());
        Shell shell(fakes.services(), mainWindow, QUrl(QStringLiteral("http://127.0.0.1:9/none")));
        mainWindow.aboutAction->trigger();
        // QPointer clears itself when the window is deleted, which lets the later check see the
        // close.
        QPointer<AboutWindow> first = shell.aboutWindow();
        QVERIFY(first);
        QVERIFY(first->isVisible());
        mainWindow.aboutAction->trigger();
        QCOMPARE(shell.aboutWindow(), first.data());

        // Closed, it is gone; the next request loads it afresh.
        first->close();
        // The check polls because the window may be deleted only once pending events are
        // processed.
        QTRY_VERIFY(!first);
        mainWindow.aboutAction->trigger();
        QVERIFY(shell.aboutWindow());
    }

    void mainWindowLinkOpensTheForum()
    {
        testing::FakeServices fakes;
        MainWindow mainWindow(fakes.services());
        Shell shell(fakes.services(), mainWindow, QUrl(QStringLiteral("http://127.0.0.1:9/none")));
        mainWindow.show();
        QTest::mouseClick(mainWindow.forumLink, Qt::LeftButton);
        // The click reaches the fake desktop, which records the URL instead of opening it.
        QCOMPARE(fakes.desktop.urls, QList<QUrl>{QUrl(QString::fromLatin1(links::ForumHome))});
    }

    void closingTheMainWindowEndsTheRunWithOtherWindowsOpen()
    {
        testing::FakeServices fakes;
        MainWindow mainWindow(fakes.services());
        Shell shell(fakes.services(), mainWindow, QUrl(QStringLiteral("http://127.0.0.1:9/none")));
        QSignalSpy ended(&shell, &Shell::ended);
        mainWindow.show();
        mainWindow.aboutAction->trigger();
        // The converter window is opened too, so more than the main window is showing when exit is
        // triggered.
        mainWindow.maskConverterOption->click();
        QVERIFY(mainWindow.converterWindow());
        mainWindow.exitAction->trigger();
        // ended fires exactly once, with the about and converter windows still open.
        QCOMPARE(ended.count(), 1);
    }
};

QTEST_MAIN(ShellTest)
#include "tst_shell.moc"
