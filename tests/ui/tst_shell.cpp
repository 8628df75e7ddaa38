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

class ShellTest : public QObject {
    Q_OBJECT

private slots:
    void secondAboutRequestRaisesTheSameWindow()
    {
        testing::FakeServices fakes;
        Form1 form1(fakes.services());
        Shell shell(fakes.services(), form1, QUrl(QStringLiteral("http://127.0.0.1:9/none")));
        form1.abouttAction->trigger();
        QPointer<frmAbout> first = shell.aboutWindow();
        QVERIFY(first);
        QVERIFY(first->isVisible());
        form1.abouttAction->trigger();
        QCOMPARE(shell.aboutWindow(), first.data());

        // Closed, it is gone; the next request loads it afresh.
        first->close();
        QTRY_VERIFY(!first);
        form1.abouttAction->trigger();
        QVERIFY(shell.aboutWindow());
    }

    void mainWindowLinkOpensTheForum()
    {
        testing::FakeServices fakes;
        Form1 form1(fakes.services());
        Shell shell(fakes.services(), form1, QUrl(QStringLiteral("http://127.0.0.1:9/none")));
        form1.show();
        QTest::mouseClick(form1.Label17, Qt::LeftButton);
        QCOMPARE(fakes.desktop.urls, QList<QUrl>{QUrl(QString::fromLatin1(links::ForumHome))});
    }

    void closingTheMainWindowEndsTheRunWithOtherWindowsOpen()
    {
        testing::FakeServices fakes;
        Form1 form1(fakes.services());
        Shell shell(fakes.services(), form1, QUrl(QStringLiteral("http://127.0.0.1:9/none")));
        QSignalSpy ended(&shell, &Shell::ended);
        form1.show();
        form1.abouttAction->trigger();
        form1.Option3->click();
        QVERIFY(form1.converterWindow());
        form1.exitAction->trigger();
        QCOMPARE(ended.count(), 1);
    }
};

QTEST_MAIN(ShellTest)
#include "tst_shell.moc"
