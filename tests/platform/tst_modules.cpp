// The modules load as Qt plugins of this build, and anything else in their place is refused
// with its reason before its code runs.

#include <QDir>
#include <QRegularExpression>
#include <QTest>

#include "HttpModule.h"
#include "Modules.h"
#include "SvgModule.h"
#include "WorkbookModule.h"

using namespace quorvel;

class TestModules : public QObject {
    Q_OBJECT

    const QString m_built = QStringLiteral(QUORVEL_MODULE_DIR);

private slots:
    void theBuiltModulesLoad()
    {
        QString why;
        QVERIFY2(LoadModule<IHttpModule>(kHttpModuleName, &why, m_built), qPrintable(why));
        QVERIFY2(LoadModule<ISvgModule>(kSvgModuleName, &why, m_built), qPrintable(why));
        QVERIFY2(LoadModule<IWorkbookModule>(kWorkbookModuleName, &why, m_built),
                 qPrintable(why));
        QVERIFY(why.isEmpty());
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("directory");
        QTest::addColumn<bool>("askSvg"); // else the HTTP interface is asked for
        QTest::addColumn<QString>("reason");
        // The module of an older build offers the same interface id; its metadata says what
        // it was built for.
        QTest::newRow("another version")
            << QStringLiteral(QUORVEL_OTHER_VERSION_DIR) << false
            << QStringLiteral("built for version 0.1 of the program, this is ");
        // This build's HTTP module under the SVG module's name.
        QTest::newRow("another interface")
            << m_built << true
            << QStringLiteral("offers org.quorvel.Http/1, not org.quorvel.Svg/1");
        QTest::newRow("no such module")
            << QDir::temp().filePath(QStringLiteral("no-such-module-dir")) << false
            << QStringLiteral("libquorvel-http.so");
    }
    void refusals()
    {
        QFETCH(QString, directory);
        QFETCH(bool, askSvg);
        QFETCH(QString, reason);
        QString why;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("refused: ")));
        const bool loaded =
            askSvg ? LoadModule<ISvgModule>("quorvel-http", &why, directory) != nullptr
                   : LoadModule<IHttpModule>(kHttpModuleName, &why, directory) != nullptr;
        QVERIFY(!loaded);
        QVERIFY2(why.contains(reason), qPrintable(why));
    }

    // A refusal is remembered: the same answer without loading again or saying it twice.
    void aRefusalIsKept()
    {
        QString first;
        QString second;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("refused: ")));
        QVERIFY(!LoadModule<IWorkbookModule>(kHttpModuleName, &first, m_built));
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        QVERIFY(!LoadModule<IWorkbookModule>(kHttpModuleName, &second, m_built));
        QVERIFY(!first.isEmpty());
        QCOMPARE(second, first);
    }
};

QTEST_GUILESS_MAIN(TestModules)
#include "tst_modules.moc"
