// The real message boxes, opened and closed as the user would see them.

#include <QApplication>
#include <QFontDatabase>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "Dialogs.h"
#include "Messages.h"

using namespace quorvel;

class TestDialogs : public QObject {
    Q_OBJECT

private slots:
    void captionIsReadableInFull_data();
    void captionIsReadableInFull();
};

void TestDialogs::captionIsReadableInFull_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("icon");
    auto row = [](const char* caption, const char* text, DialogIcon icon) {
        QTest::newRow(caption) << QString::fromUtf8(caption) << QString::fromUtf8(text)
                               << int(icon);
    };
    row(msg::CaptionCheckResult, msg::NoNewVersion, DialogIcon::Information);
    row(msg::CaptionCheckResult, msg::NoNetwork, DialogIcon::Information);
    row(msg::CaptionError, msg::EnterComplete, DialogIcon::Exclamation);
    row(msg::CaptionBadInput, msg::DecimalTooLong, DialogIcon::Exclamation);
    row(msg::CaptionHint, msg::NothingToCopy, DialogIcon::Exclamation);
    row(msg::CaptionSuccess, msg::Copied, DialogIcon::Exclamation);
    row(msg::CaptionNoMinusTwo, "OK", DialogIcon::Information);
}

// The title bar a window manager draws holds the caption in a bold title font beside the
// window's icon and its minimise, maximise and close buttons, each about a title bar high, and
// ends in a margin on each side; a box narrower than that cuts the caption, as "检测结果！" was
// cut to "检…！" on the narrow "暂无新版本！" box.
void TestDialogs::captionIsReadableInFull()
{
    QFETCH(QString, caption);
    QFETCH(QString, text);
    QFETCH(int, icon);
    MessageBoxDialogs dialogs;
    int width = 0;
    QString title;
    // Closes the box once it is up; a poller rather than one timer, which could fire too early.
    QTimer poller;
    poller.setInterval(10);
    connect(&poller, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            if (!box->isVisible())
                return;
            width = box->width();
            title = box->windowTitle();
            box->done(0);
        }
    });
    poller.start();
    dialogs.ok(nullptr, text, caption, DialogIcon(icon));
    poller.stop();

    QCOMPARE(title, caption);
    QFont bold = QApplication::font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    const int titleBarButton = metrics.height() + 8;
    QVERIFY2(width >= metrics.horizontalAdvance(caption) + 5 * titleBarButton,
             qPrintable(QStringLiteral("box %1 px wide").arg(width)));
}

QTEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
