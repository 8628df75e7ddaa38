// What start-up sets for the whole run: one typeface, Qt's own words in Chinese, one icon.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <memory>

#include "ControlTable.h"
#include "FakeServices.h"
#include "FirstFrame.h"
#include "MainWindow.h"
#include "StartUp.h"

using namespace quorvel;
using quorvel::testing::FakeServices;

namespace {

bool HasChinese(const QString& text)
{
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF; });
}

} // namespace

class TestStartUp : public QObject {
    Q_OBJECT

    int m_defaultPointSize = 0;

private slots:
    void initTestCase()
    {
        m_defaultPointSize = QApplication::font().pointSize();
        SetUpApplication(*qApp);
    }

    // Nothing the main window needs to appear loads Qt's image-format plugins (and Qt SVG with
    // them): its icon and the menu bar's pictures are read as the PNGs they are.
    void noImagePluginsForTheMainWindow()
    {
        FakeServices fakes;
        MainWindow form(fakes.services());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.grab();
        QFile maps(QStringLiteral("/proc/self/maps"));
        if (!maps.open(QIODevice::ReadOnly))
            QSKIP("no /proc/self/maps to look in");
        const QByteArray loaded = maps.readAll();
        QVERIFY(loaded.contains("libQt6Widgets")); // the list is the one looked for
        QVERIFY2(!loaded.contains("/imageformats/"), "an image-format plugin was loaded");
    }

    // Work held back until the window is first drawn runs once, after that drawing; a window
    // that is never drawn still gets it, a moment later.
    void workAfterTheFirstFrame()
    {
        QWidget window;
        QStringList order;
        struct PaintLog : QObject {
            QStringList* order;
            bool eventFilter(QObject*, QEvent* event) override
            {
                if (event->type() == QEvent::Paint)
                    *order << QStringLiteral("paint");
                return false;
            }
        } log;
        log.order = &order;
        window.installEventFilter(&log);
        AfterFirstFrame(&window, [&order] { order << QStringLiteral("work"); });
        QVERIFY(order.isEmpty());
        window.show();
        QTRY_VERIFY(order.contains(QStringLiteral("work")));
        QCOMPARE(order.first(), QStringLiteral("paint"));
        window.update();
        QTRY_VERIFY(order.count(QStringLiteral("paint")) >= 2);
        QCOMPARE(order.count(QStringLiteral("work")), 1);

        QWidget hidden;
        bool ran = false;
        AfterFirstFrame(&hidden, [&ran] { ran = true; });
        QTRY_VERIFY_WITH_TIMEOUT(ran, 3000);
    }

    // Menus, message boxes, tooltips and every window that sets no font of its own draw in the
    // windows' face, at the size the desktop gives them; the controls keep their own 9 pt.
    void oneTypeface()
    {
        const QString face = WindowFont().family();
        QCOMPARE(QApplication::font().family(), face);
        QCOMPARE(QApplication::font().pointSize(), m_defaultPointSize);
        QMenu menu;
        QMessageBox box;
        QWidget plain;
        for (const QWidget* widget :
             {static_cast<QWidget*>(&menu), static_cast<QWidget*>(&box), &plain})
            QCOMPARE(widget->font().family(), face);
        QCOMPARE(QApplication::font("QTipLabel").family(), face);

        FakeServices fakes;
        MainWindow form(fakes.services());
        QCOMPARE(form.firstOctetEdit->font().pointSize(), 9);
        QCOMPARE(form.computeButton->font().pointSize(), 9);
        QCOMPARE(form.menuBar()->actions().first()->menu()->font().family(), face);
    }

    // The text boxes' own context menu speaks Chinese when Qt's Chinese words are installed.
    void qtWordsInChinese()
    {
        const QDir translations(QLibraryInfo::path(QLibraryInfo::TranslationsPath));
        if (!translations.exists(QStringLiteral("qtbase_zh_CN.qm")))
            QSKIP("Qt's Chinese translations (qt6-translations-l10n) are not installed");
        QLineEdit box(QStringLiteral("192.168.1.0"));
        std::unique_ptr<QMenu> menu(box.createStandardContextMenu());
        QStringList texts;
        for (const QAction* action : menu->actions()) {
            if (!action->isSeparator())
                texts << action->text();
        }
        QVERIFY(!texts.isEmpty());
        for (const QString& text : texts)
            QVERIFY2(HasChinese(text), qPrintable(text));
    }

    // Every window, those that set no icon of their own included, shows the program's icon.
    void oneIcon()
    {
        SetApplicationIcon();
        QVERIFY(!QApplication::windowIcon().isNull());
        QVERIFY(!QApplication::windowIcon().pixmap(32).isNull());
        QWidget window;
        QCOMPARE(window.windowIcon().cacheKey(), QApplication::windowIcon().cacheKey());
    }
};

QTEST_MAIN(TestStartUp)
#include "tst_startup.moc"
